#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/integration.h"

namespace korvan {
namespace {

// Single-precision sums over a handful of panels.
constexpr float kSinglePrecision = 1.0e-5f;
constexpr float kTol = 1.0e-5f; // length tolerance passed by the callers (DXTOL)

float rel(float expected) {
  return kSinglePrecision * (1.0f + std::fabs(expected));
}

TEST(Integral, SimpsonOnEqualStationsAndTrapezoidOnUnsafePanels) {
  struct Case {
    const char *name;
    std::vector<float> x, f;
    float expected;
  };
  const Case cases[] = {
      // Simpson weights h/3·(1, 4, 2, 4, 1) on equal stations: exact for a cubic.
      {"equal stations, cubic", {0, 0.5f, 1, 1.5f, 2}, {0, 0.125f, 1, 3.375f, 8}, 4.0f},
      {"equal stations, Simpson weights", {0, 1, 2, 3, 4}, {1, 0, 0, 0, 0}, 1.0f / 3.0f},
      {"equal stations, Simpson weight of a middle node",
       {0, 1, 2, 3, 4},
       {0, 1, 0, 0, 0},
       4.0f / 3.0f},
      {"unequal intervals, exact for a parabola", {0, 0.4f, 1.0f}, {0, 0.16f, 1}, 1.0f / 3.0f},
      // Nodes 0, 0.1, 1 (1:9): trapezoids (0.1·0 + 1·0.01 + 0.9·1)/2.
      {"1:9 panel falls back to trapezoids", {0, 0.1f, 1.0f}, {0, 0.01f, 1}, 0.455f},
      {"r exactly 0.19 is linear", {0, 0.19f, 1.0f}, {0, 0.0361f, 1}, (0.0361f + 0.81f) / 2},
      {"odd interval count leaves the last interval out", {0, 1, 2, 3}, {1, 1, 1, 5}, 2.0f},
      {"fewer than two intervals give zero", {0, 1}, {1, 1}, 0.0f},
  };
  for (const auto &c : cases) {
    float s = -1;
    const int n = static_cast<int>(c.x.size()) - 1;
    INTEGRAL(kTol, 0, n, c.x.data(), c.f.data(), s);
    EXPECT_NEAR(s, c.expected, rel(c.expected)) << c.name;
    // The same rule as nodal weights, for several functions on one grid.
    std::vector<double> w(c.x.size());
    integral_weights(kTol, 0, n, c.x.data(), w.data());
    double sw = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i)
      sw += w[i] * c.f[i];
    EXPECT_NEAR(sw, c.expected, rel(c.expected)) << c.name << " (weights)";
  }
}

TEST(Integ, WeightedSums) {
  const float w[] = {1, 2, 3, 4, 5, 6, 7}, f[] = {1, 1, 1, 1, 1, 1, 2};
  float s = -1;
  INTEG11(0, 6, w, f, s);
  EXPECT_EQ(s, 35.0f);
  INTEG11(3, 2, w, f, s);
  EXPECT_EQ(s, 0.0f);
  // Panel-wise: three panels over nodes 0..6, starting panel from N1.
  float w3[12], fp[12];
  for (int k = 0; k < 12; ++k) {
    w3[k] = 1.0f;
    fp[k] = static_cast<float>(k / 3 + 1); // panel p carries the value p
  }
  INTEG22(0, 6, w3, fp, s);
  EXPECT_EQ(s, 3.0f * (1 + 2 + 3));
  INTEG22(2, 8, w3, fp, s); // panels 2..4
  EXPECT_EQ(s, 3.0f * (2 + 3 + 4));
}

TEST(Int1xx, MomentsOfConstantToAnyEnd) {
  // Uneven grid with a 1:9 panel; F = 1 from 0 up to XE gives XE, XE²/2, XE³/3.
  const std::vector<float> x = {0, 0.1f, 1.0f, 1.5f, 2.0f, 2.7f, 3.0f};
  const std::vector<float> f(x.size(), 1.0f);
  struct Case {
    const char *name;
    float xe, end;
  };
  const Case cases[] = {
      {"end inside a parabolic panel", 2.4f, 2.4f},
      {"end inside the linear panel", 0.55f, 0.55f},
      {"end within the tolerance of a node", 2.0f + 0.5f * kTol, 2.0f + 0.5f * kTol},
      {"end beyond the last node: whole range", 5.0f, 3.0f},
      {"end at the first node: nothing", 1.0f * kTol, 0.0f},
      {"end before the first node: nothing", -1.0f, 0.0f},
  };
  for (const auto &c : cases) {
    float s0, s1, s2;
    INT1XX(kTol, 0, 6, x.data(), f.data(), c.xe, s0, s1, s2);
    const float e = c.end;
    EXPECT_NEAR(s0, e, rel(e)) << c.name;
    EXPECT_NEAR(s1, e * e / 2, rel(e * e / 2)) << c.name;
    EXPECT_NEAR(s2, e * e * e / 3, rel(e * e * e / 3)) << c.name;
  }
}

TEST(Int1xx, CutPanelOfParabolaIsExact) {
  // F = 1 + x² on safe panels: parabola and the interpolated cut are exact.
  const std::vector<float> x = {1, 1.5f, 2, 2.6f, 3.2f};
  std::vector<float> f;
  for (float v : x)
    f.push_back(1 + v * v);
  auto moment = [](int n, double a, double b) {
    auto F = [n](double t) { return std::pow(t, n + 1) / (n + 1) + std::pow(t, n + 3) / (n + 3); };
    return static_cast<float>(F(b) - F(a));
  };
  for (float xe : {1.8f, 2.9f, 3.2f}) {
    float s0, s1, s2;
    INT1XX(kTol, 0, 4, x.data(), f.data(), xe, s0, s1, s2);
    EXPECT_NEAR(s0, moment(0, 1, xe), rel(moment(0, 1, xe))) << xe;
    EXPECT_NEAR(s1, moment(1, 1, xe), rel(moment(1, 1, xe))) << xe;
    EXPECT_NEAR(s2, moment(2, 1, xe), rel(moment(2, 1, xe))) << xe;
  }
}

TEST(Int1xx, SeveralFunctionsInOnePassKeepTheirOwnMoments) {
  // F = c0 + c1 x + c2 x² on safe panels, three at once, cut inside a panel and not.
  const std::vector<float> x = {1, 1.5f, 2, 2.6f, 3.2f};
  const double c[3][3] = {{1, 0, 1}, {2, -1, 0}, {0, 0, 3}};
  std::vector<float> f[3];
  for (int j = 0; j < 3; ++j)
    for (float v : x)
      f[j].push_back(static_cast<float>(c[j][0] + c[j][1] * v + c[j][2] * v * v));
  auto moment = [&](int j, int n, double a, double b) {
    auto F = [&](double t) {
      return c[j][0] * std::pow(t, n + 1) / (n + 1) + c[j][1] * std::pow(t, n + 2) / (n + 2) +
             c[j][2] * std::pow(t, n + 3) / (n + 3);
    };
    return static_cast<float>(F(b) - F(a));
  };
  const float *fp[3] = {f[0].data(), f[1].data(), f[2].data()};
  for (float xe : {1.8f, 2.9f, 3.2f}) {
    float s0[3], s1[3], s2[3];
    int1xx_set(kTol, 0, 4, x.data(), 3, fp, xe, s0, s1, s2);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(s0[j], moment(j, 0, 1, xe), rel(moment(j, 0, 1, xe))) << j << " " << xe;
      EXPECT_NEAR(s1[j], moment(j, 1, 1, xe), rel(moment(j, 1, 1, xe))) << j << " " << xe;
      EXPECT_NEAR(s2[j], moment(j, 2, 1, xe), rel(moment(j, 2, 1, xe))) << j << " " << xe;
    }
  }
}

