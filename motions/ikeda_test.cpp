#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydro2d/lewis.h"
#include "motions/rolldamp.h"
#include "numeric/constants.h"

namespace korvan {
namespace {

constexpr float kRho = 1.025f;     // t/m3
constexpr float kVisc = 1.19e-6f;  // m2/s, sea water at 15 degrees
constexpr double kSingle = 1.0e-5; // relative error of single-precision stored results

// A prismatic ship of length L: every section the Lewis form of half breadth B/2, draught d and
// area coefficient sigma; equally spaced stations with the Simpson weights of the geometry.
IkedaHull prismatic(float L, float B, float d, float sigma, int ns = 20) {
  IkedaHull h;
  h.NS = ns;
  h.NH = 1;
  h.RLPP = L;
  h.RLA = 0.0f;
  h.DRAFT = d;
  h.BEAM = B;
  h.CBLOCK = sigma;
  h.CMID = sigma;
  h.RHO = kRho;
  h.VISC = kVisc;
  h.offset_tol = 1.0e-4f * std::max(B / 2, d);
  h.long_tol = 1.0e-5f * L;
  float b = B, t = d;
  std::int32_t lewcas = 0;
  float sig = 0.0f;
  LewisVector clew;
  LEWIS(kPi, b, t, sigma * B * d, lewcas, sig, clew);
  const float dx = L / static_cast<float>(ns);
  for (int s = 0; s <= ns; ++s) {
    h.YWL(s) = B / 2;
    h.TS(s) = d;
    h.SIGLEW(s) = sig;
    h.A1(s) = clew(3);
    h.A3(s) = clew(4);
    h.XSEC(s) = dx * static_cast<float>(s);
    h.WNODE(s) = dx / 3.0f * (s == 0 || s == ns ? 1.0f : (s % 2 == 1 ? 4.0f : 2.0f));
  }
  for (int p = 1; p <= ns / 2; ++p) {
    h.WPANEL(1, p) = dx / 3.0f;
    h.WPANEL(2, p) = 4.0f * dx / 3.0f;
    h.WPANEL(3, p) = dx / 3.0f;
  }
  // Girth of the Lewis form is close to B + 2 d for full sections; ends added.
  h.SWET = L * (B + 2.0f * d) + 2.0f * sigma * B * d;
  return h;
}

FArray<float, 1, 5> ikeda(const IkedaHull &h, float U, float w, float phi, float bw0 = 0.0f) {
  FArray<float, 0, 50> work;
  FArray<float, 1, 5> r;
  IKEDA(h, work, U, w, phi, bw0, r);
  return r;
}

// Kato's skin friction roll damping of a hull at zero speed, as quoted with its mean radius
// r_f by Himeno, "Prediction of ship roll damping - state of the art", Univ. of Michigan,
// Dept. of Naval Architecture and Marine Engineering, Report 239 (1981), eq. for B_F0:
// B_F0 = 0.787 rho S r_f^2 sqrt(w nu) [1 + 0.00814 (r_f^2 phia^2 w / nu)^0.386].
TEST(IkedaFriction, ZeroSpeedFrictionIsKatosFormula) {
  struct Case {
    float L, B, d, cb, og, w, phi;
  };
  const std::vector<Case> cases = {
      {100.0f, 16.0f, 6.0f, 0.95f, 1.0f, 0.5f, 0.1f},  // ship, G above the waterline
      {100.0f, 16.0f, 6.0f, 0.95f, -1.5f, 0.5f, 0.3f}, // G below the waterline
      {3.0f, 0.45f, 0.16f, 0.8f, 0.0f, 4.0f, 0.17f},   // a model, low Reynolds number
  };
  for (const Case &c : cases) {
    IkedaHull h = prismatic(c.L, c.B, c.d, c.cb);
    h.OG = c.og;
    const auto r = ikeda(h, 0.0f, c.w, c.phi);
    const double S = h.SWET;
    const double rf = ((0.887 + 0.145 * h.CBLOCK) * S / c.L + 2.0 * c.og) / kPiD;
    const double kato = 0.787 * kRho * S * rf * rf * std::sqrt(c.w * kVisc) *
                        (1.0 + 0.00814 * std::pow(rf * rf * c.phi * c.phi * c.w / kVisc, 0.386));
    // Kato's coefficients are given to three digits.
    EXPECT_NEAR(r(kIkedaFriction) / kato, 1.0, 2.0e-3) << "L " << c.L << " OG " << c.og;
  }
}

// Tamiya's forward speed correction of the friction part (Himeno 1981, after Tamiya and
// Komura): B_F = B_F0 (1 + 4.1 U / (w L)).
TEST(IkedaFriction, ForwardSpeedRaisesFrictionByTamiyasFactor) {
  const IkedaHull h = prismatic(120.0f, 18.0f, 7.0f, 0.9f);
  const float w = 0.45f, phi = 0.15f;
  const float f0 = ikeda(h, 0.0f, w, phi)(kIkedaFriction);
  for (float U : {2.0f, 5.0f, 10.0f})
    EXPECT_NEAR(ikeda(h, U, w, phi)(kIkedaFriction) / f0, 1.0 + 4.1 * U / (w * 120.0), kSingle);
}

// Lift coefficient kN = 2 pi d / L + kappa (4.1 B / L - 0.045), with Ikeda's kappa by midship
// coefficient: 0 up to 0.92, 0.1 from 0.92 to 0.97, 0.3 from 0.97 to 0.99 (Ikeda, Himeno and
// Tanaka, "Components of roll damping of ship at forward speed", J. Soc. Nav. Arch. Japan 143
// (1978), as tabulated by Himeno 1981). The smooth curve of kappa runs through the middle of
// each step and stays between the steps.
TEST(IkedaLift, LiftCoefficientFollowsIkedasKappaSteps) {
  struct Case {
    float cm, kappa, tolerance;
  };
  const std::vector<Case> cases = {
      {0.80f, 0.0f, 1.0e-6f}, {0.91f, 0.0f, 1.0e-6f}, {0.93f, 0.05f, 0.05f}, {0.945f, 0.1f, 0.01f},
      {0.96f, 0.2f, 0.1f},    {0.98f, 0.3f, 0.03f},   {0.99f, 0.3f, 0.03f},
  };
  const float L = 100.0f, B = 16.0f, d = 6.0f, U = 6.0f;
  for (const Case &c : cases) {
    IkedaHull h = prismatic(L, B, d, 0.9f);
    h.CMID = c.cm;
    h.OG = 0.0f; // roll about the waterline: the lift acts with its own lever arms only
    const double R4 = ikeda(h, U, 0.5f, 0.1f)(kIkedaLift);
    // B_L = (rho/2) S U kN l0 lR, S = L d, l0 = 0.3 d, lR = 0.5 d.
    const double kN = R4 / (kRho / 2.0 * L * d * U * 0.3 * d * 0.5 * d);
    const double kappa = (kN - 2.0 * kPiD * d / L) / (4.1 * B / L - 0.045);
    EXPECT_NEAR(kappa, c.kappa, c.tolerance) << "CM " << c.cm;
  }
}

TEST(IkedaLift, LinearInSpeedWithTheLeverArmsOfTheRollAxis) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.9f);
  h.OG = 0.0f;
  const float ref = ikeda(h, 4.0f, 0.5f, 0.1f)(kIkedaLift);
  EXPECT_EQ(ikeda(h, 0.0f, 0.5f, 0.1f)(kIkedaLift), 0.0f);
  EXPECT_NEAR(ikeda(h, 8.0f, 0.5f, 0.1f)(kIkedaLift) / ref, 2.0, kSingle);
  EXPECT_NEAR(ikeda(h, 4.0f, 1.5f, 0.4f)(kIkedaLift) / ref, 1.0, kSingle)
      << "independent of frequency and amplitude";
  // With the roll axis OG above the waterline (Ikeda's OG = -OG, positive downward):
  // factor 1 - 1.4 OG'/lR + 0.7 OG'^2 / (l0 lR).
  for (float og : {1.5f, -2.0f}) {
    h.OG = og;
    const double l0 = 0.3 * 6.0, lR = 0.5 * 6.0, ogi = -og;
    EXPECT_NEAR(ikeda(h, 4.0f, 0.5f, 0.1f)(kIkedaLift) / ref,
                1.0 - 1.4 * ogi / lR + 0.7 * ogi * ogi / (l0 * lR), kSingle)
        << og;
  }
}

