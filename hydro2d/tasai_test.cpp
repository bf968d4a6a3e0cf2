#include "hydro2d/tasai.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hydro2d/lewis.h"
#include "hydro2d/mapping.h"
#include "hydro2d/test_contours.h"
#include "hydro2d/test_ursell.h"
#include "hydro2d/test_wallpanels.h"
#include "numeric/constants.h"
#include "textio/stop.h"

namespace korvan {
namespace {

using test::lewis_vector;

// Ursell's exact values are given to three figures; the multipole series with ten terms and
// the Simpson rule over the half contour reproduce them far closer than this.
constexpr double kUrsellTable = 0.02;
constexpr double kUrsellDampingAbsolute = 0.005;
// Two descriptions of one section (different contour points, integration and fit).
constexpr double kSameSection = 0.01;
// Heave added mass of a semicircle at KR = 12 is still a few per cent short of m0.
constexpr double kHeaveAtKR12 = 0.05;
// Single-precision evaluation of a closed form.
constexpr double kSinglePrecision = 1.0E-5;
// The rigid-wall limit against a computed frequency with nu B/2 below 2.0E-4.
constexpr double kNearZeroFrequency = 0.01;
// A circle moves no water in roll: what is left is the rounding of the contour to a circle.
constexpr double kCircleRoll = 1.0E-6;
// Sway-derived and roll-derived coupling come from different integrals of different fits.
constexpr double kReciprocity = 0.01;
// b24^2 = b22 b44 with each damping carrying the fit error of its own mode.
constexpr double kOneWavePattern = 0.02;

// Lewis form of a section of breadth b, draught t and area coefficient sigma.
MapVector lewis_section(float b, float t, float sigma) {
  float sig = 0.0f;
  std::int32_t lewcas = 0;
  LewisVector v;
  LEWIS(static_cast<float>(kPiD), b, t, sigma * b * t, lewcas, sig, v);
  return lewis_vector(v(1), v(3), v(4));
}

ModeFlags modes(int surge, int sway, int heave, int roll) {
  ModeFlags k;
  k(1) = surge, k(2) = sway, k(3) = heave, k(4) = roll;
  return k;
}

// Frequencies with KR = omega^2 R/g running from kr0 to kr1 (column 0 is zero).
FArray<float, 0, 21> frequencies_for(double r, double kr0, double kr1) {
  FArray<float, 0, 21> f;
  f(0) = 0.0f;
  for (int i = 1; i <= 21; ++i)
    f(i) = static_cast<float>(std::sqrt((kr0 + (kr1 - kr0) * (i - 1) / 20.0) * kGravityD / r));
  return f;
}

TasaiResult run(std::int32_t npar, const MapVector &c, const FArray<float, 0, 21> &f,
                const ModeFlags &k, std::int32_t mser = 10, std::int32_t nfrpot = 21) {
  TasaiResult pw;
  pw.fill(0.0f);
  EXPECT_TRUE(TASAI(npar, c, mser, nfrpot, f, k, pw).ok());
  return pw;
}

TEST(Tasai, SemicircleHeaveAgreesWithUrsell) {
  // Ursell (1949), "On the heaving motion of a circular cylinder on the surface of a fluid",
  // exact solution, as tabulated for a semicircle of radius R with m0 = rho pi R^2/2;
  // confirmed independently by a panel method.
  struct Row {
    double kr, mass, damping; // a33/m0, b33/(m0 omega)
  };
  const Row rows[] = {{0.10, 1.410, 1.735}, {0.24, 0.897, 1.269}, {0.55, 0.627, 0.751},
                      {0.80, 0.596, 0.521}, {1.00, 0.605, 0.396}, {1.55, 0.672, 0.200},
                      {2.20, 0.748, 0.098}};
  const double r = 2.0;
  const double m0 = kPiD * r * r / 2.0;
  FArray<float, 0, 21> f = frequencies_for(r, 0.1, 3.0);
  for (int i = 0; i < 7; ++i)
    f(i + 1) = static_cast<float>(std::sqrt(rows[i].kr * kGravityD / r));
  const TasaiResult pw = run(2, lewis_vector(r, 0.0, 0.0), f, modes(0, 1, 1, 1));
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(rows[i].kr);
    const double omega = f(i + 1);
    EXPECT_NEAR(pw(2, i + 1) / m0, rows[i].mass, kUrsellTable * rows[i].mass);
    EXPECT_NEAR(pw(6, i + 1) / (m0 * omega), rows[i].damping,
                std::max(kUrsellTable * rows[i].damping, kUrsellDampingAbsolute));
  }
}

TEST(Tasai, SemicircleLimits) {
  const double r = 1.5;
  const double m0 = kPiD * r * r / 2.0;
  FArray<float, 0, 21> f = frequencies_for(r, 0.05, 12.0);
  f(1) = 0.0099f;
  const TasaiResult pw = run(2, lewis_vector(r, 0.0, 0.0), f, modes(0, 1, 1, 1));
  // Zero frequency: the double body; sway added mass (pi/2) T^2 = m0, no damping.
  EXPECT_NEAR(pw(1, 0), m0, kSinglePrecision * m0);
  EXPECT_NEAR(pw(1, 1), m0, 0.5 * kNearZeroFrequency * m0);
  for (int k = 5; k <= 8; ++k)
    EXPECT_EQ(pw(k, 0), 0.0f);
  // A circle turning about its centre moves no water.
  for (int i = 0; i <= 21; ++i) {
    EXPECT_NEAR(pw(3, i), 0.0, kCircleRoll * m0 * r * r) << i;
    EXPECT_NEAR(pw(7, i), 0.0, kCircleRoll * m0 * r * r * f(i)) << i;
    EXPECT_NEAR(pw(4, i), 0.0, 10.0 * kCircleRoll * m0 * r) << i;
    EXPECT_NEAR(pw(8, i), 0.0, 10.0 * kCircleRoll * m0 * r * f(i)) << i;
  }
  // High frequency: heave added mass rises towards m0 (the free surface acts as a node).
  EXPECT_GT(pw(2, 21), (1.0 - kHeaveAtKR12) * m0);
  EXPECT_LT(pw(2, 21), m0);
  for (int i = 15; i <= 21; ++i)
    EXPECT_GT(pw(2, i), pw(2, i - 1)) << i;
}

// Sections of ship-like and odd proportions used below.
struct Form {
  const char *name;
  float b, t, sigma;
};
const Form kForms[] = {{"ship section B/T 2.5", 10.0f, 4.0f, 0.92f},
                       {"deep V section B/T 0.8", 4.0f, 5.0f, 0.62f},
                       {"wide flat section B/T 4.5", 18.0f, 4.0f, 0.97f}};

TEST(Tasai, LowFrequencyTendsToTheRigidWallClosedForms) {
  // At omega -> 0 the free surface acts as a rigid wall: sway, roll and coupling approach the
  // double-body values of the Lewis form (column 0), which come from closed forms.
  for (const auto &form : kForms) {
    SCOPED_TRACE(form.name);
    const MapVector c = lewis_section(form.b, form.t, form.sigma);
    FArray<float, 0, 21> f = frequencies_for(form.b / 2.0, 0.05, 2.0);
    f(1) = 0.02f;
    const TasaiResult pw = run(2, c, f, modes(0, 1, 1, 1));
    for (int k : {1, 3, 4}) {
      EXPECT_NEAR(pw(k, 1), pw(k, 0), kNearZeroFrequency * std::fabs(pw(k, 0))) << "position " << k;
      EXPECT_EQ(pw(k + 4, 0), 0.0f);
    }
    EXPECT_GT(pw(3, 0), 0.0f);
  }
}

TEST(Tasai, CouplingIsReciprocalAndDampingIsOneWavePattern) {
  // The coupling from the sway solution (roll moment of sway) and from the roll solution
  // (sway force of roll) are independent integrals that must agree; and sway and roll radiate
  // the same antisymmetric wave, so b24^2 = b22 b44.
  for (const auto &form : kForms) {
    SCOPED_TRACE(form.name);
    const MapVector c = lewis_section(form.b, form.t, form.sigma);
    const FArray<float, 0, 21> f = frequencies_for(form.b / 2.0, 0.02, 2.5);
    const TasaiResult sway = run(2, c, f, modes(0, 1, 0, 0));
    const TasaiResult roll = run(2, c, f, modes(0, 0, 0, 1));
    const TasaiResult both = run(2, c, f, modes(0, 1, 0, 1));
    double scale_mass = 0.0, scale_damping = 0.0;
    for (int i = 1; i <= 21; ++i) {
      scale_mass = std::max(scale_mass, std::fabs(double(sway(4, i))));
      scale_damping = std::max(scale_damping, std::fabs(double(sway(8, i))));
    }
    for (int i = 1; i <= 21; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(sway(4, i), roll(4, i), kReciprocity * scale_mass);
      EXPECT_NEAR(sway(8, i), roll(8, i), kReciprocity * scale_damping);
      EXPECT_NEAR(both(4, i), 0.5 * (sway(4, i) + roll(4, i)), kSinglePrecision * scale_mass);
      const double b22 = both(5, i), b44 = both(7, i), b24 = both(8, i);
      EXPECT_NEAR(b24 * b24, b22 * b44,
                  kOneWavePattern * b22 * b44 + 1.0E-4 * scale_damping * scale_damping);
    }
  }
}

TEST(Tasai, SemicircleDampingAgreesWithUrsellSeriesUpToShortWaves) {
  // Heave and sway damping of a semicircle against Ursell's series solved independently
  // (test_ursell.h: 40 multipoles, the normal velocity at 240 points, the damping from the
  // radiated wave), from long waves to K R = 10, where the series asked for no longer
  // suffices and the method lengthens it.
  constexpr double kUrsellSeries = 0.01;
  const double r = 5.0;
  const FArray<float, 0, 21> f = frequencies_for(r, 0.1, 10.0);
  const TasaiResult pw = run(2, lewis_vector(r, 0.0, 0.0), f, modes(0, 1, 1, 1));
  for (int i = 1; i <= 21; ++i) {
    const double omega = f(i), kr = omega * omega * r / kGravityD;
    SCOPED_TRACE(kr);
    const double heave = test::ursell_semicircle(3, kr).damping * omega * r * r;
    const double sway = test::ursell_semicircle(2, kr).damping * omega * r * r;
    EXPECT_NEAR(pw(6, i), heave, kUrsellSeries * heave);
    EXPECT_NEAR(pw(5, i), sway, kUrsellSeries * sway);
  }
}

// Mapped sections of every kind: the Lewis forms above and close fits of sharp-cornered
// offsets.
struct MappedSection {
  std::string name;
  std::int32_t npar;
  MapVector c;
  double half_breadth;
};
std::vector<MappedSection> mapped_sections() {
  std::vector<MappedSection> all;
  for (const auto &form : kForms)
    all.push_back({form.name, 2, lewis_section(form.b, form.t, form.sigma), form.b / 2.0});
  struct Offsets {
    const char *name;
    test::Curve curve;
    double half_breadth;
  };
  const Offsets offsets[] = {{"close-fit rectangle B/T 2", test::rectangle_curve(5.0, 5.0), 5.0},
                             {"close-fit triangle B/T 2",
                              [](double u, double &y, double &z) {
                                y = 5.0 * u;
                                z = 5.0 * (1.0 - u);
                              },
                              5.0}};
  for (const auto &o : offsets) {
    ContourPoints Y, Z;
    test::equal_girth_contour(o.curve, Y, Z);
    std::int32_t order = 10;
    const MapVector c = test::close_fit(Y, Z, order);
    all.push_back({o.name, order, c, o.half_breadth});
  }
  return all;
}

TEST(Tasai, ShortWavesDampingIsNeverNegativeAndOneWavePattern) {
  // Up to K B/2 = 50 (a small section at speed in head seas): every damping stays positive,
  // the added masses stay finite, and sway and roll radiate one wave, b24^2 = b22 b44.
  constexpr double kOneWave = 0.005;
  for (const auto &sec : mapped_sections()) {
    SCOPED_TRACE(sec.name);
    const FArray<float, 0, 21> f = frequencies_for(sec.half_breadth, 0.05, 50.0);
    const TasaiResult pw = run(sec.npar, sec.c, f, modes(0, 1, 1, 1));
    for (int i = 1; i <= 21; ++i) {
      SCOPED_TRACE(i);
      for (int k : {5, 6, 7})
        EXPECT_GE(pw(k, i), 0.0f) << "position " << k;
      for (int k = 1; k <= 8; ++k)
        EXPECT_TRUE(std::isfinite(pw(k, i))) << "position " << k;
      const double b22 = pw(5, i), b44 = pw(7, i), b24 = pw(8, i);
      EXPECT_NEAR(b24 * b24, b22 * b44, kOneWave * b22 * b44);
    }
  }
}

TEST(Tasai, LongerSeriesForShortWavesTakesOverContinuously) {
  // Just below and just above K R = 2 (R the largest distance of the contour from the
  // waterline centre), where the series of short waves and the damping from the radiated
  // waves take over, the two descriptions of the section agree.
  constexpr double kAtTheSwitch = 0.003;
  for (const auto &sec : mapped_sections()) {
    SCOPED_TRACE(sec.name);
    FArray<float, 0, 21> f = frequencies_for(sec.half_breadth, 0.5, 3.0);
    double radius = 0.0;
    for (int i = 0; i <= 1000; ++i) {
      double y, z;
      test::mapped(sec.c, sec.npar, kPiD / 2.0 * i / 1000.0, y, z);
      radius = std::max(radius, std::hypot(y, z));
    }
    f(10) = static_cast<float>(std::sqrt(2.0 * (1.0 - 1.0E-3) * kGravityD / radius));
    f(11) = static_cast<float>(std::sqrt(2.0 * (1.0 + 1.0E-3) * kGravityD / radius));
    const TasaiResult pw = run(sec.npar, sec.c, f, modes(0, 1, 1, 1));
    // Scales of the modes: sway and heave in R^2, roll in R^4, coupling in R^3.
    const double omega = f(10), r = radius;
    const double mass_scale[5] = {0, r * r, r * r, r * r * r * r, r * r * r};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(pw(k, 11), pw(k, 10), kAtTheSwitch * mass_scale[k]) << "position " << k;
      EXPECT_NEAR(pw(k + 4, 11), pw(k + 4, 10), kAtTheSwitch * mass_scale[k] * omega)
          << "position " << k + 4;
    }
  }
}

