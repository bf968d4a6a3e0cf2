#include <cassert>
#include <cmath>

#include "numeric/solve.h"

namespace korvan {

void HTSUB(std::int32_t N, const float *LU, std::int32_t NDIM, const std::int32_t *IPC,
           const std::int32_t *IPR, float *B, float *X) {
  constexpr float kTiny = 1.0E-20f;
  assert(N <= kSolveMaxOrder);
  auto lu = [&](std::int32_t i, std::int32_t j) { return LU[(i - 1) + (j - 1) * NDIM]; };
  float y[kSolveMaxOrder];
  for (std::int32_t i = 1; i <= N; ++i) {
    float &b = B[IPR[i - 1] - 1];
    if (std::fabs(b) < kTiny)
      b = 0.0f;
    float s = b;
    for (std::int32_t j = 1; j < i; ++j)
      if (std::fabs(lu(i, j)) >= kTiny)
        s -= lu(i, j) * y[j - 1];
    y[i - 1] = s;
  }
  // Each component goes straight to its place in the caller's numbering.
  for (std::int32_t i = N; i >= 1; --i) {
    float &x = X[IPC[i - 1] - 1];
    x = y[i - 1];
    for (std::int32_t j = i + 1; j <= N; ++j)
      if (std::fabs(lu(i, j)) >= kTiny)
        x -= lu(i, j) * X[IPC[j - 1] - 1];
    x /= lu(i, i);
  }
}

} // namespace korvan