// A circular section rolling about its centre moves no water: no separation, no eddy
// damping (Ikeda, "On eddy making component of roll damping force on naked hull", J. Soc.
// Nav. Arch. Japan 142 (1977)). Full sections with a sharp bilge shed the most.
TEST(IkedaEddy, NoEddyForACircleRollingAboutItsCentreMostForSharpBilges) {
  const float L = 50.0f, R = 4.0f;
  IkedaHull circle = prismatic(L, 2 * R, R, kPi / 4);
  circle.OG = 0.0f;
  IkedaHull box = prismatic(L, 2 * R, R, 0.99f);
  box.OG = 0.0f;
  IkedaHull round = prismatic(L, 2 * R, R, 0.9f);
  round.OG = 0.0f;
  const float ec = ikeda(circle, 0.0f, 0.8f, 0.2f)(kIkedaEddy);
  const float er = ikeda(round, 0.0f, 0.8f, 0.2f)(kIkedaEddy);
  const float eb = ikeda(box, 0.0f, 0.8f, 0.2f)(kIkedaEddy);
  EXPECT_GT(eb, 0.0f);
  EXPECT_LT(ec, 0.01f * eb);
  EXPECT_LT(er, eb);
  EXPECT_GT(er, ec);
}

// At zero speed the eddy part is quadratic in the roll velocity: its linear equivalent grows
// with w phia. Forward speed suppresses it by (0.04 w L / U)^2 / (1 + (0.04 w L / U)^2) (Ikeda,
// Himeno and Tanaka 1978, forward speed effect on eddy making).
TEST(IkedaEddy, LinearInFrequencyTimesAmplitudeAndFallsOffWithSpeed) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.97f);
  h.OG = 1.0f;
  const float ref = ikeda(h, 0.0f, 0.5f, 0.1f)(kIkedaEddy);
  ASSERT_GT(ref, 0.0f);
  struct Case {
    float w, phi;
  };
  for (const Case c : {Case{1.0f, 0.1f}, Case{0.5f, 0.3f}, Case{0.25f, 0.4f}})
    EXPECT_NEAR(ikeda(h, 0.0f, c.w, c.phi)(kIkedaEddy) / ref, c.w * c.phi / 0.05, 1.0e-4);
  for (float U : {1.0f, 3.0f, 8.0f}) {
    const double x = 0.04 * 0.5 * 100.0 / U;
    EXPECT_NEAR(ikeda(h, U, 0.5f, 0.1f)(kIkedaEddy) / ref, x * x / (1.0 + x * x), 1.0e-5) << U;
  }
}

