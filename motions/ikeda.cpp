// Component method of the roll damping: speed effect on the wave damping, skin friction, eddy
// making, lift moment and bilge keels of one hull, each a roll moment per unit roll velocity
// about G, linearised over one roll cycle at the given amplitude.
#include <algorithm>
#include <cmath>

#include "motions/rolldamp.h"
#include "numeric/constants.h"
#include "numeric/integration.h"

namespace korvan {
namespace {

constexpr double kG = kGravity;

// exp of an argument kept above -15, as the damping formulas take it.
double exp15(double a) {
  return std::exp(std::max(a, -15.0));
}

// The point of the Lewis section farthest from the roll axis, and the local velocity factor
// there, from the mapping coefficients a1, a3 and the scale M.
struct LewisExtreme {
  double rmax = 0.0; // largest distance of the contour from the waterline centre (m)
  double q = 0.0;    // velocity factor of the flow at that point (m)
};

LewisExtreme lewis_extreme(double M, double a1, double a3) {
  auto r = [&](double p) {
    const double u = (1.0 + a1) * std::sin(p) - a3 * std::sin(3.0 * p);
    const double v = (1.0 - a1) * std::cos(p) + a3 * std::cos(3.0 * p);
    return M * std::sqrt(u * u + v * v);
  };
  auto q = [&](double p) {
    const double H = 1.0 + a1 * a1 + 9.0 * a3 * a3 +
                     2.0 * a1 * (1.0 - 3.0 * a3) * std::cos(2.0 * p) - 6.0 * a3 * std::cos(4.0 * p);
    const double P =
        -2.0 * a3 * std::cos(5.0 * p) + a1 * (1.0 - a3) * std::cos(3.0 * p) +
        ((a1 * a1 - 3.0 * a1) * a3 + (6.0 - 3.0 * a1) * a3 * a3 + a1 * a1) * std::cos(p);
    const double Q =
        -2.0 * a3 * std::sin(5.0 * p) + a1 * (1.0 - a3) * std::sin(3.0 * p) +
        ((a1 * a1 + 3.0 * a1) * a3 + (6.0 + 3.0 * a1) * a3 * a3 + a1 * a1) * std::sin(p);
    return H != 0.0 ? 2.0 * M / H * std::sqrt(P * P + Q * Q) : 0.0;
  };
  const double p1 = 0.0;
  // Without a3 the section is an ellipse whose farthest point is at the keel or at the
  // waterline; the turning point of r then lies at one of the two.
  double p2 = kPiD / 2.0;
  if (a3 != 0.0)
    p2 = 0.5 * std::acos(std::clamp(a1 * (1.0 + a3) / (4.0 * a3), -1.0, 1.0));
  const double r1 = r(p1), r2 = r(p2);
  if (r1 > r2)
    return {r1, q(p1)};
  return {r2, q(p2)};
}

// Bilge radius of a section of half-breadth-to-draught ratio H0 and area coefficient sigma,
// limited to the draught or the half breadth, as the round bilge of that section.
double bilge_radius(double TS, double YWL, double H0, double sigma) {
  double rb = 2.0 * TS * std::sqrt(std::max(H0 * (sigma - 1.0) / (kPiD - 4.0), 0.0));
  const double m = rb / TS;
  if (m >= 1.0 && H0 > 1.0)
    rb = TS;
  if (m >= H0 && H0 <= 1.0)
    rb = YWL;
  return rb;
}

// A section takes part in the viscous terms only where it has breadth and draught.
bool has_section(const IkedaHull &h, int s) {
  return h.TS(s) > h.offset_tol && h.YWL(s) > h.offset_tol;
}

double speed_effect(double w, double U, double d, double Bw0) {
  const double xi = w * w * d / kG;
  const double tau = w * U / kG;
  const double E = exp15(-2.0 * xi);
  const double A1 = 1.0 + E / std::pow(xi, 1.2);
  const double A2 = 0.5 + E / xi;
  const double G = exp15(-150.0 * (tau - 0.25) * (tau - 0.25));
  const double ratio =
      ((1.0 + A2) + std::tanh(20.0 * (tau - 0.3)) * (A2 - 1.0) + (2.0 * A1 - A2 - 1.0) * G) / 2.0;
  return (ratio - 1.0) * Bw0;
}

double skin_friction(const IkedaHull &h, double w, double U, double phi, double lambda) {
  const double S = static_cast<double>(h.SWET) / h.NH;
  const double L = h.RLPP;
  const double rf = ((0.887 + 0.145 * h.CBLOCK) * S / L + 2.0 * h.OG) / kPiD;
  const double Rn = 0.512 * (rf * phi) * (rf * phi) * w / h.VISC;
  if (!(rf > 0.0) || !(Rn > 0.0))
    return 0.0;
  const double Cf = 1.328 * std::pow(Rn, -0.5) + 0.014 * std::pow(Rn, -0.114);
  return lambda * (1.0 + 4.1 * U / (w * L)) * rf * rf * rf * (h.RHO / 2.0) * S * Cf;
}

// The section integral of the eddy-making damping, a property of the hull alone.
float eddy_integral(const IkedaHull &h, FArray<float, 0, 50> &work) {
  const double d = h.DRAFT;
  const double f = std::min(-h.OG / d, 0.9999);
  for (int s = 0; s <= h.NS; ++s) {
    work(s) = 0.0f;
    if (!has_section(h, s))
      continue;
    const double TS = h.TS(s), YWL = h.YWL(s), a1 = h.A1(s), a3 = h.A3(s);
    const double H0 = YWL / TS;
    const double H0p = H0 / (1.0 - f);
    const double sigma = std::min<double>(h.SIGLEW(s), 0.9999);
    const double sigmap = std::max((sigma - f) / (1.0 - f), 1.0e-4);
    const LewisExtreme ex = lewis_extreme(YWL / (1.0 + a1 + a3), a1, a3);
    const double sum = std::min(ex.rmax + ex.q, std::sqrt(YWL * YWL + TS * TS));
    const double hh = std::max(H0p * sigmap / kPiD, 1.0e-4);
    const double gamma0 = sum / (2.0 * TS * (1.0 - f) * std::sqrt(hh));
    const double f3 = 1.0 + 4.0 * exp15(-165000.0 * (1.0 - sigmap) * (1.0 - sigmap));
    const double gamma = std::clamp(f3 * gamma0, -15.0, 15.0);
    const double gamma2 = std::clamp(0.187 * f3 * gamma0, -15.0, 15.0);
    const double f1 = 0.5 * (1.0 + std::tanh(20.0 * (sigma - 0.7)));
    const double sp = std::sin(kPiD * sigma);
    const double f2 = 0.5 * (1.0 - std::cos(kPiD * sigma)) -
                      1.5 * (1.0 - std::exp(-5.0 * (1.0 - sigma))) * sp * sp;
    const double Cp = 0.5 * (3.0 + 0.87 * std::exp(-gamma) - 4.0 * std::exp(-gamma2));
    const double m = bilge_radius(TS, YWL, H0, sigma) / TS;
    const double rr = ex.rmax / TS;
    work(s) = static_cast<float>(
        (((1.0 - f) - f1 * m) * (1.0 - f1 * m) + (f1 * m - H0) * (f1 * m - H0) * f2) * rr * rr *
        Cp);
  }
  float E0 = 0.0f;
  INTEG11(0, h.NS, h.WNODE.data(), work.data(), E0);
  return E0;
}

double eddy_making(const IkedaHull &h, FArray<float, 0, 50> &work, double w, double U,
                   double lambda) {
  const double d = h.DRAFT;
  const float E0 = std::isnan(h.EDDY) ? eddy_integral(h, work) : h.EDDY;
  const double W = (0.04 * w * h.RLPP) * (0.04 * w * h.RLPP);
  return lambda * W / (U * U + W) * (h.RHO / 2.0) * d * d * d * d * E0;
}

double lift_moment(const IkedaHull &h, double U) {
  const double d = h.DRAFT, L = h.RLPP;
  double kappa = 0.0;
  if (h.CMID > 0.91f) {
    const double x = std::min<double>(h.CMID, 1.0) - 0.91;
    kappa = 106.0 * x * x - 700.0 * x * x * x;
  }
  const double kN = 2.0 * kPiD * d / L + kappa * (4.1 * h.BEAM / L - 0.045);
  const double l0 = 0.3 * d, lR = 0.5 * d;
  const double og = h.OG;
  return (1.0 + 1.4 * og / lR + 0.7 * og * og / (l0 * lR)) * (h.RHO / 2.0) * L * d * U * kN * l0 *
         lR;
}

double bilge_keels(const IkedaHull &h, FArray<float, 0, 50> &work, double phi, double lambda) {
  const double hbk = h.HBK;
  if (!(h.HBK >= h.offset_tol) || !(h.XBKF - h.XBKA >= h.long_tol) || h.NS < 2)
    return 0.0;
  const double xa = h.RLA + h.XBKA, xf = h.RLA + h.XBKF;
  int n = 2;
  while (n <= h.NS && h.XSEC(n) <= xa)
    n += 2;
  const int na = std::min(n - 2, h.NS - 2);
  n = h.NS - 2;
  while (n >= 0 && h.XSEC(n) >= xf)
    n -= 2;
  const int nf = std::max(n + 2, 2);

  const double f = std::min(-h.OG / static_cast<double>(h.DRAFT), 0.9999);
  for (int s = 0; s <= h.NS; ++s)
    work(s) = 0.0f;
  for (int s = na; s <= nf; ++s) {
    if (!has_section(h, s))
      continue;
    const double TS = h.TS(s), YWL = h.YWL(s);
    const double H0 = YWL / TS;
    const double sigma = std::min<double>(h.SIGLEW(s), 0.9999);
    const double Rb = bilge_radius(TS, YWL, H0, sigma);
    const double m = Rb / TS;
    const double F = 1.0 + 0.3 * exp15(-160.0 * (1.0 - sigma));
    // Distance from the roll axis to the keel, at the middle of the bilge arc.
    const double rb = TS * std::hypot(H0 - 0.2929 * m, 1.0 - f - 0.2929 * m);
    const double m3 = 1.0 - m - f;
    const double m4 = H0 - m;
    const double D = (1.0 - 0.215 * m) * (0.215 * m - H0);
    const double m5 = ((0.382 * H0 + 0.0106) * m - 0.0651 * m * m - 0.414 * H0) / D;
    const double m6 = ((0.0106 * H0 + 0.382) * m - 0.0651 * m * m - 0.414 * H0) / D;
    const double S0 = 0.3 * kPiD * F * rb * phi + 1.95 * hbk;
    // A pressure region shorter than a quarter of the bilge arc stays on the bilge.
    const bool on_bilge = S0 < kPiD / 4.0 * Rb;
    const double m7 = on_bilge ? 0.0 : S0 / TS - kPiD / 4.0 * m;
    const double m8 = on_bilge ? m7 + 1.414 * m * (1.0 - std::cos(S0 / Rb)) : m7 + 0.414 * m;
    const double A = (m3 + m4) * m8 - m7 * m7;
    const double Bq = (1.0 - m) * (1.0 - m) * (2.0 * m3 - f) / (6.0 * (1.0 - 0.215 * m)) -
                      m4 * m4 * m4 / (3.0 * (0.215 * m - H0)) + (m3 * m5 + m4 * m6) * m;
    const double CD = 22.5 * hbk / (kPiD * rb * phi * F) + 2.4;
    const double Cm = 1.2 - CD;
    const double rho = h.RHO;
    work(s) = static_cast<float>(rho * rb * rb * rb * hbk * F * F * CD +
                                 (1.2 * Bq - Cm * A) * TS * TS * F * F * rb * rb * rho / 2.0);
  }

  auto panel_sum = [&](int p) {
    double s = 0.0;
    for (int k = 1; k <= 3; ++k)
      s += static_cast<double>(work(2 * p - 3 + k)) * h.WPANEL(k, p);
    return s;
  };
  double I = 0.0;
  for (int p = na / 2 + 1; p <= nf / 2; ++p)
    I += panel_sum(p);
  // The keel covers only part of its end panels; a keel reaching past the hull ends is cut
  // there, so each fraction lies in 0..1.
  auto fraction = [](double part, double whole) {
    return whole > 0.0 ? std::clamp(part / whole, 0.0, 1.0) : 0.0;
  };
  I -= panel_sum(na / 2 + 1) * fraction(xa - h.XSEC(na), h.XSEC(na + 2) - h.XSEC(na));
  I -= panel_sum(nf / 2) * fraction(h.XSEC(nf) - xf, h.XSEC(nf) - h.XSEC(nf - 2));
  return lambda * I;
}

} // namespace

float ikeda_eddy_integral(const IkedaHull &hull) {
  FArray<float, 0, 50> work;
  return eddy_integral(hull, work);
}

void IKEDA(const IkedaHull &hull, FArray<float, 0, 50> &WORK, float U, float &OMEGA, float PHIA,
           float BW0, FArray<float, 1, 5> &R) {
  if (OMEGA < 0.001f)
    OMEGA = 0.001f;
  const double w = OMEGA;
  const double phi = std::max(PHIA, 0.001f);
  const double u = U;
  // Equivalent linear damping of a quadratic one over a cycle of amplitude phi at w.
  const double lambda = 8.0 / (3.0 * kPiD) * w * phi;

  double r[6] = {};
  r[kIkedaSpeed] = speed_effect(w, u, hull.DRAFT, BW0);
  r[kIkedaFriction] = skin_friction(hull, w, u, phi, lambda);
  r[kIkedaEddy] = eddy_making(hull, WORK, w, u, lambda);
  r[kIkedaLift] = lift_moment(hull, u);
  r[kIkedaBilgeKeel] = bilge_keels(hull, WORK, phi, lambda);
  for (int i = 1; i <= 5; ++i)
    R(i) = r[i] > 0.0 ? static_cast<float>(r[i]) : 0.0f;
}

} // namespace korvan
