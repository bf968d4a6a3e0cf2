#include "numeric/integration.h"

namespace korvan {

void INTEG11(std::int32_t N1, std::int32_t N2, const float *W, const float *F, float &S) {
  double s = 0.0;
  for (std::int32_t i = N1; i <= N2; ++i)
    s += static_cast<double>(W[i]) * F[i];
  S = static_cast<float>(s);
}

} // namespace korvan
