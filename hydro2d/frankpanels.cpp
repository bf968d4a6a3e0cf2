#include "hydro2d/frankpanels.h"

#include <cmath>

namespace korvan {

namespace {

// Offsets closer than this fraction of the mean offset spacing are one point: the logarithms
// of the source potential and the segment directions need distinct points.
constexpr double kCoincident = 1.0E-6;
// Points inside the deepest one are put below it by this fraction of the spacing per index.
constexpr double kDeepestStep = 1.0E-4;

} // namespace

bool build_source_panels(std::int32_t KSUB, std::int32_t NP, const FArray<float, 0, 32> &Yo,
                         const FArray<float, 0, 32> &Zo, SourcePanels &p) {
  const float *Y = Yo.data();
  const float *Z = Zo.data();
  double h = 0.0;
  for (int i = 1; i <= NP; ++i)
    h += std::hypot(static_cast<double>(Y[i]) - Y[i - 1], static_cast<double>(Z[i]) - Z[i - 1]);
  h /= NP;
  const double tol = kCoincident * h;

  // Every second offset, coincident ones merged; the waterline point is kept as given.
  const int NH = NP / 2;
  double *x = p.x;
  double *z = p.z;
  int n = 0;
  for (int k = 1; k <= NH + 1; ++k) {
    const double xk = Y[2 * (k - 1)];
    const double zk = -static_cast<double>(Z[2 * (k - 1)]);
    if (n > 0 && std::hypot(xk - x[n], zk - z[n]) <= tol) {
      if (k == NH + 1 && n > 1) {
        x[n] = xk;
        z[n] = zk;
      }
      continue;
    }
    ++n;
    x[n] = xk;
    z[n] = zk;
  }
  if (n < 2)
    return false;

  // The contour must rise from its first point to the deepest one (tunnel and twin-hull forms).
  int kmin = 1;
  for (int k = 2; k <= n; ++k)
    if (z[k] < z[kmin])
      kmin = k;
  for (int k = 1; k < kmin; ++k)
    z[k] = z[kmin] - (kmin - k) * kDeepestStep * h;

  // Lid over the interior free surface of a surface-piercing section. Its points run inward
  // from the waterline point; a point that would not lie inward of the one before it (a
  // waterline narrower than half the breadth below it, or no waterline breadth at all) is
  // left out, since the lid must not fold back over itself or cover the outer free surface.
  int nl = 0;
  if (KSUB == 0) {
    const double xw = x[n];
    const double xb = x[n - 1];
    double lx[kSourceMaxLidPoints];
    int nc = 0;
    if (xw >= 6.0 * h) {
      lx[0] = 0.666667 * xw;
      lx[1] = 0.333333 * xw;
      lx[2] = 0.0;
      nc = 3;
    } else if (xb >= 4.0 * h) {
      lx[0] = xb / 2.0;
      lx[1] = 0.0;
      nc = 2;
    } else if (xb >= 2.0 * h) {
      lx[0] = 0.0;
      nc = 1;
    }
    const int nw = n;
    for (int c = 0; c < nc; ++c) {
      if (lx[c] < x[n] - tol) {
        ++n;
        x[n] = lx[c];
        z[n] = 0.0;
        ++nl;
      }
    }
    if (nl > 0)
      z[nw] = 0.0;
  }

  p.N = n - 1;
  p.NL = nl;
  double b = 0.0;
  for (int k = 1; k <= n; ++k)
    b = std::fmax(b, x[k]);
  if (!(b > tol))
    return false;
  p.b = b;
  for (int k = 1; k <= n; ++k) {
    x[k] /= b;
    z[k] /= b;
  }
  for (int j = 1; j <= p.N; ++j) {
    const double dx = x[j + 1] - x[j];
    const double dz = z[j + 1] - z[j];
    p.len[j] = std::hypot(dx, dz);
    p.ca[j] = dx / p.len[j];
    p.sa[j] = dz / p.len[j];
    p.xm[j] = (x[j] + x[j + 1]) / 2.0;
    p.zm[j] = (z[j] + z[j + 1]) / 2.0;
  }
  return true;
}

} // namespace korvan