TEST(Tasai, CloseFitSectionsInLongWavesAgreeWithAPanelMethod) {
  // In long waves the free surface is a rigid wall: the added masses of a sharp-cornered
  // section against a panel method on the exact contour (test_wallpanels.h, 100 and 200
  // panels a side, extrapolated in the panel count). What separates them is the mapping of
  // order 10, which rounds the corners.
  constexpr double kConvergedMap = 0.03;
  struct Case {
    const char *name;
    test::Curve curve;
  };
  const Case cases[] = {{"rectangle B/T 2", test::rectangle_curve(5.0, 5.0)},
                        {"triangle B/T 2", [](double u, double &y, double &z) {
                           y = 5.0 * u;
                           z = 5.0 * (1.0 - u);
                         }}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    ContourPoints Y, Z;
    test::equal_girth_contour(k.curve, Y, Z);
    std::int32_t order = 10;
    const MapVector c = test::close_fit(Y, Z, order);
    ASSERT_EQ(order, 10);
    FArray<float, 0, 21> f = frequencies_for(5.0, 0.001, 0.1);
    f(0) = 0.01f; // K B/2 = 5.1E-5, computed
    const TasaiResult pw = run(10, c, f, modes(0, 1, 0, 1));
    const test::WallAddedMass coarse = test::wall_added_mass(k.curve, 100);
    const test::WallAddedMass fine = test::wall_added_mass(k.curve, 200);
    const double sway = 2.0 * fine.sway - coarse.sway, roll = 2.0 * fine.roll - coarse.roll,
                 coupling = 2.0 * fine.coupling - coarse.coupling;
    EXPECT_NEAR(pw(1, 0), sway, kConvergedMap * sway);
    EXPECT_NEAR(pw(3, 0), roll, kConvergedMap * roll);
    EXPECT_NEAR(std::fabs(pw(4, 0)), std::fabs(coupling), kConvergedMap * std::fabs(coupling));
  }
}

