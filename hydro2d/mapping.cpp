#include "hydro2d/mapping.h"

#include <cmath>

#include "hydro2d/differ.h"
#include "numeric/solve.h"

namespace korvan {

namespace {

constexpr int kMaxOrder = 10;
constexpr int kMaxIterations = 100;

void lewis_start(const LewisVector &CLEW, MapVector &CMAP) {
  CMAP.fill(0.0f);
  for (int k = 1; k <= 4; ++k)
    CMAP(k) = CLEW(k);
}

// Least squares for c_n = M A(2n-1), n = 0..N, with the angles of the offset points fixed:
// the normal equations of c_0..c_(N-2), then the waterline half breadth and the keel depth
// as exact conditions. False when the system is singular.
bool fit(std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
         const ContourPoints &ANGLE, int order, MapVector &CMAP) {
  const int neq = order + 1;
  double xs[kMaxOrder + 1][33], ys[kMaxOrder + 1][33];
  for (int n = 0; n <= order; ++n) {
    const double sign = n % 2 == 0 ? 1.0 : -1.0;
    for (int i = 0; i <= NP; ++i) {
      xs[n][i] = -sign * std::sin((2.0 * n - 1.0) * ANGLE(i));
      ys[n][i] = sign * std::cos((2.0 * n - 1.0) * ANGLE(i));
    }
  }
  float a[(kMaxOrder + 1) * (kMaxOrder + 1)], b[kMaxOrder + 1], c[kMaxOrder + 1];
  float w[(kMaxOrder + 1) * (kMaxOrder + 1)];
  for (int k = 0; k <= order - 2; ++k) {
    for (int n = 0; n <= order; ++n) {
      double s = 0.0;
      for (int i = 0; i <= NP; ++i)
        s += xs[k][i] * xs[n][i] + ys[k][i] * ys[n][i];
      a[k + neq * n] = static_cast<float>(s);
    }
    double r = 0.0;
    for (int i = 0; i <= NP; ++i)
      r += Y(i) * xs[k][i] + Z(i) * ys[k][i];
    b[k] = static_cast<float>(r);
  }
  for (int n = 0; n <= order; ++n) {
    a[order - 1 + neq * n] = 1.0f;
    a[order + neq * n] = n % 2 == 0 ? 1.0f : -1.0f;
  }
  b[order - 1] = Y(NP);
  b[order] = Z(0);
  std::int32_t nsolve = neq;
  SOLVE(nsolve, a, b, c, w);
  if (nsolve == -1)
    return false;
  CMAP.fill(0.0f);
  CMAP(1) = c[0];
  for (int n = 0; n <= order; ++n)
    CMAP(n + 2) = c[n] / c[0];
  return true;
}

enum class Fit { converged, failed, singular };

Fit iterate(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            ContourPoints &ANGLE, int order, float lewis_rms, float tol, MapVector &CMAP) {
  float d0 = 0.0f;
  for (int k = 1;; ++k) {
    float d = 0.0f;
    DIFFER(PI, NP, Y, Z, order, CMAP, ANGLE, d);
    if (!fit(NP, Y, Z, ANGLE, order, CMAP))
      return Fit::singular;
    // The deviation judged is that of the coefficients the angles belong to.
    if (d > lewis_rms + 1.0E-4f || (k >= 2 && d > d0 + 1.0E-4f) || k > kMaxIterations)
      return Fit::failed;
    if (std::fabs(d - d0) <= tol || (k == kMaxIterations && d < 10.0f * tol))
      return Fit::converged;
    d0 = d;
  }
}

} // namespace

void MAPPING(float PI, LewisVector &CLEW, std::int32_t NP, const ContourPoints &Y,
             const ContourPoints &Z, ContourPoints &ANGLE, std::int32_t &N, MapVector &CMAP) {
  float ymax = 0.0f, zmax = 0.0f;
  for (int i = 0; i <= NP; ++i) {
    ymax = std::fmax(ymax, Y(i));
    zmax = std::fmax(zmax, Z(i));
  }
  const float tol = 0.0005f * std::sqrt(ymax * ymax + zmax * zmax);

  // How well the Lewis form fits the offsets.
  lewis_start(CLEW, CMAP);
  float lewis_rms = 0.0f;
  DIFFER(PI, NP, Y, Z, 2, CMAP, ANGLE, lewis_rms);
  CLEW(5) = lewis_rms;
  CMAP(13) = lewis_rms;
  if (N < 2 || N > kMaxOrder)
    return;

  auto use_lewis = [&] {
    N = 2;
    lewis_start(CLEW, CMAP);
    CMAP(13) = lewis_rms;
  };

  // An order that cannot be fitted gives way to the next higher ones, then to the lower ones.
  const int requested = N;
  int order = requested;
  bool upward = true;
  for (;;) {
    lewis_start(CLEW, CMAP);
    const Fit result = iterate(PI, NP, Y, Z, ANGLE, order, lewis_rms, tol, CMAP);
    if (result == Fit::singular) {
      use_lewis();
      return;
    }
    if (result == Fit::converged)
      break;
    if (upward && order < kMaxOrder) {
      ++order;
      continue;
    }
    if (upward) {
      upward = false;
      order = requested - 1;
    } else {
      --order;
    }
    if (order < 2) {
      use_lewis();
      return;
    }
  }
  N = order;
  float rms = 0.0f;
  DIFFER(PI, NP, Y, Z, order, CMAP, ANGLE, rms);
  CMAP(13) = rms;
}

} // namespace korvan
