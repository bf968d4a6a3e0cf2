#include <array>

#include "hydro2d/keil.h"

// Series of the Lewis mapping z = s + a1/s + a3/s^3 and of its inverse: the positive powers
// z^n in powers of s, and the negative powers s^-p of the inverse in powers of 1/z (the
// form in which a multipole of the mapped plane meets the sea bed, far from the section).

namespace korvan {

namespace {

constexpr int kMaxPos = 17;                   // highest positive power of z
constexpr int kLowest = -3 * kMaxPos;         // lowest exponent of s in z^17
constexpr int kMaxNeg = 20;                   // highest negative power of s
constexpr int kTerms = 18;                    // coefficients per negative power
constexpr int kDegree = kMaxNeg + 2 * kTerms; // highest power of 1/z kept

using Series = std::array<double, kDegree + 1>; // coefficients of (1/z)^d

Series multiply(const Series &a, const Series &b) {
  Series c{};
  for (int i = 0; i <= kDegree; ++i)
    if (a[i] != 0.0)
      for (int j = 0; i + j <= kDegree; ++j)
        c[i + j] += a[i] * b[j];
  return c;
}

} // namespace

void POWSER(double a1, double a3, KeilPowPos &CPOS, KeilPowNeg &CNEG) {
  // z^n, exponents kLowest..kMaxPos of s.
  std::array<double, kMaxPos - kLowest + 1> row{}, next{};
  auto at = [](int e) { return e - kLowest; };
  row[at(0)] = 1.0;
  for (int n = 0; n <= kMaxPos; ++n) {
    for (int e = -17; e <= 17; ++e)
      CPOS(n, e) = row[at(e)];
    next.fill(0.0);
    for (int e = kLowest; e <= kMaxPos; ++e) {
      const double c = row[at(e)];
      if (c == 0.0)
        continue;
      if (e + 1 <= kMaxPos)
        next[at(e + 1)] += c;
      if (e - 1 >= kLowest)
        next[at(e - 1)] += a1 * c;
      if (e - 3 >= kLowest)
        next[at(e - 3)] += a3 * c;
    }
    row = next;
  }

  // t = 1/s in powers of w = 1/z: t = w (1 + a1 t^2 + a3 t^4); each pass of the fixed
  // point gains two orders.
  Series t{};
  t[1] = 1.0;
  for (int pass = 0; pass < kDegree / 2 + 2; ++pass) {
    const Series t2 = multiply(t, t);
    const Series t4 = multiply(t2, t2);
    Series u{};
    for (int d = 0; d < kDegree; ++d)
      u[d + 1] = (d == 0 ? 1.0 : 0.0) + a1 * t2[d] + a3 * t4[d];
    t = u;
  }
  Series power = t;
  for (int p = 1; p <= kMaxNeg; ++p) {
    for (int l = 0; l < kTerms; ++l)
      CNEG(p, l) = p + 2 * l <= kDegree ? power[p + 2 * l] : 0.0;
    power = multiply(power, t);
  }
}

} // namespace korvan
