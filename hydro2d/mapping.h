#pragma once
// Close-fit conformal mapping of order N = 2..10 fitted to the offsets of a section,
// x(theta) = -M sum (-1)^n A(2n-1) sin((2n-1) theta), y(theta) = M sum (-1)^n A(2n-1)
// cos((2n-1) theta), n = 0..N; it keeps the waterline breadth and the keel depth exactly.
#include <cstdint>

#include "hydro2d/mapcoef.h"

namespace korvan {

// PI: the value of pi. CLEW: the Lewis vector of the section (in); its RMS deviation from
// the offsets is filled into position 5 (out). NP: highest offset index (2..32).
// Y, Z: half breadth and depth below the waterline of the offsets 0 (keel) .. NP
// (waterline) (m). ANGLE: work, the angle of each offset point on the mapped contour.
// N: requested order (in); the order finally fitted (out): a requested order that cannot
// be fitted is replaced by a higher or lower one, and by 2 (the Lewis form) when none
// works. Orders outside 2..10 are left as they are. CMAP: close-fit vector (out); equal to
// the Lewis vector (with its RMS in position 13) for orders outside 2..10 and order 2.
void MAPPING(float PI, LewisVector &CLEW, std::int32_t NP, const ContourPoints &Y,
             const ContourPoints &Z, ContourPoints &ANGLE, std::int32_t &N, MapVector &CMAP);

} // namespace korvan
