#include "hydro2d/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "hydro2d/differ.h"
#include "hydro2d/lewis.h"
#include "hydro2d/test_contours.h"
#include "numeric/constants.h"

namespace korvan {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
// Single-precision coordinates of a section some metres wide.
constexpr double kCoordinate = 2.0E-5;

// Waterline half breadth and keel depth of a mapping of the given order.
void ends(const MapVector &c, int order, double &half_breadth, double &keel) {
  test::mapped(c, order, kHalfPi, half_breadth, keel);
  double y;
  test::mapped(c, order, 0.0, y, keel);
}

TEST(Differ, FindsTheFootOfTheNormalAndTheDistance) {
  // Offsets a fixed distance off a mapped contour, along its normal: each is found at the
  // angle it was made from, and the RMS deviation is that distance.
  MapVector c;
  c.fill(0.0f);
  c(1) = 4.0f, c(2) = 1.0f, c(3) = 0.15f, c(4) = -0.08f, c(5) = 0.02f;
  struct Case {
    const char *name;
    int np;
    double offset; // along the outward normal (m)
  };
  const Case cases[] = {{"on the contour", 32, 0.0},
                        {"outside the contour", 32, 0.05},
                        {"inside the contour", 32, -0.05},
                        {"three points", 2, 0.05}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    ContourPoints Y, Z, angle, want;
    for (int i = 0; i <= k.np; ++i) {
      // Uneven angles, as equal girth spacing gives them.
      const double u = double(i) / k.np;
      const double th = kHalfPi * (k.np == 2 ? u : u + 0.08 * std::sin(2.0 * kHalfPi * u));
      double y, z, y1, z1, y2, z2;
      test::mapped(c, 3, th, y, z);
      test::mapped(c, 3, th - 1.0E-6, y1, z1);
      test::mapped(c, 3, th + 1.0E-6, y2, z2);
      const double len = std::hypot(y2 - y1, z2 - z1);
      // Outward normal: the tangent (keel to waterline) turned towards the water.
      Y(i) = static_cast<float>(y + k.offset * (-(z2 - z1)) / len);
      Z(i) = static_cast<float>(z + k.offset * (y2 - y1) / len);
      want(i) = static_cast<float>(th);
    }
    float rms = 0.0f;
    DIFFER(kPi, k.np, Y, Z, 3, c, angle, rms);
    EXPECT_NEAR(rms, std::fabs(k.offset), 2.0E-4);
    for (int i = 0; i <= k.np; ++i)
      EXPECT_NEAR(angle(i), want(i), 2.0E-3) << "point " << i;
  }
}

TEST(Mapping, LewisFormFitsExactly) {
  ContourPoints Y, Z, angle;
  test::equal_girth_contour(test::lewis_curve(4.0, 0.2, -0.1), Y, Z);
  const double r = std::hypot(Y(32), Z(0));
  for (int order : {2, 5, 10}) {
    SCOPED_TRACE(order);
    LewisVector lew = test::lewis_of(Y, Z);
    MapVector c;
    std::int32_t n = order;
    MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
    EXPECT_EQ(n, order);
    // Only the trapezoidal area of the 33 offsets separates the Lewis form from the section.
    EXPECT_LT(lew(5), 5.0E-4 * r);
    EXPECT_LT(c(13), 2.0E-4 * r);
    EXPECT_NEAR(c(1), 4.0, 1.0E-3);
    EXPECT_NEAR(c(3), 0.2, 1.0E-3);
    EXPECT_NEAR(c(4), -0.1, 1.0E-3);
    for (int k = 5; k <= 12; ++k)
      EXPECT_NEAR(c(k), 0.0, 5.0E-4) << "position " << k;
  }
}

TEST(Mapping, RectangleOrderTenKeepsBreadthAndDraught) {
  ContourPoints Y, Z, angle;
  test::equal_girth_contour(test::rectangle_curve(5.0, 5.0), Y, Z); // B/T = 2
  LewisVector lew = test::lewis_of(Y, Z);
  MapVector c;
  std::int32_t n = 10;
  MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
  ASSERT_EQ(n, 10);
  double hb, keel;
  ends(c, 10, hb, keel);
  EXPECT_NEAR(hb, 5.0, kCoordinate * 5.0);
  EXPECT_NEAR(keel, 5.0, kCoordinate * 5.0);
  // The corner is rounded off: a few thousandths of the breadth, a tenth of the Lewis misfit.
  EXPECT_LT(c(13), 0.003 * 10.0);
  EXPECT_LT(c(13), 0.2 * lew(5));
  EXPECT_GT(lew(5), 0.05);
}

// Side of a section whose half breadth swings in and out with depth: a bottom of half breadth
// w at depth 5 m, then a side of half breadth w + amp |sin(waves pi q)|, q = 0 (bottom) .. 1
// (waterline). The higher the swing, the fewer orders the mapping can follow.
test::Curve swinging_side(double amp, int waves, double w) {
  return [=](double u, double &y, double &z) {
    const double s = u * (w + 5.0);
    if (s < w) {
      y = s, z = 5.0;
    } else {
      y = w + amp * std::fabs(std::sin(waves * 2.0 * kHalfPi * (s - w) / 5.0));
      z = 5.0 - (s - w);
    }
  };
}

// Sections the fit of the requested order cannot follow, and where the fall-back lands.
TEST(Mapping, FallBackOverTheOrders) {
  auto tee = [](double w, double stem) -> test::Curve {
    return [=](double u, double &y, double &z) {
      const double s = u * (stem + w + 1.0);
      if (s < stem) {
        y = 0.05, z = 5.0 - s;
      } else if (s < stem + w) {
        y = 0.05 + (s - stem), z = 5.0 - stem;
      } else {
        y = 0.05 + w, z = 5.0 - stem - (s - stem - w);
      }
    };
  };
  struct Case {
    const char *name;
    test::Curve curve;
    int requested, fitted;
  };
  const Case cases[] = {
      {"one swing: order 2 fails, 3 is tried first and works", swinging_side(2.0, 1, 0.5), 2, 3},
      {"three swings: 3 to 6 fail, 7 works", swinging_side(1.0, 3, 2.0), 3, 7},
      {"keel plate under a stem: 10 fails, 9 works", tee(2.0, 2.0), 10, 9},
      {"two swings: 8, 9, 10 fail, then 7 works", swinging_side(2.0, 2, 0.5), 8, 7},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    ContourPoints Y, Z, angle;
    test::equal_girth_contour(k.curve, Y, Z);
    LewisVector lew = test::lewis_of(Y, Z);
    MapVector c;
    std::int32_t n = k.requested;
    MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
    EXPECT_EQ(n, k.fitted);
    for (int p = n + 3; p <= 12; ++p)
      EXPECT_EQ(c(p), 0.0f) << "position " << p;
    double hb, keel;
    ends(c, n, hb, keel);
    EXPECT_NEAR(hb, Y(32), kCoordinate * 5.0);
    EXPECT_NEAR(keel, Z(0), kCoordinate * 5.0);
  }
}

TEST(Mapping, NoOrderFitsGivesTheLewisForm) {
  ContourPoints Y, Z, angle;
  test::equal_girth_contour(swinging_side(3.0, 3, 2.0), Y, Z);
  LewisVector lew = test::lewis_of(Y, Z);
  MapVector c;
  std::int32_t n = 10;
  MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
  EXPECT_EQ(n, 2);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(c(k), lew(k));
  EXPECT_EQ(c(13), lew(5));
}

// The best fit of order n of the offsets with the waterline half breadth and the keel depth
// held, found independently of MAPPING: each offset point takes the nearest point of the
// mapped contour (a fine search over the angle, then golden-section refinement), the
// coefficients are the least-squares solution with the two conditions eliminated
// (c(n-1) and c(n) expressed by the others), and the two steps alternate until the sum of
// squares stands still. Returns the RMS distance over the NP + 1 points.
double constrained_optimum(const ContourPoints &Y, const ContourPoints &Z, int n) {
  const int np = 32;
  auto basis = [](int k, double th, double &bx, double &bz) {
    const double sg = k % 2 == 0 ? 1.0 : -1.0;
    bx = -sg * std::sin((2.0 * k - 1.0) * th);
    bz = sg * std::cos((2.0 * k - 1.0) * th);
  };
  std::vector<double> c(n + 1, 0.0);
  // Start: a semi-ellipse of the section's breadth and draught.
  c[0] = 0.5 * (Y(np) + Z(0));
  c[1] = 0.5 * (Y(np) - Z(0));
  std::vector<double> th(np + 1, 0.0);
  auto point = [&](double t, double &x, double &z) {
    x = z = 0.0;
    for (int k = 0; k <= n; ++k) {
      double bx, bz;
      basis(k, t, bx, bz);
      x += c[k] * bx;
      z += c[k] * bz;
    }
  };
  auto dist2 = [&](int i, double t) {
    double x, z;
    point(t, x, z);
    return (Y(i) - x) * (Y(i) - x) + (Z(i) - z) * (Z(i) - z);
  };
  double sum = 0.0;
  for (int iter = 0; iter < 2000; ++iter) {
    th[0] = 0.0;
    th[np] = kHalfPi;
    for (int i = 1; i < np; ++i) {
      // A fine search over the whole quarter circle first; later the nearest point moves
      // little from one step to the next.
      double a = 0.0, b = kHalfPi;
      if (iter == 0) {
        const int m = 2000;
        int best = 0;
        for (int k = 1; k <= m; ++k)
          if (dist2(i, kHalfPi * k / m) < dist2(i, kHalfPi * best / m))
            best = k;
        a = kHalfPi * std::max(best - 1, 0) / m;
        b = kHalfPi * std::min(best + 1, m) / m;
      } else {
        a = std::max(th[i] - 0.02, 0.0);
        b = std::min(th[i] + 0.02, kHalfPi);
      }
      const double g = 0.5 * (std::sqrt(5.0) - 1.0);
      for (int k = 0; k < 50; ++k) {
        const double t1 = b - g * (b - a), t2 = a + g * (b - a);
        if (dist2(i, t1) < dist2(i, t2))
          b = t2;
        else
          a = t1;
      }
      th[i] = 0.5 * (a + b);
    }
    // c(n) and c(n-1): one of even, one of odd index. With E, O the sums of the even and odd
    // coefficients, E + O = Y(np) and E - O = Z(0).
    const int ke = n % 2 == 0 ? n : n - 1, ko = n % 2 == 0 ? n - 1 : n;
    const double E = 0.5 * (Y(np) + Z(0)), O = 0.5 * (Y(np) - Z(0));
    const int nf = n - 1; // free unknowns c(0..n-2)
    std::vector<long double> a(nf * nf, 0.0L), r(nf, 0.0L);
    for (int i = 0; i <= np; ++i) {
      double bxe, bze, bxo, bzo;
      basis(ke, th[i], bxe, bze);
      basis(ko, th[i], bxo, bzo);
      // residual part without the free unknowns
      const double rx = Y(i) - E * bxe - O * bxo, rz = Z(i) - E * bze - O * bzo;
      std::vector<double> gx(nf), gz(nf);
      for (int k = 0; k < nf; ++k) {
        double bx, bz;
        basis(k, th[i], bx, bz);
        gx[k] = bx - (k % 2 == 0 ? bxe : bxo);
        gz[k] = bz - (k % 2 == 0 ? bze : bzo);
      }
      for (int k = 0; k < nf; ++k) {
        for (int l = 0; l < nf; ++l)
          a[k * nf + l] += gx[k] * gx[l] + gz[k] * gz[l];
        r[k] += gx[k] * rx + gz[k] * rz;
      }
    }
    // Cholesky of the normal equations.
    for (int k = 0; k < nf; ++k) {
      for (int l = 0; l < k; ++l)
        a[k * nf + k] -= a[k * nf + l] * a[k * nf + l];
      a[k * nf + k] = std::sqrt(a[k * nf + k]);
      for (int m = k + 1; m < nf; ++m) {
        for (int l = 0; l < k; ++l)
          a[m * nf + k] -= a[m * nf + l] * a[k * nf + l];
        a[m * nf + k] /= a[k * nf + k];
      }
    }
    std::vector<long double> x(nf);
    for (int k = 0; k < nf; ++k) {
      long double v = r[k];
      for (int l = 0; l < k; ++l)
        v -= a[k * nf + l] * x[l];
      x[k] = v / a[k * nf + k];
    }
    for (int k = nf - 1; k >= 0; --k) {
      long double v = x[k];
      for (int l = k + 1; l < nf; ++l)
        v -= a[l * nf + k] * x[l];
      x[k] = v / a[k * nf + k];
    }
    double even = 0.0, odd = 0.0;
    for (int k = 0; k < nf; ++k) {
      c[k] = static_cast<double>(x[k]);
      (k % 2 == 0 ? even : odd) += c[k];
    }
    c[ke] = E - even;
    c[ko] = O - odd;
    double s = 0.0;
    for (int i = 0; i <= np; ++i)
      s += dist2(i, th[i]);
    if (iter > 0 && std::fabs(sum - s) <= 1.0E-8 * s)
      break;
    sum = s;
  }
  return std::sqrt(sum / (np + 1));
}

TEST(Mapping, ReachesTheConstrainedOptimum) {
  // Sharp corners and a V: the fit must go on until the deviation stops falling, not stop at
  // the first small change, and it must keep the breadth and the draught exactly.
  auto triangle = [](double b, double t) -> test::Curve {
    return [=](double u, double &y, double &z) {
      y = u * b;
      z = t * (1.0 - u);
    };
  };
  struct Case {
    const char *name;
    test::Curve curve;
  };
  const Case cases[] = {{"rectangle B/T = 2, 20 m broad", test::rectangle_curve(10.0, 10.0)},
                        {"rectangle B/T = 4, 20 m broad", test::rectangle_curve(10.0, 5.0)},
                        {"triangle B/T = 2, 10 m broad", triangle(5.0, 5.0)}};
  // What the converged fit may be above the optimum: the feet of the normals that MAPPING
  // measures to are not quite the nearest points, and it stops on a small gain.
  constexpr double kConverged = 0.05;
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    ContourPoints Y, Z, angle;
    test::equal_girth_contour(k.curve, Y, Z);
    LewisVector lew = test::lewis_of(Y, Z);
    MapVector c;
    std::int32_t n = 10;
    MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
    ASSERT_EQ(n, 10);
    const double optimum = constrained_optimum(Y, Z, 10);
    EXPECT_LT(c(13), (1.0 + kConverged) * optimum);
    EXPECT_GT(c(13), (1.0 - kConverged) * optimum);
    double hb, keel;
    ends(c, 10, hb, keel);
    EXPECT_NEAR(hb, Y(32), kCoordinate * 10.0);
    EXPECT_NEAR(keel, Z(0), kCoordinate * 10.0);
  }
}

TEST(Mapping, OrdersOutsideTheRangeKeepTheLewisForm) {
  ContourPoints Y, Z, angle;
  test::equal_girth_contour(test::rectangle_curve(6.0, 3.0), Y, Z);
  for (int code : {-1, 0, 1, 11, 12}) {
    SCOPED_TRACE(code);
    LewisVector lew = test::lewis_of(Y, Z);
    MapVector c;
    c.fill(7.0f);
    std::int32_t n = code;
    MAPPING(kPi, lew, 32, Y, Z, angle, n, c);
    EXPECT_EQ(n, code);
    EXPECT_GT(lew(5), 0.0f);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(c(k), lew(k));
    for (int k = 5; k <= 12; ++k)
      EXPECT_EQ(c(k), 0.0f);
    EXPECT_EQ(c(13), lew(5));
  }
}

} // namespace
} // namespace korvan
