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

// The same wave terms for one point pair at many wave numbers at once, for a section whose
// geometry is worked out once and serves every frequency: the series of all wave numbers are
// summed side by side, term by term, so that the powers of the angle are formed once.
inline constexpr int kWaveLanes = 22; // wave numbers evaluated together

// Frequency-independent part of a point pair: X, Y as for POTFRANK (m), the distance rho (m),
// its logarithm, the angle theta from the downward vertical and its cosine and sine.
struct SourcePair {
  double X = 0.0, Y = 0.0;       // horizontal and vertical distance (m)
  double rho = 0.0, lnrho = 0.0; // distance (m) and its natural logarithm
  double theta = 0.0;            // angle of the pair from the downward vertical (rad)
  double cth = 1.0, sth = 0.0;   // cos(theta), sin(theta)
};
SourcePair source_pair(float PI, double X, double Y);

// NL wave numbers NU(0..NL-1) (1/m, > 0) with their logarithms LNNU, and the factors E, C, S
// of each (as POTFRANK defines them, worked out by the caller); gives T1..T4 of each.
// WIDTH: wave numbers per arithmetic operation of the series, 4 where the processor has
// 256-bit registers (otherwise 2); the terms are the same to the bit for every width.
void wave_terms_lanes(float PI, const SourcePair &pair, int NL, const double *NU,
                      const double *LNNU, const double *E, const double *C, const double *S,
                      float *T1, float *T2, float *T3, float *T4, int WIDTH = 4);

} // namespace korvan
