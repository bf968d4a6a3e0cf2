#include "hydro2d/pottasai.h"

#include <cmath>
#include <complex>

namespace korvan {

namespace {
constexpr double kEuler = 0.5772157;
constexpr double kAsymptotic = 25.0; // nu r beyond which the series loses too many digits
} // namespace

SourcePoint source_point(float PI, float X, float Y) {
  SourcePoint p;
  double x = X, y = Y;
  if (x <= 1.0E-15 && y <= 1.0E-15) {
    x = 1.0E-15;
    y = 1.0E-15;
  } else {
    x = std::fmax(x, 0.0);
    y = std::fmax(y, 0.0);
  }
  const double pi = PI;
  p.x = x;
  p.y = y;
  p.alpha = y > 1.0E-15 ? std::fabs(std::atan(x / y)) : pi / 2.0;
  p.r = std::sqrt(x * x + y * y);
  p.cos_alpha = std::cos(p.alpha);
  p.sin_alpha = std::sin(p.alpha);
  return p;
}

void POTTASAI(float PI, float &NU, float X, float Y, FArray<float, 1, 8> &P) {
  POTTASAI(PI, NU, source_point(PI, X, Y), P);
}

void POTTASAI(float PI, float &NU, const SourcePoint &S, FArray<float, 1, 8> &P) {
  const double x = S.x, y = S.y;
  const double nu = NU;
  const double pi = PI;
  // Angle from the downward vertical, distance from the origin.
  const double alpha = S.alpha;
  const double r = S.r;
  const double rho1 = std::fmax(nu * r, 1.0E-15);
  const double rho2 = std::fmax(nu * r * r, 1.0E-15);
  const double ny = nu * y;
  const double e = ny <= 1.0E-15 ? 1.0 : (ny >= 25.0 ? 0.0 : std::exp(-ny));

  // sum (nu r e^(i alpha))^n / (n n!), the entire part of the exponential integral. Its
  // terms rise to about e^rho1/rho1 before they fall, so the sum loses some rho1/2.3 digits;
  // beyond rho1 = 25 that would cost more than the single precision of the results, and the
  // local part of the source is taken from the asymptotic expansion of the same function
  // instead. The terms are followed in either case: where they would not fall below 1.0E-15
  // within 200 terms, or grow beyond 1.0E250, the point cannot be evaluated.
  const bool asymptotic = rho1 > kAsymptotic;
  const std::complex<double> rot(S.cos_alpha, S.sin_alpha);
  std::complex<double> turn(1.0, 0.0), sum(0.0, 0.0);
  double t = 1.0;
  for (int n = 1;; ++n) {
    t *= rho1 / n;
    if (t >= 1.0E250) {
      NU = -1.0f;
      return;
    }
    if (!asymptotic) {
      turn *= rot;
      sum += (t / n) * turn;
    }
    if (t <= 1.0E-15)
      break;
    if (n >= 200) {
      NU = -1.0f;
      return;
    }
  }

  const double c = std::cos(nu * x), s = std::sin(nu * x);
  double local_b, local_bs; // out-of-phase local potential and its stream function
  if (asymptotic) {
    // E (C1 + i (S1 - pi)) e^(-i nu x) = sum_k k!/u^(k+1), u = rho1 e^(i alpha), truncated
    // at its smallest term.
    const std::complex<double> inv = 1.0 / (rho1 * rot);
    std::complex<double> term = inv, total = inv;
    for (int k = 1; k < 200; ++k) {
      const std::complex<double> next = term * (double(k) * inv);
      if (std::abs(next) >= std::abs(term) || std::abs(next) < 1.0E-17 * std::abs(total))
        break;
      term = next;
      total += term;
    }
    local_b = e == 0.0 ? 0.0 : total.real();
    local_bs = e == 0.0 ? 0.0 : total.imag();
  } else {
    double s1 = alpha + sum.imag();
    double c1 = kEuler + std::log(rho1) + sum.real();
    if (std::fabs(s1) < 1.0E-25)
      s1 = 0.0;
    if (std::fabs(c1) < 1.0E-25)
      c1 = 0.0;
    const double sp = s1 - pi;
    local_b = e * (c1 * c + sp * s);
    local_bs = e * (c * sp - c1 * s);
  }
  const double out[8] = {
      pi * e * c, pi * e * s + local_b - y / rho2, -pi * e * s, local_bs + pi * e * c + x / rho2,
      pi * e * s, -(local_bs + pi * e * c),        pi * e * c,  pi * e * s + local_b};
  for (int k = 0; k < 8; ++k) {
    if (std::fabs(out[k]) > 1.0E18) {
      NU = -1.0f;
      return;
    }
  }
  for (int k = 0; k < 8; ++k)
    P(k + 1) = std::fabs(out[k]) <= 1.0E-18 ? 0.0f : static_cast<float>(out[k]);
}

} // namespace korvan