// Wave damping with forward speed (Ikeda, Himeno and Tanaka 1978): at zero speed the ratio
// is one up to the tail of the hump near w U / g = 0.25; the hump lifts it there.
TEST(IkedaSpeedEffect, SmallAtZeroSpeedLargestNearTheQuarterParameter) {
  const IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.9f);
  const float bw0 = 100.0f, w = 0.6f;
  const float zero = ikeda(h, 0.0f, w, 0.1f, bw0)(kIkedaSpeed);
  EXPECT_GT(zero, 0.0f);
  EXPECT_LT(zero, 1.0e-3f * bw0);
  const float hump = ikeda(h, 0.25f * kGravity / w, w, 0.1f, bw0)(kIkedaSpeed);
  EXPECT_GT(hump, 0.1f * bw0);
  EXPECT_EQ(ikeda(h, 0.25f * kGravity / w, w, 0.1f, 0.0f)(kIkedaSpeed), 0.0f);
}

// On a prismatic ship every metre of bilge keel adds the same damping: the parts of the end
// panels outside the keel are taken off in proportion to length.
TEST(IkedaBilgeKeel, DampingInProportionToKeelLength) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.95f);
  h.OG = 0.5f;
  h.HBK = 0.4f;
  auto keel = [&](float xa, float xf) {
    h.XBKA = xa;
    h.XBKF = xf;
    return ikeda(h, 0.0f, 0.5f, 0.1f)(kIkedaBilgeKeel);
  };
  const float ref = keel(30.0f, 70.0f); // panel ends at 30 and 70
  ASSERT_GT(ref, 0.0f);
  struct Case {
    const char *name;
    float xa, xf;
  };
  const std::vector<Case> cases = {
      {"ends inside panels", 33.0f, 61.5f},
      {"starts and ends in one panel", 41.0f, 48.0f},
      {"one panel exactly", 40.0f, 50.0f},
      {"from the aft end", 0.0f, 25.0f},
      {"beyond the aft end counts from it", -10.0f, 25.0f},
      {"up to the forward end", 80.0f, 100.0f},
      {"beyond the forward end counts up to it", 80.0f, 130.0f},
      {"whole ship", 0.0f, 100.0f},
  };
  for (const Case &c : cases) {
    const float len = std::min(c.xf, 100.0f) - std::max(c.xa, 0.0f);
    EXPECT_NEAR(keel(c.xa, c.xf) / ref, len / 40.0f, 1.0e-4) << c.name;
  }
  EXPECT_EQ(keel(30.0f, 30.0f), 0.0f) << "keel shorter than the length tolerance";
  h.HBK = 0.0f;
  EXPECT_EQ(keel(30.0f, 70.0f), 0.0f) << "no keel height";
}

