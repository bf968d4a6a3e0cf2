#include "hydro2d/potfrank.h"
#include "numeric/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>

namespace korvan {
namespace {

// The wave terms are stored in single precision and the quadrature below is good to about
// 1e-5; the asymptotic form is exact to this from a distance of 20 wave numbers on.
constexpr double kWaveTermTolerance = 2.0E-4;

// Reference by direct quadrature of the principal-value integrals
//   T3 = -PV int_0^inf exp(-t ky) cos(t kx)/(t - 1) dt,  T4 = -PV int exp(-t ky) sin(t kx)/(t - 1)
//   dt,
// the pole removed by subtracting the integrand's value at t = 1 over the symmetric interval
// [0, 2]; the tail is integrated to where exp(-t ky) has died out.
double principal_value(double kx, double ky, bool sine) {
  auto f = [&](double t) {
    return std::exp(-t * ky) * (sine ? std::sin(t * kx) : std::cos(t * kx));
  };
  const double f1 = f(1.0);
  double sum = 0.0;
  const int n = 200000;
  const double h = 2.0 / n;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) * h;
    sum += (f(t) - f1) / (t - 1.0) * h;
  }
  const double end = 2.0 + 40.0 / ky;
  const double step = 2.0E-4;
  for (double t = 2.0 + step / 2; t < end; t += step)
    sum += f(t) / (t - 1.0) * step;
  return -sum;
}

TEST(Potfrank, WaveTermsMatchThePrincipalValueIntegral) {
  struct Case {
    const char *what;
    double kx, ky;
  };
  const Case cases[] = {
      {"near field, point pair to one side", 1.5, 0.7},
      {"near field, the other side (T3 even, T4 odd in X)", -1.5, 0.7},
      {"near field, deep pair", 0.2, 4.0},
      {"series at its longest, close to the surface", 24.0, 1.0},
      {"far field close to the surface", 44.9, 1.0},
      {"far field on the other side", -44.9, 1.0},
      {"far field, oblique", -30.0, 12.0},
      {"beyond 200 series terms, other side", -70.0, 5.0},
  };
  for (const auto &c : cases) {
    // The wave number scales both distances: nu = 0.5 with X, Y doubled is the same pair.
    float E, C, S, T1, T2, T3, T4;
    POTFRANK(kPi, 0.5f, static_cast<float>(2.0 * c.kx), static_cast<float>(2.0 * c.ky), E, C, S, T1,
             T2, T3, T4);
    const double t3 = principal_value(c.kx, c.ky, false);
    const double t4 = principal_value(c.kx, c.ky, true);
    EXPECT_NEAR(T3, t3, kWaveTermTolerance * std::fmax(1.0, std::fabs(t3))) << c.what;
    EXPECT_NEAR(T4, t4, kWaveTermTolerance * std::fmax(1.0, std::fabs(t4))) << c.what;
    EXPECT_NEAR(E, std::exp(-c.ky), 1.0E-6) << c.what;
    // T1 and T2 carry the logarithm and the angle of the pair.
    const double r = std::hypot(c.kx, c.ky);
    const double theta = std::atan2(c.kx, c.ky);
    EXPECT_NEAR(T1, std::log(r) - T3, 1.0E-5 * std::fmax(1.0, std::fabs(T1))) << c.what;
    EXPECT_NEAR(T2, T4 - (kPi / 2 - theta), 1.0E-5 * std::fmax(1.0, std::fabs(T2))) << c.what;
  }
}

// T3 - i T4 = exp(-u) Ei(u), u = ky + i kx, on the outgoing branch:
//   -int_0^inf exp(-t)/(t - u) dt + i pi sgn(kx) exp(-u),
// integrated by 16-point Gauss-Legendre panels, fine (a twentieth of |kx|) where the
// integrand peaks at t = ky, coarse elsewhere, in double precision.
std::complex<double> wave_term_reference(double kx, double ky) {
  static const double gx[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                               0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                               0.9445750230732326, 0.9894009349916499};
  static const double gw[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                               0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                               0.0622535239386479, 0.0271524594117541};
  const std::complex<double> u(ky, kx);
  const double fine = 0.05 * std::max(0.02, std::fabs(kx)),
               near = 20.0 * std::max(1.0, std::fabs(kx));
  std::complex<double> sum = 0.0;
  for (double a = 0.0; a < ky + 200.0;) {
    const double h = std::fabs(a - ky) < near ? fine : 0.5;
    for (int g = 0; g < 16; ++g) {
      const double x = g < 8 ? -gx[g] : gx[g - 8];
      const double t = a + 0.5 * h * (1.0 + x);
      sum += 0.5 * h * gw[g % 8] * std::exp(-t) / (std::complex<double>(t, 0.0) - u);
    }
    a += h;
  }
  return -sum + std::complex<double>(0.0, kPiD * (kx < 0.0 ? -1.0 : 1.0)) * std::exp(-u);
}

