#pragma once
// Pulsating wave source (symmetric) and wave dipole (antisymmetric) in the origin, where
// the centre plane meets the still water surface of deep water, evaluated in a point of a
// section contour by their power series.
#include "numeric/farray.h"

namespace korvan {

// PI: the value of pi. NU: wave number omega^2/g (1/m), in/out: set to -1.0 when the series
// fails (too many terms, overflow). X >= 0: half breadth (m), Y >= 0: depth (m).
// P(1..8): antisymmetric wave dipole: 1, 2 stream functions in phase and out of phase,
// 3, 4 the corresponding potentials; symmetric wave source: 5, 6 stream functions,
// 7, 8 potentials. Each pair (potential + i stream function) is analytic in X + iY.
void POTTASAI(float PI, float &NU, float X, float Y, FArray<float, 1, 8> &P);

// What of a contour point the source and dipole need at every frequency.
struct SourcePoint {
  double x = 0.0, y = 0.0; // half breadth and depth, as the series takes them (m)
  double alpha = 0.0;      // angle from the downward vertical (rad)
  double r = 0.0;          // distance from the origin (m)
  double cos_alpha = 1.0;  // cosine of alpha (-)
  double sin_alpha = 0.0;  // sine of alpha (-)
};
SourcePoint source_point(float PI, float X, float Y);

// POTTASAI at a point made ready by source_point: a section's points serve many frequencies.
void POTTASAI(float PI, float &NU, const SourcePoint &S, FArray<float, 1, 8> &P);

} // namespace korvan