TEST(Tasai, SameSectionAsLewisAndAsCloseFit) {
  const Form &form = kForms[0];
  const MapVector lewis = lewis_section(form.b, form.t, form.sigma);
  const FArray<float, 0, 21> f = frequencies_for(form.b / 2.0, 0.02, 2.5);
  const TasaiResult ref = run(2, lewis, f, modes(0, 1, 1, 1));

  // The Lewis coefficients given as a close-fit of order 4 (A(5) = A(7) = 0), and the
  // close-fit of order 6 fitted to the 33 offsets of the Lewis form.
  ContourPoints Y, Z, angle;
  test::equal_girth_contour(test::lewis_curve(lewis(1), lewis(3), lewis(4)), Y, Z);
  LewisVector lew;
  for (int k = 1; k <= 4; ++k)
    lew(k) = lewis(k);
  MapVector fitted;
  std::int32_t order = 6;
  MAPPING(static_cast<float>(kPiD), lew, 32, Y, Z, angle, order, fitted);
  ASSERT_EQ(order, 6);
  struct Case {
    const char *name;
    std::int32_t npar;
    MapVector c;
  };
  const Case cases[] = {{"Lewis coefficients as order 4", 4, lewis},
                        {"close-fit of the Lewis offsets", 6, fitted}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    const TasaiResult pw = run(k.npar, k.c, f, modes(0, 1, 1, 1));
    for (int pos = 1; pos <= 8; ++pos) {
      double scale = 0.0;
      for (int i = 1; i <= 21; ++i)
        scale = std::max(scale, std::fabs(double(ref(pos, i))));
      for (int i = 1; i <= 21; ++i)
        EXPECT_NEAR(pw(pos, i), ref(pos, i), kSameSection * scale)
            << "position " << pos << " frequency " << i;
    }
  }
}

