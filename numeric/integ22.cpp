#include "numeric/integration.h"

namespace korvan {

void INTEG22(std::int32_t N1, std::int32_t N2, const float *W3, const float *FP, float &S) {
  double s = 0.0;
  const std::int32_t first = (N1 + 2) / 2;
  const std::int32_t np = (N2 - N1) / 2;
  for (std::int32_t p = first; p < first + np; ++p)
    for (std::int32_t j = 0; j < 3; ++j)
      s += static_cast<double>(W3[3 * (p - 1) + j]) * FP[3 * (p - 1) + j];
  S = static_cast<float>(s);
}

} // namespace korvan
