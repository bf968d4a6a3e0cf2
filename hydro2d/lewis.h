#pragma once
// Two-parameter Lewis conformal mapping of a cross section from its waterline breadth,
// draught and area: x + iy = M (zeta + A(1)/zeta + A(3)/zeta^3), zeta on the unit circle.
#include <cstdint>

#include "hydro2d/mapcoef.h"

namespace korvan {

// PI: the value of pi. B: breadth at the waterline (m), in/out: raised to 0.02 T when
// B/(2T) < 0.01. T: draught (m), in/out: lowered to B/200 when B/(2T) > 100.
// S: submerged area (m2). LEWCAS: form case 1..6 (reentrant, conventional, bulbous,
// tunneled, tunneled-bulbous, nonsymmetric). SIGMA: area coefficient actually used
// (raised or lowered into the range where a Lewis form exists). CLEW: M, 1, A(1), A(3), 0.
void LEWIS(float PI, float &B, float &T, float S, std::int32_t &LEWCAS, float &SIGMA,
           LewisVector &CLEW);

} // namespace korvan
