#include "hydro2d/mapping.h"

#include <cmath>

#include "hydro2d/differ.h"
#include "numeric/densesolve.h"

namespace korvan {

namespace {

constexpr int kMaxOrder = 10;
constexpr int kMaxIterations = 100;
// The iteration ends when one step lowers the deviation by less than this part of it, or
// by less than this part of the tolerance tol = 0.0005 R (R the size of the section).
constexpr float kConvergence = 1.0E-3f;
constexpr float kResolution = 1.0E-3f;
// A pivot of the fit's system below this part of its largest entry means a singular fit.
constexpr double kSingularPivot = 1.0E-13;

void lewis_start(const LewisVector &CLEW, MapVector &CMAP) {
  CMAP.fill(0.0f);
  for (int k = 1; k <= 4; ++k)
    CMAP(k) = CLEW(k);
}

// Least squares for c_n = M A(2n-1), n = 0..N, with the angles of the offset points fixed,
// under the two exact conditions that the mapped section keeps the waterline half breadth
// (sum c_n = Y(NP)) and the keel depth (sum (-1)^n c_n = Z(0)): the normal equations with
// two Lagrange multipliers, in double. False when the system is singular.
bool fit(std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
         const ContourPoints &ANGLE, const AngleSines *sines, int order, MapVector &CMAP) {
  constexpr int kMax = kMaxOrder + 3;
  const int nc = order + 1, n = nc + 2;
  // The odd multiples of each angle by the angle-addition formulas from one sine and cosine,
  // order by order with the points side by side.
  double sk[33], ck[33], s2[33], c2[33];
  double xs[33][kMaxOrder + 1], ys[33][kMaxOrder + 1]; // point by point
  for (int i = 0; i <= NP; ++i) {
    const double th = ANGLE(i);
    const bool known = sines != nullptr && sines->known[i];
    const double s1 = known ? sines->s[i] : std::sin(th), c1 = known ? sines->c[i] : std::cos(th);
    s2[i] = 2.0 * s1 * c1;
    c2[i] = c1 * c1 - s1 * s1;
    sk[i] = -s1; // sin and cos of (2n - 1) theta
    ck[i] = c1;
  }
  for (int k = 0; k <= order; ++k) {
    const double sign = k % 2 == 0 ? 1.0 : -1.0;
    for (int i = 0; i <= NP; ++i) {
      xs[i][k] = -sign * sk[i];
      ys[i][k] = sign * ck[i];
      const double next = sk[i] * c2[i] + ck[i] * s2[i];
      ck[i] = ck[i] * c2[i] - sk[i] * s2[i];
      sk[i] = next;
    }
  }
  // The normal equations, each sum over the points in the order of the points.
  double a[kMax * kMax] = {}, b[kMax] = {}, c[kMax] = {};
  double sums[kMaxOrder + 1][kMaxOrder + 1] = {};
  for (int i = 0; i <= NP; ++i) {
    const double y = Y(i), z = Z(i);
    for (int k = 0; k < nc; ++k) {
      const double xk = xs[i][k], yk = ys[i][k];
      for (int l = k; l < nc; ++l)
        sums[k][l] += xk * xs[i][l] + yk * ys[i][l];
      b[k] += y * xk + z * yk;
    }
  }
  for (int k = 0; k < nc; ++k) {
    for (int l = k; l < nc; ++l) // symmetric
      a[k * n + l] = a[l * n + k] = sums[k][l];
    const double alt = k % 2 == 0 ? 1.0 : -1.0;
    a[k * n + nc] = a[nc * n + k] = 1.0;
    a[k * n + nc + 1] = a[(nc + 1) * n + k] = alt;
  }
  b[nc] = Y(NP);
  b[nc + 1] = Z(0);
  if (!solve_partial_pivoting(n, 1, a, b, c, kSingularPivot) || !(std::fabs(c[0]) > 0.0))
    return false;
  CMAP.fill(0.0f);
  CMAP(1) = static_cast<float>(c[0]);
  for (int k = 0; k <= order; ++k)
    CMAP(k + 2) = static_cast<float>(c[k] / c[0]);
  return true;
}

enum class Fit { converged, failed, singular };

// Alternates the angles of the offset points on the mapped contour (the feet of their
// normals) and the least-squares coefficients for those angles. Each half step can only
// lower the sum of squares, so a rise of the deviation is rounding or a lost point: the
// iteration keeps the best coefficients found and stops when the deviation no longer falls
// by a meaningful amount. The first fit must come within the Lewis deviation. CMAP and ANGLE
// come in as the Lewis start and its angles (the higher coefficients of the start are zero, so
// its deviation is the Lewis one) and leave as the fit and its angles, with its deviation in rms.
Fit iterate(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            const OffsetTangents &T, ContourPoints &ANGLE, int order, float lewis_rms, float tol,
            MapVector &CMAP, float &rms) {
  float best = lewis_rms;
  MapVector trial;
  ContourPoints angle;
  // The sines of the angles in ANGLE, and of those of the trial.
  AngleSines sines_store[2];
  AngleSines *sines = nullptr, *trial_sines = &sines_store[0];
  for (int k = 1; k <= kMaxIterations; ++k) {
    trial = CMAP;
    if (!fit(NP, Y, Z, ANGLE, sines, order, trial))
      return Fit::singular;
    float d = 0.0f;
    angle = ANGLE;
    DIFFER(PI, NP, Y, Z, T, order, trial, angle, d, trial_sines);
    if (k == 1 && !(d <= lewis_rms + 1.0E-4f))
      return Fit::failed;
    if (!(d < best)) {
      // No lower deviation: the previous coefficients are the optimum (the first fit
      // always replaces the Lewis start, which is of order 2 only).
      rms = best;
      if (k == 1) {
        CMAP = trial;
        ANGLE = angle;
        rms = d;
      }
      return Fit::converged;
    }
    const float gain = best - d;
    CMAP = trial;
    ANGLE = angle;
    sines = trial_sines;
    trial_sines = sines == &sines_store[0] ? &sines_store[1] : &sines_store[0];
    best = d;
    rms = d;
    if (gain <= kConvergence * d + kResolution * tol)
      return Fit::converged;
  }
  return best < 10.0f * tol ? Fit::converged : Fit::failed;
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
  OffsetTangents tangents;
  offset_tangents(NP, Y, Z, tangents);
  float lewis_rms = 0.0f;
  DIFFER(PI, NP, Y, Z, tangents, 2, CMAP, ANGLE, lewis_rms);
  const ContourPoints lewis_angle = ANGLE;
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
  float rms = lewis_rms;
  for (;;) {
    lewis_start(CLEW, CMAP);
    ANGLE = lewis_angle;
    const Fit result = iterate(PI, NP, Y, Z, tangents, ANGLE, order, lewis_rms, tol, CMAP, rms);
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
  CMAP(13) = rms;
}

} // namespace korvan
