#include "statistics/specmom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/constants.h"
#include "numeric/integration.h"

namespace korvan {
namespace {

// Single-precision sums over up to 100 intervals.
constexpr double kSinglePrecision = 2.0e-6;

// Polynomial spectra whose moments the rules must integrate exactly: the trapezoid is exact for
// a linear M0 integrand, the midpoint product of weight and spectrum is the exact mid value of
// a linear weight times a linear spectrum, and Simpson panels are exact up to cubics.
TEST(SpectralMoments, PolynomialSpectraAreIntegratedExactly) {
  struct Case {
    const char *name;
    std::vector<float> om;
    double c0, c1; // SP = c0 + c1 om
  };
  const Case cases[] = {
      {"constant on a uniform grid", {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f}, 2.5, 0.0},
      {"constant on two points: one panel", {0.3f, 1.7f}, 0.7, 0.0},
      {"constant on an uneven grid", {0.1f, 0.15f, 0.4f, 0.45f, 1.3f, 2.0f}, 1.0, 0.0},
      {"linear spectrum", {0.2f, 0.5f, 0.7f, 1.1f, 1.6f}, 0.0, 3.0},
      {"coinciding frequencies add nothing", {0.2f, 0.6f, 0.6f, 0.9f, 1.5f}, 1.0, 2.0},
  };
  for (const auto &c : cases) {
    const int n = static_cast<int>(c.om.size()) - 1;
    std::vector<float> sp;
    for (float w : c.om)
      sp.push_back(static_cast<float>(c.c0 + c.c1 * w));
    const double a = c.om.front(), b = c.om.back();
    // Integral of om^p (c0 + c1 om) from a to b.
    auto exact = [&](int p) {
      return c.c0 * (std::pow(b, p + 1) - std::pow(a, p + 1)) / (p + 1) +
             c.c1 * (std::pow(b, p + 2) - std::pow(a, p + 2)) / (p + 2);
    };
    std::vector<float> w1(2 * n + 1), w2(2 * n + 1);
    float m0, m1, m2;
    SPECMOM(w1.data(), w2.data(), n, c.om.data(), c.om.data(), sp.data(), m0, m1, m2);
    EXPECT_NEAR(m0, exact(0), kSinglePrecision * exact(0)) << c.name;
    EXPECT_NEAR(m1, exact(1), kSinglePrecision * exact(1)) << c.name;
    EXPECT_NEAR(m2, exact(2), kSinglePrecision * exact(2)) << c.name;
    float trap;
    TRAPRULE(n, c.om.data(), sp.data(), trap);
    EXPECT_EQ(trap, m0) << c.name;
  }
}

// The weighting frequency scales the first moment once and the second twice, while the
// integration stays on the wave frequencies.
TEST(SpectralMoments, WeightingFrequencyScalesTheMoments) {
  const float om[] = {0.3f, 0.5f, 0.8f, 1.0f, 1.4f};
  const float sp[] = {0.1f, 1.2f, 2.0f, 0.9f, 0.2f};
  float omx[5];
  for (int i = 0; i < 5; ++i)
    omx[i] = 2.0f * om[i];
  float w1[9], w2[9], m0, m1, m2, e0, e1, e2;
  SPECMOM(w1, w2, 4, om, om, sp, m0, m1, m2);
  SPECMOM(w1, w2, 4, om, omx, sp, e0, e1, e2);
  EXPECT_EQ(e0, m0);
  EXPECT_NEAR(e1, 2.0 * m1, kSinglePrecision * e1);
  EXPECT_NEAR(e2, 4.0 * m2, kSinglePrecision * e2);
}

// A spectrum without energy (a response the degrees of freedom exclude) keeps finite periods.
TEST(SpectralMoments, ZeroSpectrumGivesTheLowerLimitAndPeriodsOfTwoPi) {
  const float om[] = {0.2f, 0.6f, 1.0f};
  const float sp[] = {0.0f, 0.0f, 0.0f};
  float w1[5], w2[5], m0, m1, m2;
  SPECMOM(w1, w2, 2, om, om, sp, m0, m1, m2);
  EXPECT_EQ(m0, kMinMoment);
  EXPECT_EQ(m1, kMinMoment);
  EXPECT_EQ(m2, kMinMoment);
  const SpectrumStats st = spectrum_stats(2, om, om, sp);
  EXPECT_FLOAT_EQ(st.t1, 2.0f * kPi);
  EXPECT_FLOAT_EQ(st.t2, 2.0f * kPi);
  EXPECT_FLOAT_EQ(st.a13, 2.0f * std::sqrt(kMinMoment));
}

TEST(SpectralMoments, NoIntervalGivesNoTrapezoid) {
  const float x[] = {1.0f}, y[] = {5.0f};
  float s = -1.0f;
  TRAPRULE(0, x, y, s);
  EXPECT_EQ(s, 0.0f);
}

} // namespace
} // namespace korvan

