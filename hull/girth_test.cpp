#include <gtest/gtest.h>

#include <cmath>

#include "hull/hullgeom.h"

namespace korvan {
namespace {

constexpr double kSinglePrecision = 1e-6;

// Girth of one panel of three contour points: the parabola through them where the middle
// point lies well inside, else the two chords.
TEST(GirthTest, PanelGirth) {
  // Arc of y = x^2 from 0 to 1: x sqrt(1 + 4x^2)/2 + asinh(2x)/4.
  const double arc = std::sqrt(5.0) / 2 + std::asinh(2.0) / 4;
  struct Case {
    const char *name;
    float x[3], f[3];
    double s1, s2; // girth to the middle and to the last point
  } cases[] = {
      // Over its horizontal chord, y = x^2 is the parabola of the panel: exact arc lengths.
      {"parabola over its chord", {-1, 0, 1}, {1, 0, 1}, arc, 2 * arc},
      // Three collinear points: a very flat parabola, the chord length to rounding.
      {"straight panel", {0, 3, 6}, {0, 4, 8}, 5.0, 10.0},
      // Middle point at 10 % of the panel: chords.
      {"uneven spacing", {0, 1, 10}, {0, 1, 0}, std::sqrt(2.0), std::sqrt(2.0) + std::sqrt(82.0)},
      // The middle point projects onto the start of the chord (the contour folds back): the
      // parabola over the chord would divide by zero; the two chords are taken.
      {"fold-back panel",
       {0, 0.5f, 1},
       {0, -1, 0.5f},
       std::sqrt(1.25),
       std::sqrt(1.25) + std::sqrt(2.5)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    float s[3] = {2.0f, 0.0f, 0.0f}; // S(K-1) is taken as given
    DL(1, c.x, c.f, s);
    EXPECT_FLOAT_EQ(s[0], 2.0f);
    EXPECT_NEAR(s[1], 2.0 + c.s1, kSinglePrecision * 10 * (2.0 + c.s2));
    EXPECT_NEAR(s[2], 2.0 + c.s2, kSinglePrecision * 10 * (2.0 + c.s2));
  }
}

// Along a contour the coordinate that changes more over a panel is the abscissa, so vertical
// sides and flat bottoms are measured as well as slopes; the fold-back panel stays finite.
TEST(GirthTest, ContourGirth) {
  // Half a box (bottom 4, side 3), then a folding panel.
  const float yw[] = {0, 2, 4, 4, 4, 4.5f, 5};
  const float zw[] = {3, 3, 3, 1.5f, 0, -1, 0.5f};
  float s[7] = {};
  LENGTH(1e-4f, 0, 6, yw, zw, s);
  EXPECT_FLOAT_EQ(s[0], 0.0f);
  EXPECT_NEAR(s[2], 4.0, 1e-5);
  EXPECT_NEAR(s[4], 7.0, 1e-5);
  EXPECT_NEAR(s[6], 7.0 + std::sqrt(1.25) + std::sqrt(2.5), 1e-5);
  for (int i = 1; i <= 6; ++i)
    EXPECT_GT(s[i], s[i - 1]);
}

} // namespace
} // namespace korvan
