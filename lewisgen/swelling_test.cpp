#include "lewisgen/swelling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numeric/constants.h"

namespace korvan::lewisgen {
namespace {

// The correction as a plain loop: every pass from the first until one reaches
// the target area or the limits end it.
int pass_by_pass(const SwellTask &t) {
  for (int n = 1;; ++n) {
    const double k = swell_factor(t.sign, n);
    if (k < kLeastFactor || n == kMaxSwellPasses)
      return n - 1;
    if (swell_reached(t, n))
      return n;
  }
}

// A Lewis contour of half breadth 1: a1, a3 as the mapping gives them.
SwellTask lewis_contour(double a1, double a3) {
  SwellTask t;
  const double m = 1 / (1 + a1 + a3);
  for (int i = 0; i <= NPL; ++i) {
    const double theta = i * kPiD / 32;
    t.y[i] = m * ((1 + a1) * std::sin(theta) - a3 * std::sin(3 * theta));
    t.z[i] = m * ((1 - a1) * std::cos(theta) + a3 * std::cos(3 * theta));
  }
  t.y[0] = 0;
  t.z[NPL] = 0;
  return t;
}

// Target and sign as the correction sets them, from the contour's own area
// standing for the Lewis form's.
SwellTask aim(SwellTask t, double target) {
  swell_shares(t);
  double ty[NPL + 1], tz[NPL + 1];
  swollen(t, 0, ty, tz);
  t.target = target;
  t.da = target - contour_area(ty, tz);
  t.sign = t.da > 0 ? 1.0 : -1.0;
  return t;
}

double area_at_pass(const SwellTask &t, int n) {
  double ty[NPL + 1], tz[NPL + 1];
  swollen(t, swell_factor(t.sign, n), ty, tz);
  return contour_area(ty, tz);
}

// Small deterministic generator, the same on every platform.
struct Lcg {
  std::uint64_t s;
  double next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  }
};

TEST(Swelling, LastPassOfEachDirection) {
  // Shrinking ends before the factor -1 (pass 1001), swelling before pass 5000.
  EXPECT_EQ(last_swell_pass(-1), 1000);
  EXPECT_EQ(last_swell_pass(1), kMaxSwellPasses - 1);
  EXPECT_LT(swell_factor(-1, 1001), kLeastFactor);
  EXPECT_GE(swell_factor(-1, 1000), kLeastFactor);
}

TEST(Swelling, BlockSearchStopsWhereThePassByPassSearchStops) {
  struct Case {
    std::string what;
    SwellTask task;
  };
  std::vector<Case> cases;
  // Lewis forms near the ends of their range, swollen and shrunk by various amounts,
  // out of reach both ways included.
  const double forms[][2] = {{0, 0}, {0.3, 0.1}, {-0.4, 0.2}, {0.2, -0.3}, {0.9, 0.05}};
  for (const auto &f : forms) {
    const SwellTask c = lewis_contour(f[0], f[1]);
    const double a0 = aim(c, 1).target - aim(c, 1).da; // the contour's own area
    for (double ratio : {0.02, 0.3, 0.9, 0.999, 1.0, 1.001, 1.1, 1.5, 3.0, 50.0})
      cases.push_back({"form " + std::to_string(f[0]) + "," + std::to_string(f[1]) +
                           " area ratio " + std::to_string(ratio),
                       aim(c, ratio * a0)});
  }
  // Targets exactly at the area of some pass, and a rounding step to either side: the
  // bounds must not pass over a pass that reaches its target by a hair.
  for (double far : {10.0, 0.01}) {
    const SwellTask form = lewis_contour(0.3, 0.1);
    const double a0 = aim(form, 1).target - aim(form, 1).da;
    const SwellTask c = aim(form, far * a0);
    for (int n : {2, 3, 37, 700, 1000, 4998}) {
      if (n > last_swell_pass(c.sign))
        continue;
      const double a = area_at_pass(c, n);
      for (double target : {std::nextafter(a, -HUGE_VAL), a, std::nextafter(a, HUGE_VAL)})
        cases.push_back({"target at pass " + std::to_string(n) + " of " + std::to_string(far),
                         aim(form, target)});
    }
  }
  // Contours no Lewis form has: points on top of each other, a flat bottom, steps of
  // zero height, a contour crossing itself, one of zero size.
  {
    SwellTask t = lewis_contour(0, 0);
    for (int i = 5; i <= 9; ++i)
      t.z[i] = t.z[4];
    cases.push_back({"level points", aim(t, 2.5)});
    for (int i = 0; i <= NPL; ++i)
      t.z[i] = 1;
    t.z[NPL] = 0;
    cases.push_back({"flat bottom", aim(t, 1.0)});
    SwellTask zero;
    for (int i = 0; i <= NPL; ++i)
      zero.y[i] = zero.z[i] = 0;
    cases.push_back({"no size", aim(zero, 1.0)});
  }
  Lcg rng{12345};
  for (int c = 0; c < 300; ++c) {
    SwellTask t;
    const double size = std::pow(10.0, 6 * rng.next() - 3);
    for (int i = 0; i <= NPL; ++i) {
      t.y[i] = size * rng.next();
      t.z[i] = size * (rng.next() < 0.1 ? 0.5 : rng.next());
    }
    const double a0 = aim(t, 1).target - aim(t, 1).da;
    const double ratio = std::pow(10.0, 2 * rng.next() - 1);
    cases.push_back({"random contour " + std::to_string(c), aim(t, (a0 == 0 ? size : a0) * ratio)});
  }
  // Values the bounds leave alone.
  {
    SwellTask t = aim(lewis_contour(0.3, 0.1), 2);
    t.target = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"no target", t});
    t = aim(lewis_contour(0.3, 0.1), HUGE_VAL);
    cases.push_back({"an infinite target", t});
    t = aim(lewis_contour(0.3, 0.1), 2);
    t.z[7] = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"a depth not a number", t});
    t = aim(lewis_contour(0.3, 0.1), 0.5);
    t.y[16] = std::numeric_limits<double>::quiet_NaN();
    cases.push_back({"a breadth not a number", t});
    t = aim(lewis_contour(0.3, 0.1), 0.5);
    t.y[16] = HUGE_VAL;
    cases.push_back({"an infinite breadth", t});
    t = aim(lewis_contour(0.3, 0.1), 2);
    t.z[3] = -HUGE_VAL;
    cases.push_back({"an infinite depth", t});
  }
  for (const auto &c : cases)
    EXPECT_EQ(swell_stop_pass(c.task), pass_by_pass(c.task)) << c.what;
}

} // namespace
} // namespace korvan::lewisgen
