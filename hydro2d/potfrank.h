#pragma once
// Frequency-dependent part of the deep-water pulsating source between two points of a
// section: the free-surface wave terms of the source potential and of its derivatives.

namespace korvan {

// PI: the value of pi; NU: wave number omega^2/g (1/m); X: horizontal distance (m);
// Y: vertical distance (m, >= 0), the sum of the depths of the two points below the water
// surface. Outputs: E = exp(-NU*Y) (1 on the surface, 0 when NU*Y >= 25), C = cos(NU*X),
// S = sin(NU*X), and the four wave terms T1..T4: T3 and T4 are minus the principal-value
// integrals of exp(-k Y) cos(k X)/(k - NU) and exp(-k Y) sin(k X)/(k - NU) over k (scaled by
// NU), T1 = ln(NU r) - T3 and T2 = T4 - (pi/2 - theta) their antiderivatives along a segment.
// Near the point the integral is summed as its power series in double precision; far from
// it (NU r above 25), or where the series would need 200 terms, the five-point
// Gauss-Laguerre form is taken instead.
void POTFRANK(float PI, float NU, float X, float Y, float &E, float &C, float &S, float &T1,
              float &T2, float &T3, float &T4);

} // namespace korvan
