#pragma once
// Section contours for the tests of the mappings and the multipole method: 33 points
// equally spaced along the girth from the keel (point 0) to the waterline (point 32), as the
// geometry step prepares them.
#include <cmath>
#include <functional>
#include <vector>

#include "hydro2d/lewis.h"
#include "hydro2d/mapcoef.h"
#include "hydro2d/mapping.h"
#include "numeric/constants.h"

namespace korvan::test {

// Curve parameter u = 0 (keel) .. 1 (waterline) to half breadth y and depth z (m).
using Curve = std::function<void(double u, double &y, double &z)>;

inline void equal_girth_contour(const Curve &curve, ContourPoints &Y, ContourPoints &Z,
                                int np = 32) {
  const int n = 20000;
  std::vector<double> s(n + 1), ys(n + 1), zs(n + 1);
  for (int i = 0; i <= n; ++i) {
    curve(double(i) / n, ys[i], zs[i]);
    s[i] = i == 0 ? 0.0 : s[i - 1] + std::hypot(ys[i] - ys[i - 1], zs[i] - zs[i - 1]);
  }
  int k = 0;
  for (int l = 0; l <= np; ++l) {
    const double target = s[n] * l / np;
    while (k < n - 1 && s[k + 1] < target)
      ++k;
    const double u = (target - s[k]) / (s[k + 1] - s[k]);
    Y(l) = static_cast<float>(ys[k] + u * (ys[k + 1] - ys[k]));
    Z(l) = static_cast<float>(zs[k] + u * (zs[k + 1] - zs[k]));
  }
}

// Point of a mapped contour at angle theta (0 keel .. pi/2 waterline).
inline void mapped(const MapVector &c, int order, double theta, double &y, double &z) {
  double sx = 0.0, sz = 0.0;
  for (int n = 0; n <= order; ++n) {
    const double a = (n % 2 == 0 ? 1.0 : -1.0) * c(n + 2);
    sx += a * std::sin((2.0 * n - 1.0) * theta);
    sz += a * std::cos((2.0 * n - 1.0) * theta);
  }
  y = -c(1) * sx;
  z = c(1) * sz;
}

// Mapping vector of a Lewis form: M, A(-1) = 1, A(1), A(3), the rest zero.
inline MapVector lewis_vector(double m, double a1, double a3) {
  MapVector c;
  c.fill(0.0f);
  c(1) = static_cast<float>(m);
  c(2) = 1.0f;
  c(3) = static_cast<float>(a1);
  c(4) = static_cast<float>(a3);
  return c;
}

inline Curve lewis_curve(double m, double a1, double a3) {
  return [=](double u, double &y, double &z) {
    mapped(lewis_vector(m, a1, a3), 2, u * kPiD / 2, y, z);
  };
}

// Rectangle of half breadth b and draught t: bottom from the keel out, then the side up.
inline Curve rectangle_curve(double b, double t) {
  return [=](double u, double &y, double &z) {
    const double s = u * (b + t);
    if (s <= b) {
      y = s;
      z = t;
    } else {
      y = b;
      z = t - (s - b);
    }
  };
}

// Sectional area of a contour (both sides), by the trapezoidal rule.
inline double contour_area(const ContourPoints &Y, const ContourPoints &Z, int np = 32) {
  double a = 0.0;
  for (int i = 0; i < np; ++i)
    a += (Y(i) + Y(i + 1)) * (Z(i) - Z(i + 1));
  return a;
}

// Lewis coefficients of a contour from its breadth, draught and area.
inline LewisVector lewis_of(const ContourPoints &Y, const ContourPoints &Z) {
  float b = 2.0f * Y(32), t = Z(0), sigma = 0.0f;
  std::int32_t lewcas = 0;
  LewisVector v;
  LEWIS(kPi, b, t, static_cast<float>(contour_area(Y, Z)), lewcas, sigma, v);
  return v;
}

// Close fit of a contour from its Lewis form; `order` asks for the order and returns the one
// the fit reached.
inline MapVector close_fit(const ContourPoints &Y, const ContourPoints &Z, std::int32_t &order) {
  LewisVector lew = lewis_of(Y, Z);
  ContourPoints angle;
  MapVector c;
  MAPPING(kPi, lew, 32, Y, Z, angle, order, c);
  return c;
}

} // namespace korvan::test