TEST(Int1xx, SeveralFunctionsInOnePassEqualEachAloneBitForBit) {
  // Parabolic panels, a panel of two straight pieces (coinciding nodes) and one whose middle
  // node lies too far off centre; values spread over decades so that the scaling matters.
  const std::vector<float> x = {0, 0.5f, 1, 1, 2, 2.2f, 4, 4.7f, 5.2f};
  std::vector<float> f[5];
  for (int j = 0; j < 5; ++j)
    for (std::size_t i = 0; i < x.size(); ++i)
      f[j].push_back(static_cast<float>(std::pow(10.0, j - 2) * std::sin(1.0 + j + 0.7 * i)));
  const float *fp[5] = {f[0].data(), f[1].data(), f[2].data(), f[3].data(), f[4].data()};
  for (float xe : {0.7f, 1.6f, 4.4f, 5.2f}) {
    float s0[5], s1[5], s2[5];
    int1xx_set(kTol, 0, 8, x.data(), 5, fp, xe, s0, s1, s2);
    for (int j = 0; j < 5; ++j) {
      float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
      INT1XX(kTol, 0, 8, x.data(), fp[j], xe, a0, a1, a2);
      EXPECT_EQ(s0[j], a0) << j << " " << xe;
      EXPECT_EQ(s1[j], a1) << j << " " << xe;
      EXPECT_EQ(s2[j], a2) << j << " " << xe;
    }
  }
}

