#include <cmath>

#include "numeric/integration.h"
#include "numeric/panels.h"

namespace korvan {

namespace {

// Parabola f(t) = g1 + b·t + a·t² through the values at t = -h1, 0, h2.
struct Parabola {
  double a, b;
};

Parabola fit(double h1, double h2, double H, const float *g) {
  const double d1 = static_cast<double>(g[0]) - g[1], d2 = static_cast<double>(g[2]) - g[1];
  const double a = (d2 / h2 + d1 / h1) / H;
  return {a, d2 / h2 - a * h2};
}

} // namespace

void INTCOSI(float DXTOL, std::int32_t N1, std::int32_t N2, float AK, float CM, const float *X,
             const float *FC, const float *FS, float XE, float &S) {
  S = 0.0f;
  const float dxtolw = 1.1f * DXTOL;
  const panels::End end = panels::find_end(dxtolw, N1, N2, X, XE);
  if (end.empty)
    return;
  // Across the ship the weight hardly changes when the waves run almost
  // perpendicular to it: then it is taken as one. A zero wave number gives
  // the same plain integral.
  const double K = -static_cast<double>(AK) * CM;
  const bool oscillating = std::fabs(CM) > 0.001f && K != 0.0;

  double s = 0.0;
  for (std::int32_t i = N1 + 1; i + 1 <= end.last; i += 2) {
    const float *fc = FC + 3 * ((i + 1) / 2 - 1);
    const float *fs = FS + 3 * ((i + 1) / 2 - 1);
    panels::Nodes c{{X[i - 1], X[i], X[i + 1]}, {fc[0], fc[1], fc[2]}};
    panels::Nodes d{{X[i - 1], X[i], X[i + 1]}, {fs[0], fs[1], fs[2]}};
    if (end.cut && i + 1 == end.last) {
      c = panels::cut(c, XE);
      d = panels::cut(d, XE);
    }
    const float *x = c.x;
    const float h1f = x[1] - x[0], h2f = x[2] - x[1], Hf = x[2] - x[0];
    if (panels::parabolic(h1f, h2f, Hf, dxtolw, true)) {
      if (oscillating) {
        const double u0 = K * x[0], u1 = K * x[1], u2 = K * x[2];
        const double h1 = u1 - u0, h2 = u2 - u1, H = u2 - u0;
        const Parabola pc = fit(h1, h2, H, c.f), ps = fit(h1, h2, H, d.f);
        const double sa = std::sin(u0), ca = std::cos(u0), sb = std::sin(u2), cb = std::cos(u2);
        s += (c.f[2] - 2.0 * pc.a) * sb + (pc.b + 2.0 * pc.a * h2) * cb -
             ((c.f[0] - 2.0 * pc.a) * sa + (pc.b - 2.0 * pc.a * h1) * ca);
        s += -(d.f[2] - 2.0 * ps.a) * cb + (ps.b + 2.0 * ps.a * h2) * sb -
             (-(d.f[0] - 2.0 * ps.a) * ca + (ps.b - 2.0 * ps.a * h1) * sa);
      } else {
        const double h1 = h1f, h2 = h2f, H = Hf;
        const Parabola pc = fit(h1, h2, H, c.f);
        s += c.f[1] * (h1 + h2) + pc.b * (h2 * h2 - h1 * h1) / 2.0 +
             pc.a * (h1 * h1 * h1 + h2 * h2 * h2) / 3.0;
      }
      continue;
    }
    // Two straight pieces; a piece shorter than the tolerance (coinciding
    // nodes, a step in the function) adds nothing.
    for (int j = 0; j < 2; ++j) {
      if (!(std::fabs(x[j + 1] - x[j]) >= dxtolw))
        continue;
      if (oscillating) {
        const double ua = K * x[j], ub = K * x[j + 1];
        const double sc = (static_cast<double>(c.f[j + 1]) - c.f[j]) / (ub - ua);
        const double ss = (static_cast<double>(d.f[j + 1]) - d.f[j]) / (ub - ua);
        const double sa = std::sin(ua), ca = std::cos(ua), sb = std::sin(ub), cb = std::cos(ub);
        s += c.f[j + 1] * sb + sc * cb - (c.f[j] * sa + sc * ca);
        s += -d.f[j + 1] * cb + ss * sb - (-d.f[j] * ca + ss * sa);
      } else {
        s += (static_cast<double>(c.f[j]) + c.f[j + 1]) / 2.0 * (x[j + 1] - x[j]);
      }
    }
  }
  S = static_cast<float>(oscillating ? s / K : s);
}

} // namespace korvan