TEST(Tasai, ResultConventions) {
  const MapVector c = lewis_section(10.0f, 4.0f, 0.92f);
  FArray<float, 0, 21> f = frequencies_for(5.0, 0.02, 2.5);
  const float sentinel = 123.0f;

  // Only the requested positions are written.
  TasaiResult heave;
  heave.fill(sentinel);
  EXPECT_TRUE(TASAI(2, c, 10, 21, f, modes(0, 0, 1, 0), heave).ok());
  for (int i = 0; i <= 21; ++i)
    for (int k : {1, 3, 4, 5, 7, 8})
      EXPECT_EQ(heave(k, i), sentinel);

  // The ship-profile call gives the sway solution in positions 1 and 5, nothing of heave
  // and roll.
  TasaiResult surge;
  surge.fill(sentinel);
  EXPECT_TRUE(TASAI(2, c, 10, 21, f, modes(1, 0, 0, 0), surge).ok());
  const TasaiResult sway = run(2, c, f, modes(0, 1, 0, 0));
  for (int i = 0; i <= 21; ++i) {
    EXPECT_EQ(surge(1, i), sway(1, i));
    EXPECT_EQ(surge(5, i), sway(5, i));
    for (int k : {2, 3, 6, 7})
      EXPECT_EQ(surge(k, i), sentinel);
  }

  // Heave at zero frequency, and every close-fit value there, is the parabola through the
  // columns 1..3 extrapolated to zero.
  auto parabola_at_zero = [&](const TasaiResult &pw, int k) {
    const double x1 = f(1), x2 = f(2), x3 = f(3);
    return pw(k, 1) * x2 * x3 / ((x1 - x2) * (x1 - x3)) +
           pw(k, 2) * x1 * x3 / ((x2 - x1) * (x2 - x3)) +
           pw(k, 3) * x1 * x2 / ((x3 - x1) * (x3 - x2));
  };
  const TasaiResult lewis_all = run(2, c, f, modes(0, 1, 1, 1));
  EXPECT_NEAR(lewis_all(2, 0), parabola_at_zero(lewis_all, 2), 1.0E-4 * lewis_all(2, 0));
  const TasaiResult close_fit = run(3, c, f, modes(0, 1, 1, 1));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(close_fit(k, 0), parabola_at_zero(close_fit, k),
                1.0E-4 * std::fabs(close_fit(k, 1)))
        << k;
    EXPECT_EQ(close_fit(k + 4, 0), 0.0f);
  }

  // A first frequency of exactly 0.0099 rad/s is computed like any other.
  FArray<float, 0, 21> g = f;
  g(0) = 0.0099f;
  f(1) = 0.0099f;
  const TasaiResult at_threshold = run(2, c, g, modes(0, 1, 1, 1));
  const TasaiResult shifted = run(2, c, f, modes(0, 1, 1, 1));
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(at_threshold(k, 0), shifted(k, 1)) << k;
  EXPECT_GT(at_threshold(6, 0), 0.0f);
}

