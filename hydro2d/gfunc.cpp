#include <algorithm>
#include <cmath>
#include <vector>

#include "hydro2d/keil.h"

// Finite-depth parts of the source and multipoles as integrals over the wave number k of
// functions that satisfy the free-surface condition. Each integrand has a simple pole at the
// finite-depth wave number k0 (the source remainders also one at the deep-water wave number
// K, left by taking the deep-water source out in closed form). The poles are taken out in
// closed form, the smooth rest is integrated by Gauss-Legendre panels, and the residue at
// k0 gives the outgoing wave (the part in quadrature with the motion).

namespace korvan {

namespace {

constexpr int kGauss = 16; // nodes per panel

void gauss_legendre(double *x, double *w) {
  const double pi = 2.0 * std::acos(0.0);
  for (int i = 0; i < kGauss; ++i) {
    double z = std::cos(pi * (i + 0.75) / (kGauss + 0.5));
    double dp = 1.0;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1.0, p1 = z;
      for (int n = 2; n <= kGauss; ++n) {
        const double p2 = ((2.0 * n - 1.0) * z * p1 - (n - 1.0) * p0) / n;
        p0 = p1;
        p1 = p2;
      }
      dp = kGauss * (z * p1 - p0) / (z * z - 1.0);
      const double dz = p1 / dp;
      z -= dz;
      if (std::fabs(dz) < 1e-16)
        break;
    }
    x[i] = z;
    w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
  }
}

using cd = std::complex<double>;
const cd kI(0.0, 1.0);

// The integrand of a function at one wave number: num / den(k) + rest / (k - K).
struct Parts {
  cd num;  // numerator over the denominator that vanishes at k0
  cd rest; // numerator of the deep-water source taken out (sources only)
};

} // namespace

void GFUNC(std::int32_t NT, double K, double H, double K0, std::int32_t NPT, const cd *W,
           std::int32_t NF, const KeilKind *KIND, const double *POLY, KeilValue *G) {
  const double pi = 2.0 * std::acos(0.0);
  double ymax = 0.0, xmax = 0.0;
  for (int p = 0; p < NPT; ++p) {
    ymax = std::max(ymax, W[p].imag());
    xmax = std::max(xmax, std::fabs(W[p].real()));
  }
  // Every integrand decays like exp(-k (2H - y)) k^NT.
  const double a = 2.0 * H - ymax;
  const double kmax = std::max((NT + 40.0 + 6.0 * std::sqrt(NT + 1.0)) / a, 2.0 * K0 + 2.0);
  const double wmax = std::min(2.0, 3.0 / std::max(xmax, 1e-3));

  std::vector<double> edges = {0.0, K0, 2.0 * K0, kmax};
  if (K0 - K > 1e-6 * K0)
    edges.push_back(K);
  std::sort(edges.begin(), edges.end());
  std::vector<double> kn, kw;
  double gx[kGauss], gw[kGauss];
  gauss_legendre(gx, gw);
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    // Panels grow with k: the integrands vary on the scale 1/a near k = 0 and are smooth
    // and small further out.
    double lo = edges[e];
    const double hi = edges[e + 1];
    while (hi - lo > 0.0) {
      const double width = std::min(wmax, 2.0 / a + 0.3 * lo);
      const double up = hi - lo < 1.5 * width ? hi : lo + width;
      for (int i = 0; i < kGauss; ++i) {
        kn.push_back(lo + (up - lo) * 0.5 * (1.0 + gx[i]));
        kw.push_back(0.5 * (up - lo) * gw[i]);
      }
      lo = up;
    }
  }
  const size_t nk = kn.size();

  // Denominator k (1 - q) - K (1 + q), q = exp(-2 k H): zero at k0.
  std::vector<double> den(nk), pf(nk * NF, 1.0);
  for (size_t n = 0; n < nk; ++n) {
    const double q = std::exp(-2.0 * kn[n] * H);
    den[n] = kn[n] * (1.0 - q) - K * (1.0 + q);
  }
  // Polynomial amplitudes sum POLY(f, i) k^i / i!.
  auto poly = [&](int f, double k) {
    double s = 0.0, t = 1.0;
    for (int i = 0; i < NT; ++i) {
      s += POLY[f * NT + i] * t;
      t *= k / (i + 1);
    }
    return s;
  };
  std::vector<double> pf0(NF, 1.0);
  for (int f = 0; f < NF; ++f)
    if (KIND[f] == KeilKind::symmetric_multipole || KIND[f] == KeilKind::antisymmetric_multipole) {
      pf0[f] = poly(f, K0);
      for (size_t n = 0; n < nk; ++n)
        pf[n * NF + f] = poly(f, kn[n]);
    }
  const double q0 = std::exp(-2.0 * K0 * H);
  const double dden0 = 1.0 - q0 + 2.0 * H * q0 * (K0 + K);
  const double logk0 = std::log((kmax - K0) / K0);
  const double logK = std::log(std::fabs(kmax - K) / K);

  // The integrand of function f at k: num / den + rest / (k - K).
  auto parts = [&](KeilKind kind, double p, double k, cd ep, cd em) -> Parts {
    const cd epq = ep * std::exp(-2.0 * k * H);
    switch (kind) {
    case KeilKind::symmetric_multipole:
      return {p * (k * (epq + em) + K * (epq - em)), 0.0};
    case KeilKind::antisymmetric_multipole:
      return {p * (-kI * k * (epq - em) - kI * K * (epq + em)), 0.0};
    case KeilKind::symmetric_source:
      return {ep + em, -ep};
    case KeilKind::antisymmetric_source:
      return {kI * k * (ep - em), -kI * k * ep};
    }
    return {0.0, 0.0};
  };
  auto is_source = [](KeilKind kind) {
    return kind == KeilKind::symmetric_source || kind == KeilKind::antisymmetric_source;
  };

  std::vector<cd> r0(NF), rK(NF), sum(NF);
  for (int p = 0; p < NPT; ++p) {
    const cd w = W[p];
    for (int f = 0; f < NF; ++f) {
      const cd ep0 = std::exp(kI * K0 * w), em0 = std::exp(-kI * K0 * w - 2.0 * K0 * H);
      r0[f] = parts(KIND[f], pf0[f], K0, ep0, em0).num / dden0;
      // Residue at K of the deep-water part taken out of a source.
      rK[f] = is_source(KIND[f]) ? parts(KIND[f], 1.0, K, std::exp(kI * K * w), 0.0).rest : 0.0;
      sum[f] = r0[f] * logk0 + rK[f] * logK;
    }
    for (size_t n = 0; n < nk; ++n) {
      const double k = kn[n];
      const cd ep = std::exp(kI * k * w), em = std::exp(-kI * k * w - 2.0 * k * H);
      for (int f = 0; f < NF; ++f) {
        const Parts pt = parts(KIND[f], pf[n * NF + f], k, ep, em);
        const cd g = pt.num / den[n] + pt.rest / (k - K) - r0[f] / (k - K0) - rK[f] / (k - K);
        sum[f] += kw[n] * g;
      }
    }
    for (int f = 0; f < NF; ++f)
      G[p * NF + f] = {sum[f], -pi * r0[f]};
  }
}

} // namespace korvan