TEST(Int1xx, StepAtCoincidingNodes) {
  // F is 1 on [0,1] and 3 on [1,2]; the step sits at the coinciding nodes 1, 2.
  const float x[] = {0, 1, 1, 1.5f, 2}, f[] = {1, 1, 3, 3, 3};
  float s0, s1, s2;
  INT1XX(kTol, 0, 4, x, f, 2.0f, s0, s1, s2);
  EXPECT_NEAR(s0, 4.0f, rel(4));
  EXPECT_NEAR(s1, 0.5f + 3 * 1.5f, rel(5));
  EXPECT_NEAR(s2, 1.0f / 3 + 3 * 7.0f / 3, rel(7.3f));
}

TEST(Int2xx, PanelValuesMayJumpBetweenPanels) {
  // Panel 1 carries 1, panel 2 carries 3 (a jump at node 2); the cut
  // interpolates through the last panel's own values.
  const float x[] = {0, 1, 2, 3, 4};
  const float fp[] = {1, 1, 1, 3, 3, 3};
  float s0, s1, s2;
  INT2XX(kTol, 0, 4, x, fp, 3.5f, s0, s1, s2);
  EXPECT_NEAR(s0, 2 + 3 * 1.5f, rel(6.5f));
  EXPECT_NEAR(s1, 2 + 3 * (3.5f * 3.5f - 4) / 2, rel(14));
  EXPECT_NEAR(s2, 8.0f / 3 + (3.5f * 3.5f * 3.5f - 8), rel(37));
}

TEST(Int2xx, PanelAtExactBoundRatioIsLinear) {
  // F = x² on 0, 0.81, 1: a parabola would give 1/3, the straight pieces more.
  const float x[] = {0, 0.81f, 1}, fp[] = {0, 0.6561f, 1};
  float s0, s1, s2;
  INT2XX(kTol, 0, 2, x, fp, 1.0f, s0, s1, s2);
  EXPECT_NEAR(s0, (0.81f * 0.6561f + 0.19f * (0.6561f + 1)) / 2, rel(0.4f));
}

// ∫ f(x)·cos(Kx) dx and ∫ g(x)·sin(Kx) dx for parabolas f = f0 + f1·x + f2·x², in closed form.
double cos_parabola(double f0, double f1, double f2, double K, double a, double b) {
  auto P = [&](double x) {
    const double f = f0 + f1 * x + f2 * x * x, d = f1 + 2 * f2 * x;
    return f * std::sin(K * x) / K + d * std::cos(K * x) / (K * K) -
           2 * f2 * std::sin(K * x) / (K * K * K);
  };
  return P(b) - P(a);
}
double sin_parabola(double f0, double f1, double f2, double K, double a, double b) {
  auto P = [&](double x) {
    const double f = f0 + f1 * x + f2 * x * x, d = f1 + 2 * f2 * x;
    return -f * std::cos(K * x) / K + d * std::sin(K * x) / (K * K) +
           2 * f2 * std::cos(K * x) / (K * K * K);
  };
  return P(b) - P(a);
}

TEST(Intcosi, CosineWeightedParabolaMatchesClosedForm) {
  // Stations of a 60 m hull, FC and FS parabolas; AK = 0.2 1/m, CM = -cos 30°.
  std::vector<float> x;
  for (int i = 0; i <= 10; ++i)
    x.push_back(6.0f * i + (i % 2 ? 0.8f : 0.0f)); // uneven but safe panels
  const double c0 = 2, c1 = 0.3, c2 = -0.01, s0 = -1, s1 = 0.05, s2 = 0.002;
  std::vector<float> fc, fs;
  for (int i = 1; i + 1 <= 10; i += 2)
    for (int j = -1; j <= 1; ++j) {
      const double v = x[i + j];
      fc.push_back(static_cast<float>(c0 + c1 * v + c2 * v * v));
      fs.push_back(static_cast<float>(s0 + s1 * v + s2 * v * v));
    }
  const float ak = 0.2f, cm = -0.8660254f;
  const double K = -static_cast<double>(ak) * cm;
  for (float xe : {60.0f, 41.3f, 100.0f}) {
    const double e = std::fmin(xe, 60.0);
    const double expected = cos_parabola(c0, c1, c2, K, 0, e) + sin_parabola(s0, s1, s2, K, 0, e);
    float s = -99;
    INTCOSI(kTol, 0, 10, ak, cm, x.data(), fc.data(), fs.data(), xe, s);
    EXPECT_NEAR(s, expected, 2e-4 * (1 + std::fabs(expected))) << "XE " << xe;
  }
}