TEST(Tasai, FrequencyWhereTheSourceCannotBeEvaluatedKeepsThePreviousValues) {
  // nu r = 80 at the waterline of a semicircle of 10 m: the source series does not converge.
  const double r = 10.0;
  const float too_high = static_cast<float>(std::sqrt(80.0 * kGravityD / r));
  FArray<float, 0, 21> f = frequencies_for(r, 0.05, 2.0);
  f(1) = too_high; // the first frequency computed: nothing held yet
  f(21) = too_high;
  const TasaiResult pw = run(2, lewis_vector(r, 0.0, 0.0), f, modes(0, 1, 1, 1));
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(pw(k, 1), 0.0f) << k;
    EXPECT_EQ(pw(k, 21), pw(k, 20)) << k;
  }
  EXPECT_GT(pw(2, 20), 0.0f);
}

TEST(Tasai, WorkTablesCarryNothingFromOneSectionToTheNext) {
  // One set of work tables handed from section to section, in short waves where the longer
  // series and the matrices assembled at each frequency are used, gives every section exactly
  // what it gets on its own; and roll alone what it gets together with sway, whose assembled
  // multipole rows it otherwise takes over.
  const auto sections = mapped_sections();
  struct Case {
    const char *name;
    ModeFlags first, second; // modes of the section before and of the section compared
  };
  const Case cases[] = {
      {"all modes after all modes", modes(0, 1, 1, 1), modes(0, 1, 1, 1)},
      {"roll alone after all modes", modes(0, 1, 1, 1), modes(0, 0, 0, 1)},
      {"sway and roll after heave", modes(0, 0, 1, 0), modes(0, 1, 0, 1)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TasaiWork work;
    for (std::size_t n = 0; n < sections.size(); ++n) {
      const auto &before = sections[(n + 1) % sections.size()], &sec = sections[n];
      SCOPED_TRACE(sec.name);
      TasaiResult pw_before, shared;
      EXPECT_TRUE(TASAI(before.npar, before.c, 10, 21,
                        frequencies_for(before.half_breadth, 0.05, 50.0), c.first, pw_before, &work)
                      .ok());
      const FArray<float, 0, 21> f = frequencies_for(sec.half_breadth, 0.05, 50.0);
      shared.fill(0.0f);
      ASSERT_TRUE(TASAI(sec.npar, sec.c, 10, 21, f, c.second, shared, &work).ok());
      TasaiResult alone;
      alone.fill(0.0f);
      ASSERT_TRUE(TASAI(sec.npar, sec.c, 10, 21, f, c.second, alone).ok());
      const TasaiResult all = run(sec.npar, sec.c, f, modes(0, 1, 1, 1));
      for (int i = 0; i <= 21; ++i)
        for (int k = 1; k <= 8; ++k) {
          EXPECT_EQ(shared(k, i), alone(k, i)) << "position " << k << " frequency " << i;
          // Roll (3, 7) does not depend on what else is solved with it.
          if ((k == 3 || k == 7) && c.second(4) == 1) {
            EXPECT_EQ(alone(k, i), all(k, i)) << "position " << k << " frequency " << i;
          }
        }
    }
  }
}

TEST(Tasai, EachFrequencyIsWhatItIsOnItsOwn) {
  // In short waves the series grows from frequency to frequency; lengths that fall on the same
  // contour points build on the multipoles made for the frequency before. Each frequency, in
  // rising or falling order, must give exactly what it gives as the only frequency of a call.
  struct Case {
    const char *name;
    bool falling; // frequencies from the highest down
  };
  const Case cases[] = {{"rising frequencies", false}, {"falling frequencies", true}};
  for (const auto &sec : mapped_sections()) {
    SCOPED_TRACE(sec.name);
    // K R from 1.5 to 9: the series runs from the length asked for up to 37 terms.
    const FArray<float, 0, 21> rising = frequencies_for(sec.half_breadth, 1.5, 9.0);
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name);
      FArray<float, 0, 21> f;
      for (int i = 0; i <= 20; ++i)
        f(i) = rising(c.falling ? 21 - i : i + 1);
      const TasaiResult all = run(sec.npar, sec.c, f, modes(0, 1, 1, 1), 10, 20);
      for (int i = 0; i <= 20; ++i) {
        FArray<float, 0, 21> one;
        one.fill(0.0f);
        one(0) = f(i);
        const TasaiResult alone = run(sec.npar, sec.c, one, modes(0, 1, 1, 1), 10, 0);
        for (int k = 1; k <= 8; ++k)
          EXPECT_EQ(all(k, i), alone(k, 0)) << "position " << k << " frequency " << f(i);
      }
    }
  }
}

