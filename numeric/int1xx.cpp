#include "numeric/integration.h"
#include "numeric/panels.h"

namespace korvan {

void INT1XX(float DXTOL, std::int32_t N1, std::int32_t N2, const float *X, const float *F, float XE,
            float &S0, float &S1, float &S2) {
  panels::moments_up_to(
      DXTOL, N1, N2, X, XE,
      [F](std::int32_t i, float *f) {
        f[0] = F[i - 1];
        f[1] = F[i];
        f[2] = F[i + 1];
      },
      S0, S1, S2);
}

} // namespace korvan
