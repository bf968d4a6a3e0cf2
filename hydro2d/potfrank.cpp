#include "hydro2d/potfrank.h"

#include <cmath>

namespace korvan {

namespace {

constexpr double kEuler = 0.5772157;
constexpr double kTiny = 1.0E-15;
constexpr int kMaxTerms = 200;
// Beyond this distance (in wave numbers) the series terms grow to about e^r and their sum
// loses every digit to cancellation near the water surface (from r = 35 on the result is
// wrong in its first digit), while the Gauss-Laguerre form is exact to single precision from
// r = 20 on: the far field is taken from there.
constexpr double kSeriesRange = 25.0;

// Five-point Gauss-Laguerre rule for the far field.
constexpr double kNode[5] = {0.26356032, 1.4134032, 3.5964258, 7.0858102, 12.640801};
constexpr double kWeight[5] = {0.52175564, 0.39866680, 0.075942449, 0.0036117579, 2.3369972E-5};

} // namespace

void POTFRANK(float PI, float NU, float X, float Y, float &E, float &C, float &S, float &T1,
              float &T2, float &T3, float &T4) {
  const double pi = PI;
  const double kx = static_cast<double>(NU) * X;
  const double ky = static_cast<double>(NU) * Y;

  // Angle of the point pair from the downward vertical.
  double theta;
  if (std::fabs(ky) > kTiny)
    theta = std::atan2(kx, ky);
  else
    theta = kx < 0.0 ? -pi / 2.0 : pi / 2.0;

  const double r = std::sqrt(kx * kx + ky * ky);
  const double lnr = std::log(r);
  const double rs = r < kTiny ? kTiny : r;

  const double c = std::cos(kx);
  const double s = std::sin(kx);
  double e;
  if (ky <= kTiny)
    e = 1.0;
  else if (ky < 25.0)
    e = std::exp(-ky);
  else
    e = 0.0;

  // Power series of the exponential integral; cos(n theta), sin(n theta) by recurrence.
  double sum_c = 0.0, sum_s = 0.0, t = 1.0;
  const double c1 = std::cos(theta), s1 = std::sin(theta);
  double cn = 1.0, sn = 0.0;
  bool converged = false;
  for (int n = 1; n < kMaxTerms && r <= kSeriesRange; ++n) {
    t = t * rs / n;
    if (t > 1.0E250)
      t = 1.0E250;
    const double cnext = cn * c1 - sn * s1;
    sn = sn * c1 + cn * s1;
    cn = cnext;
    sum_c += t / n * cn;
    sum_s += t / n * sn;
    if (t <= kTiny) {
      converged = true;
      break;
    }
  }

  double t3, t4;
  if (converged) {
    double a = sum_s + theta;
    double b = sum_c;
    if (std::fabs(a) < 1.0E-25)
      a = 0.0;
    if (std::fabs(b) < 1.0E-25)
      b = 0.0;
    const double f = b + lnr + kEuler;
    t3 = (f * c + a * s) * e;
    t4 = -(a * c - f * s) * e;
  } else {
    double rr = 0.0, q = 0.0;
    for (int k = 0; k < 5; ++k) {
      const double d = (kNode[k] - ky) * (kNode[k] - ky) + kx * kx;
      rr += kWeight[k] * (kNode[k] - ky) / d;
      q -= kWeight[k] * kx / d;
    }
    // The residue of the pole is taken on the side of the point pair, so that the terms
    // keep the symmetry of the source in X (T3 even, T4 odd).
    const double side = kx < 0.0 ? -1.0 : 1.0;
    t3 = side * pi * e * s - rr;
    t4 = -(side * pi * e * c + q);
  }

  E = static_cast<float>(e);
  C = static_cast<float>(c);
  S = static_cast<float>(s);
  T3 = static_cast<float>(t3);
  T4 = static_cast<float>(t4);
  T1 = static_cast<float>(lnr - t3);
  T2 = static_cast<float>(t4 - (pi / 2.0 - theta));
}

} // namespace korvan
