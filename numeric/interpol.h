#pragma once
// Lagrange interpolation in a table, falling back from a parabola to a straight
// line where the three points of the parabola are unevenly spaced.
#include <cstdint>

namespace korvan {

// M: order (1 linear, 2 quadratic; other values use the last M+1 points).
// X, Y: the table; X[0] and Y[0] are the elements of index I0, the last
// element has index NL. If M = IE - IB the stencil is fixed to IB..IE,
// otherwise it is searched for around XV. YV receives the value at XV
// (extrapolated outside the stencil).
void INTERPOL(std::int32_t M, std::int32_t I0, std::int32_t NL, std::int32_t IB, std::int32_t IE,
              const float *X, const float *Y, float XV, float &YV);

} // namespace korvan
