#pragma once
// Abscissa where a function given by three points crosses zero.

namespace korvan {

// XP, YP: three abscissae (distinct) and ordinates (not all equal). XZ
// receives the zero of the parabola through them, or of a straight line where
// the middle point lies close to an end.
void ZEROCROS(const float *XP, const float *YP, float &XZ);

} // namespace korvan