TEST(IkedaBilgeKeel, LinearInFrequencyGrowsWithAmplitudeAndHeight) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.95f);
  h.OG = 0.5f;
  h.HBK = 0.4f;
  h.XBKA = 30.0f;
  h.XBKF = 70.0f;
  const float ref = ikeda(h, 0.0f, 0.5f, 0.1f)(kIkedaBilgeKeel);
  EXPECT_NEAR(ikeda(h, 0.0f, 1.0f, 0.1f)(kIkedaBilgeKeel) / ref, 2.0, kSingle);
  EXPECT_NEAR(ikeda(h, 7.0f, 0.5f, 0.1f)(kIkedaBilgeKeel) / ref, 1.0, kSingle)
      << "no speed effect on the keels";
  float last = 0.0f;
  for (float phi : {0.05f, 0.1f, 0.2f, 0.4f}) {
    const float b = ikeda(h, 0.0f, 0.5f, phi)(kIkedaBilgeKeel);
    EXPECT_GT(b, last) << phi;
    last = b;
  }
  h.HBK = 0.8f;
  EXPECT_GT(ikeda(h, 0.0f, 0.5f, 0.1f)(kIkedaBilgeKeel), ref);
}

TEST(Ikeda, LowFrequencyAndAmplitudeAreRaisedAndOddHullsGiveFiniteParts) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.9f);
  FArray<float, 0, 50> work;
  FArray<float, 1, 5> r;
  float w = 0.0f;
  IKEDA(h, work, 0.0f, w, 0.0f, 1.0f, r);
  EXPECT_EQ(w, 0.001f) << "the raised frequency goes back to the caller";

  // Ends of zero breadth, an elliptic section without a3, a twin hull, keels with no speed.
  IkedaHull odd = prismatic(100.0f, 16.0f, 6.0f, 0.9f);
  odd.YWL(0) = 0.0f;
  odd.TS(odd.NS) = 0.0f;
  odd.YWL(odd.NS) = 0.0f;
  odd.A1(5) = 0.3f;
  odd.A3(5) = 0.0f;
  odd.NH = 2;
  odd.HBK = 0.3f;
  odd.XBKA = -5.0f;
  odd.XBKF = 105.0f;
  for (float U : {0.0f, 5.0f})
    for (float phi : {0.0f, 0.2f, 1.5f}) {
      float ww = 0.4f;
      IKEDA(odd, work, U, ww, phi, 10.0f, r);
      for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(std::isfinite(r(i))) << "component " << i;
        EXPECT_GE(r(i), 0.0f) << "component " << i;
      }
    }
}

// The eddy-making section integral formed once for the hull gives every component as the
// integral formed afresh at each call, for uneven sections and across speeds, frequencies and
// amplitudes.
TEST(Ikeda, EddyIntegralFormedOnceGivesTheSameDamping) {
  IkedaHull h = prismatic(100.0f, 16.0f, 6.0f, 0.9f);
  for (int s = 0; s <= h.NS; ++s) {
    h.YWL(s) = 8.0f * (1.0f - 0.8f * std::pow((s - 10.0f) / 10.0f, 2.0f));
    h.SIGLEW(s) = 0.6f + 0.015f * static_cast<float>(s);
  }
  h.HBK = 0.4f;
  h.XBKA = 30.0f;
  h.XBKF = 70.0f;
  IkedaHull once = h;
  once.EDDY = ikeda_eddy_integral(h);
  ASSERT_TRUE(std::isfinite(once.EDDY));
  for (float U : {0.0f, 6.0f})
    for (float w : {0.3f, 0.9f})
      for (float phi : {0.05f, 0.3f}) {
        const FArray<float, 1, 5> a = ikeda(h, U, w, phi, 5.0f), b = ikeda(once, U, w, phi, 5.0f);
        for (int i = 1; i <= 5; ++i)
          EXPECT_EQ(a(i), b(i)) << "component " << i << " U " << U << " w " << w << " phi " << phi;
      }
  // And the value set is the one used: the eddy making is proportional to it.
  IkedaHull twice = once;
  twice.EDDY = 2.0f * once.EDDY;
  EXPECT_NEAR(ikeda(twice, 0.0f, 0.6f, 0.2f)(kIkedaEddy),
              2.0 * ikeda(once, 0.0f, 0.6f, 0.2f)(kIkedaEddy),
              kSingle * ikeda(twice, 0.0f, 0.6f, 0.2f)(kIkedaEddy));
}

} // namespace
} // namespace korvan