namespace korvan {
namespace {

// The moments are the Simpson panels of INTEGRAL over the grid refined by the interval
// midpoints, with the product of the interpolated weight and spectrum at the midpoints: the
// same sums as INTEGRAL itself gives on that grid, on uneven grids, with coinciding
// frequencies and intervals too short for a parabola.
TEST(SpectralMoments, EqualToIntegralOnTheRefinedGrid) {
  std::uint32_t state = 7u;
  auto uniform = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int n : {1, 2, 7, 26, 50}) {
    float om[51], omx[51], sp[51];
    om[0] = 0.2f;
    for (int i = 0; i <= n; ++i) {
      if (i > 0)
        om[i] = om[i - 1] + (i % 9 == 4 ? 0.0f : i % 11 == 6 ? 1.0e-4f : 0.02f + 0.1f * uniform());
      omx[i] = om[i] * (1.0f + 0.6f * uniform()) - 0.3f * uniform();
      sp[i] = 3.0f * uniform();
    }
    float w1[101], w2[101], x[101], f[101], m0, m1, m2;
    SPECMOM(w1, w2, n, om, omx, sp, m0, m1, m2);
    for (int power = 1; power <= 2; ++power) {
      for (int i = 0; i <= n; ++i) {
        x[2 * i] = om[i];
        f[2 * i] = (power == 1 ? omx[i] : omx[i] * omx[i]) * sp[i];
      }
      for (int i = 0; i < n; ++i) {
        const float w = (omx[i] + omx[i + 1]) / 2.0f, p = (sp[i] + sp[i + 1]) / 2.0f;
        x[2 * i + 1] = (om[i] + om[i + 1]) / 2.0f;
        f[2 * i + 1] = (power == 1 ? w : w * w) * p;
      }
      float s = 0.0f;
      INTEGRAL(0.0001f, 0, 2 * n, x, f, s);
      EXPECT_EQ(power == 1 ? m1 : m2, std::max(s, kMinMoment)) << "n=" << n << " m" << power;
    }
    for (int i = 0; i <= 2 * n; ++i) {
      EXPECT_EQ(w1[i], x[i]) << i;
      EXPECT_EQ(w2[i], f[i]) << i;
    }
  }
}

// Several spectra side by side give each what spectrum_stats gives it alone, bit for bit: on
// an uneven grid with a coinciding pair of frequencies (a straight-line interval), with an
// encounter weighting, and for a zero spectrum that takes the lower limits.
TEST(SpectralMoments, SpectraSideBySideEqualEachAlone) {
  const std::vector<float> om = {0.2f, 0.35f, 0.5f, 0.5f, 0.8f, 1.1f, 1.15f, 1.6f, 2.0f};
  const int n = static_cast<int>(om.size()) - 1;
  std::vector<float> omx;
  for (float w : om)
    omx.push_back(w * (1.0f + 0.3f * w));
  constexpr int kSpectra = 5, kStride = 7; // a table row holds more values than the set takes
  std::vector<float> table(om.size() * kStride, -1.0f);
  for (std::size_t l = 0; l < om.size(); ++l)
    for (int j = 0; j < kSpectra; ++j)
      table[l * kStride + j] =
          j == 4 ? 0.0f : static_cast<float>((j + 1) * std::exp(-2.0 * (om[l] - 0.3 * j) * om[l]));
  const MomentRule rule = moment_rule(n, om.data());
  SpectrumStats set[kSpectra];
  spectrum_stats_set(rule, omx.data(), kSpectra, table.data(), kStride, set);
  for (int j = 0; j < kSpectra; ++j) {
    std::vector<float> sp;
    for (std::size_t l = 0; l < om.size(); ++l)
      sp.push_back(table[l * kStride + j]);
    const SpectrumStats one = spectrum_stats(rule, omx.data(), sp.data());
    EXPECT_EQ(set[j].m0, one.m0) << j;
    EXPECT_EQ(set[j].m2, one.m2) << j;
    EXPECT_EQ(set[j].a13, one.a13) << j;
    EXPECT_EQ(set[j].t1, one.t1) << j;
    EXPECT_EQ(set[j].t2, one.t2) << j;
  }
}

} // namespace
} // namespace korvan
