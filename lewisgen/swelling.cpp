// The search for the pass that ends the area correction of a Lewis contour.
//
// Each pass costs a contour and its area; a section far from its area took
// thousands of them. A block of passes is passed over when a bound of the area
// holds for every contour of the block: every coordinate is linear in the
// factor k, so its values over the block lie between those of the first and
// last pass, and the area of each Simpson panel is bounded from those ranges
// for the parabola and for the trapezoid rule (both where either may apply).
// Margins far above the rounding of one pass keep the bound safe; a block that
// cannot be passed over is halved, down to single passes, which are evaluated
// as they always were.
#include "lewisgen/swelling.h"

#include <algorithm>
#include <cmath>

#include "numeric/constants.h"

namespace korvan::lewisgen {

namespace {

// Margins of the bounds, relative to the size of the numbers they hold: about a
// thousand times the rounding of one pass's arithmetic.
constexpr double kNodeMargin = 1e-13;
constexpr double kAreaMargin = 1e-12;
constexpr double kLargest = 1e60;        // coordinates beyond this are searched pass by pass
constexpr double kLeastProduct = 1e-280; // a product this small might round to zero

// A closed range of values.
struct Span {
  double lo, hi;
};

Span hull(double a, double b) {
  return a <= b ? Span{a, b} : Span{b, a};
}
Span widen(Span s, double m) {
  return {s.lo - m, s.hi + m};
}
Span operator+(Span a, Span b) {
  return {a.lo + b.lo, a.hi + b.hi};
}
Span operator*(Span a, Span b) {
  const double p = a.lo * b.lo, q = a.lo * b.hi, r = a.hi * b.lo, s = a.hi * b.hi;
  return {std::min(std::min(p, q), std::min(r, s)), std::max(std::max(p, q), std::max(r, s))};
}
Span operator*(double c, Span a) {
  return c >= 0 ? Span{c * a.lo, c * a.hi} : Span{c * a.hi, c * a.lo};
}
Span join(Span a, Span b) {
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}
double largest(Span s) {
  return std::max(std::fabs(s.lo), std::fabs(s.hi));
}
double least(Span s) {
  return s.lo > 0 ? s.lo : (s.hi < 0 ? -s.hi : 0.0);
}

// Coefficients of the Simpson rule on a panel whose middle node lies at the
// fraction r of its length, over a range of r inside (0, 1).
Span first_weight(Span r) {
  return {1.5 - 0.5 / r.lo, 1.5 - 0.5 / r.hi};
}
Span last_weight(Span r) {
  return {1.5 - 0.5 / (1 - r.hi), 1.5 - 0.5 / (1 - r.lo)};
}
Span middle_weight(Span r) {
  auto w = [](double x) { return 0.5 / (x * (1 - x)); };
  const double m = std::clamp(0.5, r.lo, r.hi);
  return {w(m), std::max(w(r.lo), w(r.hi))};
}

// Whether no pass na..nb reaches the target area.
bool none_reached(const SwellTask &t, int na, int nb) {
  double ya[NPL + 1], za[NPL + 1], yb[NPL + 1], zb[NPL + 1];
  const double ka = swell_factor(t.sign, na), kb = swell_factor(t.sign, nb);
  swollen(t, ka, ya, za);
  swollen(t, kb, yb, zb);
  // A coordinate of a pass is off its exact value by a few roundings of its
  // own size, whatever the size of the others.
  const double grow = kNodeMargin * (1 + std::max(std::fabs(ka), std::fabs(kb)));
  double ey[NPL + 1], ez[NPL + 1];
  for (int i = 0; i <= NPL; ++i) {
    ey[i] = grow * std::fabs(t.y[i]);
    ez[i] = grow * std::fabs(t.z[i]);
  }
  const double lo = static_cast<double>(kParabolaLow), hi = static_cast<double>(kParabolaHigh);

  Span sum{0, 0};
  double magnitude = std::fabs(t.target);
  for (int i = 1; i < NPL; i += 2) {
    const Span h1 = widen(hull(za[i] - za[i - 1], zb[i] - zb[i - 1]), ez[i] + ez[i - 1]);
    const Span h2 = widen(hull(za[i + 1] - za[i], zb[i + 1] - zb[i]), ez[i + 1] + ez[i]);
    const Span h = widen(hull(za[i + 1] - za[i - 1], zb[i + 1] - zb[i - 1]), ez[i + 1] + ez[i - 1]);
    const Span f0 = widen(hull(ya[i - 1], yb[i - 1]), ey[i - 1]);
    const Span f1 = widen(hull(ya[i], yb[i]), ey[i]);
    const Span f2 = widen(hull(ya[i + 1], yb[i + 1]), ey[i + 1]);

    // The range of the middle node's fraction h1/h, where h keeps its sign.
    const bool r_known = least(h) > 0;
    Span r{-HUGE_VAL, HUGE_VAL};
    if (r_known) {
      // 1/h keeps its sign over the range: the quotient is the product with its inverse.
      r = h1 * Span{1 / h.hi, 1 / h.lo};
      r = widen(r, kNodeMargin * largest(r));
    }
    const bool parabola_possible =
        largest(h) >= 2 * kPanelTolerance * 0.99 && largest(h1) >= kPanelTolerance * 0.99 &&
        largest(h2) >= kPanelTolerance * 0.99 && r.hi >= lo && r.lo <= hi;
    const bool parabola_certain = r_known && least(h) > 2 * kPanelTolerance * 1.01 &&
                                  least(h1) > kPanelTolerance * 1.01 &&
                                  least(h2) > kPanelTolerance * 1.01 && r.lo >= lo && r.hi <= hi;

    const double values = largest(f0) + largest(f1) + largest(f2);
    magnitude += 2 * (largest(h1) + largest(h) + largest(h2)) * values;
    Span panel{HUGE_VAL, -HUGE_VAL};
    if (!parabola_certain)
      panel = join(panel, 0.5 * (h1 * f0 + h * f1 + h2 * f2));
    if (parabola_possible) {
      // The fraction as the rule uses it lies within the rounding of h1/h.
      const double m = 1e-9;
      const Span rp{std::max(r.lo, lo) - m, std::min(r.hi, hi) + m};
      const Span w = first_weight(rp) * f0 + middle_weight(rp) * f1 + last_weight(rp) * f2;
      panel = join(panel, (1.0 / 3.0) * (h * w));
    }
    sum = sum + panel;
  }
  // contour_area is -2 times the sum.
  const Span area = widen({-2 * sum.hi, -2 * sum.lo}, kAreaMargin * 2 * magnitude);
  const double gap = t.da > 0 ? t.target - area.hi : area.lo - t.target;
  return gap > 0 && gap * std::fabs(t.da) > kLeastProduct;
}

} // namespace

void swell_shares(SwellTask &t) {
  t.q[0] = t.q[NPL] = 0;
  for (int i = 1; i < NPL; ++i) {
    const double s = std::sin(2 * std::atan2(t.y[i], t.z[i]));
    t.q[i] = std::sqrt(s > 0 ? s : 0.0);
  }
}

int last_swell_pass(double sign) {
  // The first pass beyond the limits, by bisection: the factor is monotone in n.
  auto beyond = [sign](int n) {
    return swell_factor(sign, n) < kLeastFactor || n >= kMaxSwellPasses;
  };
  int inside = 1, outside = kMaxSwellPasses;
  while (outside - inside > 1) {
    const int mid = inside + (outside - inside) / 2;
    (beyond(mid) ? outside : inside) = mid;
  }
  return inside;
}

void swollen(const SwellTask &t, double k, double *ty, double *tz) {
  for (int i = 0; i <= NPL; ++i) {
    const double f = 1 + k * t.q[i]; // 1 exactly where the share is 0
    ty[i] = f * t.y[i];
    tz[i] = f * t.z[i];
  }
}

bool swell_reached(const SwellTask &t, int n) {
  double ty[NPL + 1], tz[NPL + 1];
  swollen(t, swell_factor(t.sign, n), ty, tz);
  return (contour_area(ty, tz) - t.target) * t.da >= 0;
}

int swell_stop_pass(const SwellTask &t) {
  const int last = last_swell_pass(t.sign);
  // A NaN anywhere makes every pass's area (or its comparison) NaN: no pass reaches the target.
  bool nan = std::isnan(t.target) || std::isnan(t.da);
  for (int i = 0; i <= NPL; ++i)
    nan = nan || std::isnan(t.y[i]) || std::isnan(t.z[i]) || std::isnan(t.q[i]);
  // An infinite target leaves every difference of area to it at -infinity or NaN; with the
  // target above the Lewis form's area neither reaches it.
  if (nan || (t.target == HUGE_VAL && !(t.da < 0)))
    return last;
  // Bounds only for ordinary numbers; anything else is searched pass by pass.
  bool bounded = std::isfinite(t.target) && std::isfinite(t.da);
  for (int i = 0; i <= NPL; ++i)
    bounded = bounded && std::fabs(t.y[i]) <= kLargest && std::fabs(t.z[i]) <= kLargest &&
              t.q[i] >= 0 && t.q[i] <= 1;
  int n = 1, block = 1;
  while (n <= last) {
    if (bounded && block > 1) {
      const int nb = std::min(n + block - 1, last);
      if (none_reached(t, n, nb)) {
        n = nb + 1;
        block *= 2;
      } else {
        block /= 2;
      }
      continue;
    }
    if (swell_reached(t, n))
      return n;
    ++n;
    block = 2;
  }
  return last;
}

} // namespace korvan::lewisgen