TEST(Tasai, Failures) {
  const MapVector c = lewis_section(10.0f, 4.0f, 0.92f);
  const FArray<float, 0, 21> f = frequencies_for(5.0, 0.02, 2.5);
  struct Case {
    const char *name;
    ModeFlags k;
  };
  const Case cases[] = {{"surge with sway", modes(1, 1, 0, 0)},
                        {"surge with heave", modes(1, 0, 1, 0)},
                        {"surge with roll", modes(1, 0, 0, 1)},
                        {"nothing requested", modes(0, 0, 0, 0)}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    TasaiResult pw;
    const KernelStatus st = TASAI(2, c, 10, 21, f, k.k, pw);
    EXPECT_EQ(st.kernel, Kernel::TASAI);
    EXPECT_EQ(st.fault, KernelFault::mode_flags);
    EXPECT_EQ(kernel_message(st), "MODE-error in TASAI.");
  }

  // A flat plate lying on the water (A(1) = 1) cannot push water sideways: the sway basis of
  // the body motion vanishes and the least-squares system is singular at the first frequency
  // above zero.
  TasaiResult pw;
  const KernelStatus plate =
      TASAI(2, lewis_vector(2.0, 1.0, 0.0), 10, 21, f, modes(0, 1, 0, 0), pw);
  EXPECT_EQ(plate.fault, KernelFault::singular);
  EXPECT_EQ(plate.mode, 2);
  EXPECT_EQ(plate.frequency, f(1));

  // A section closing on the centre line at the waterline (1 + A(1) + A(3) = 0, as the
  // close fit of a section lying wholly below the surface can give) has no breadth to scale
  // the multipoles by: it is a singular system, not NaN coefficients.
  for (const std::int32_t npar : {2, 3}) {
    SCOPED_TRACE(npar);
    const KernelStatus st =
        TASAI(npar, lewis_vector(2.0, -0.75, -0.25), 10, 21, f, modes(0, 1, 1, 1), pw);
    EXPECT_EQ(st.fault, KernelFault::singular);
  }
}

} // namespace
} // namespace korvan
