#pragma once
// Coefficient vectors of the conformal mappings and the offsets of one section contour, as
// they pass between the Lewis mapping, the close-fit mapping and the multipole method.
#include "numeric/farray.h"

namespace korvan {

// Lewis vector: M (m), A(-1) = 1, A(1), A(3), RMS deviation of the Lewis form (m).
using LewisVector = FArray<float, 1, 5>;

// Close-fit vector: M (m), A(-1) = 1, A(1), A(3), ..., A(19), RMS deviation (m); the
// entries beyond the fitted order are 0. Position n + 2 holds A(2n-1).
using MapVector = FArray<float, 1, 13>;

// One section contour, points 0 (keel) .. NP (waterline), NP <= 32.
using ContourPoints = FArray<float, 0, 32>;

} // namespace korvan