TEST(Intcosi, SeveralPairsInOnePassKeepTheirOwnIntegrals) {
  // The stations above, three pairs of FC and FS parabolas integrated together.
  std::vector<float> x;
  for (int i = 0; i <= 10; ++i)
    x.push_back(6.0f * i + (i % 2 ? 0.8f : 0.0f));
  const double c[3][6] = {
      {2, 0.3, -0.01, -1, 0.05, 0.002}, {0, 1, 0, 1, 0, 0}, {-3, 0, 0.02, 0, -0.2, 0}};
  std::vector<float> fc[3], fs[3];
  for (int j = 0; j < 3; ++j)
    for (int i = 1; i + 1 <= 10; i += 2)
      for (int d = -1; d <= 1; ++d) {
        const double v = x[i + d];
        fc[j].push_back(static_cast<float>(c[j][0] + c[j][1] * v + c[j][2] * v * v));
        fs[j].push_back(static_cast<float>(c[j][3] + c[j][4] * v + c[j][5] * v * v));
      }
  const float *fcp[3] = {fc[0].data(), fc[1].data(), fc[2].data()};
  const float *fsp[3] = {fs[0].data(), fs[1].data(), fs[2].data()};
  const float ak = 0.2f, cm = -0.8660254f;
  const double K = -static_cast<double>(ak) * cm;
  for (float xe : {60.0f, 41.3f}) {
    float s[3];
    intcosi_set(kTol, 0, 10, ak, cm, x.data(), 3, fcp, fsp, xe, s);
    for (int j = 0; j < 3; ++j) {
      const double expected = cos_parabola(c[j][0], c[j][1], c[j][2], K, 0, xe) +
                              sin_parabola(c[j][3], c[j][4], c[j][5], K, 0, xe);
      EXPECT_NEAR(s[j], expected, 2e-4 * (1 + std::fabs(expected))) << j << " XE " << xe;
    }
  }
}

TEST(Intcosi, ConstantWeightBoundRatiosAndSteps) {
  struct Case {
    const char *name;
    std::vector<float> x, fc;
    float cm, xe, expected;
  };
  const Case cases[] = {
      // CM = 0: the plain integral of FC (FS is ignored), by parabola.
      {"no oscillation: plain integral", {0, 1, 2}, {0, 1, 4}, 0.0f, 2.0f, 8.0f / 3.0f},
      {"r exactly 0.19 is still a parabola",
       {0, 0.19f, 1},
       {0, 0.0361f, 1},
       0.0f,
       1.0f,
       1.0f / 3.0f},
      // FC: 1 on [0,1], 3 on [1,2] with a zero-length interval at the step.
      {"zero-length interval adds nothing",
       {0, 1, 1, 1.5f, 2},
       {1, 1, 3, 3, 3, 3},
       0.0f,
       2.0f,
       4.0f},
      {"zero-length interval with oscillation",
       {0, 1, 1, 1.5f, 2},
       {1, 1, 3, 3, 3, 3},
       1.0f,
       2.0f,
       static_cast<float>(std::sin(-1.0) / -1.0 + 3 * (std::sin(-2.0) - std::sin(-1.0)) / -1.0)},
  };
  for (const auto &c : cases) {
    const int n = static_cast<int>(c.x.size()) - 1;
    std::vector<float> fc(c.fc), fs(fc.size(), 7.0f);
    if (fc.size() < 3u * (n / 2)) {
      // nodal values given: spread them over the panels
      fc.clear();
      for (int i = 1; i + 1 <= n; i += 2)
        for (int j = -1; j <= 1; ++j)
          fc.push_back(c.fc[i + j]);
      fs.assign(fc.size(), c.cm == 0.0f ? 7.0f : 0.0f);
    }
    if (c.cm != 0.0f)
      fs.assign(fc.size(), 0.0f);
    float s = -99;
    INTCOSI(kTol, 0, n, 1.0f, c.cm, c.x.data(), fc.data(), fs.data(), c.xe, s);
    EXPECT_TRUE(std::isfinite(s)) << c.name;
    EXPECT_NEAR(s, c.expected, rel(c.expected)) << c.name;
  }
}

} // namespace
} // namespace korvan
