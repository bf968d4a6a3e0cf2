#include "numeric/integration.h"
#include "numeric/panels.h"

namespace korvan {

void INT2XX(float DXTOL, std::int32_t N1, std::int32_t N2, const float *X, const float *FP,
            float XE, float &S0, float &S1, float &S2) {
  panels::moments_up_to(
      DXTOL, N1, N2, X, XE,
      [FP](std::int32_t i, float *f) {
        const float *panel = FP + 3 * ((i + 1) / 2 - 1);
        f[0] = panel[0];
        f[1] = panel[1];
        f[2] = panel[2];
      },
      S0, S1, S2);
}

} // namespace korvan