TEST(Potfrank, WaveTermsAcrossTheChangeToTheFarFieldForm) {
  // From the power series to the Gauss-Laguerre form at 25 wave numbers: on every side of the
  // change, from near the vertical to just below the water surface, the wave terms hold single
  // precision against the quadrature (the spikes of the source method at high frequency do not
  // come from here).
  constexpr double kSinglePrecisionTerms = 1.0E-5;
  for (const double r : {10.0, 20.0, 24.9, 25.1, 30.0, 40.0}) {
    for (int k = 1; k <= 20; ++k) { // off the vertical, where the reference has its pole
      const double th = 0.5 * kPiD * k / 20.0 * 0.999;
      const double kx = r * std::sin(th), ky = r * std::cos(th);
      SCOPED_TRACE(testing::Message() << "r " << r << " theta " << th);
      float E, C, S, T1, T2, T3, T4;
      POTFRANK(kPi, 1.0f, static_cast<float>(kx), static_cast<float>(ky), E, C, S, T1, T2, T3, T4);
      const std::complex<double> v = wave_term_reference(kx, ky);
      EXPECT_LT(std::hypot(T3 - v.real(), T4 + v.imag()), kSinglePrecisionTerms * std::abs(v));
    }
  }
}

TEST(Potfrank, SurfaceAndDeepLimits) {
  float E, C, S, T1, T2, T3, T4;
  // On the surface the angle is +-pi/2 by the side and the damping factor is 1.
  POTFRANK(kPi, 1.0f, -2.0f, 0.0f, E, C, S, T1, T2, T3, T4);
  EXPECT_EQ(E, 1.0f);
  EXPECT_NEAR(T2, T4 - kPi, 1.0E-5);
  EXPECT_NEAR(C, std::cos(-2.0), 1.0E-7);
  EXPECT_NEAR(S, std::sin(-2.0), 1.0E-7);
  // Far below the surface the wave is gone.
  POTFRANK(kPi, 1.0f, 0.0f, 30.0f, E, C, S, T1, T2, T3, T4);
  EXPECT_EQ(E, 0.0f);
  EXPECT_TRUE(std::isfinite(T3) && std::isfinite(T4));
}

// A section's pairs evaluated at all its wave numbers at once give the terms of the single
// pair, to single precision, near the point, across the change to the far-field form and far
// out, on the surface and deep down.
TEST(Potfrank, ManyWaveNumbersAtOnceGiveTheTermsOfOnePair) {
  constexpr double kSinglePrecision = 2.0E-6; // of the larger of the term and 1
  struct Case {
    const char *name;
    double X, Y; // horizontal and vertical distance (m)
  };
  const Case cases[] = {{"on the surface", 3.0, 0.0},
                        {"at a depth", 1.2, 2.5},
                        {"image on the other side", -4.0, 0.7},
                        {"straight below", 0.0, 3.0},
                        {"far off across the switch", 18.0, 0.4}};
  const float pi = kPi;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double nu[kWaveLanes], lnnu[kWaveLanes], E[kWaveLanes], C[kWaveLanes], S[kWaveLanes];
    for (int f = 0; f < kWaveLanes; ++f) {
      nu[f] = static_cast<float>(0.01 + 2.5 * f / (kWaveLanes - 1)); // r up to 46
      lnnu[f] = std::log(nu[f]);
      const double ky = nu[f] * c.Y;
      E[f] = ky <= 1.0E-15 ? 1.0 : ky < 25.0 ? std::exp(-ky) : 0.0;
      C[f] = std::cos(nu[f] * c.X);
      S[f] = std::sin(nu[f] * c.X);
    }
    float T1[kWaveLanes], T2[kWaveLanes], T3[kWaveLanes], T4[kWaveLanes];
    wave_terms_lanes(pi, source_pair(pi, c.X, c.Y), kWaveLanes, nu, lnnu, E, C, S, T1, T2, T3, T4);
    for (int f = 0; f < kWaveLanes; ++f) {
      float e, cc, ss, t1, t2, t3, t4;
      POTFRANK(pi, static_cast<float>(nu[f]), static_cast<float>(c.X), static_cast<float>(c.Y), e,
               cc, ss, t1, t2, t3, t4);
      const float got[4] = {T1[f], T2[f], T3[f], T4[f]}, want[4] = {t1, t2, t3, t4};
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], kSinglePrecision * std::max(1.0, std::fabs(double(want[k]))))
            << "T" << k + 1 << " at nu r = " << nu[f] * std::hypot(c.X, c.Y);
    }
    // Two wave numbers to an operation give the same terms to the bit as four, for every
    // number of wave numbers.
    for (int nl : {kWaveLanes, 13, 3}) {
      float A[4][kWaveLanes], B[4][kWaveLanes];
      wave_terms_lanes(pi, source_pair(pi, c.X, c.Y), nl, nu, lnnu, E, C, S, A[0], A[1], A[2], A[3],
                       2);
      wave_terms_lanes(pi, source_pair(pi, c.X, c.Y), nl, nu, lnnu, E, C, S, B[0], B[1], B[2], B[3],
                       4);
      for (int k = 0; k < 4; ++k)
        for (int f = 0; f < nl; ++f)
          EXPECT_EQ(std::bit_cast<std::uint32_t>(A[k][f]), std::bit_cast<std::uint32_t>(B[k][f]))
              << "T" << k + 1 << " of " << nl << " wave numbers, lane " << f;
    }
  }
}

} // namespace
} // namespace korvan
