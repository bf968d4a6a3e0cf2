#include "numeric/integration.h"
#include "numeric/panels.h"

namespace korvan {

void INT1XX(float DXTOL, std::int32_t N1, std::int32_t N2, const float *X, const float *F, float XE,
            float &S0, float &S1, float &S2) {
  panels::moments_up_to(
      DXTOL, N1, N2, X, XE,
      [F](std::int32_t i, float *f) {
        f[0] = F[i - 1];
        f[1] = F[i];
        f[2] = F[i + 1];
      },
      S0, S1, S2);
}

void int1xx_set(float DXTOL, std::int32_t N1, std::int32_t N2, const float *X, int NF,
                const float *const *F, float XE, float *S0, float *S1, float *S2) {
  for (int j = 0; j < NF; ++j)
    S0[j] = S1[j] = S2[j] = 0.0f;
  const float dxtolw = 1.1f * DXTOL;
  const panels::End end = panels::find_end(dxtolw, N1, N2, X, XE);
  if (end.empty)
    return;
  constexpr int kMaxSet = 16; // functions integrated together in one pass
  for (int j0 = 0; j0 < NF; j0 += kMaxSet) {
    const int nf = NF - j0 < kMaxSet ? NF - j0 : kMaxSet;
    double s0[kMaxSet] = {}, s1[kMaxSet] = {}, s2[kMaxSet] = {};
    for (std::int32_t i = N1 + 1; i + 1 <= end.last; i += 2) {
      const bool cut = end.cut && i + 1 == end.last;
      float x[3] = {X[i - 1], X[i], X[i + 1]};
      if (cut) {
        x[1] = (x[0] + XE) / 2.0f;
        x[2] = XE;
      }
      const panels::Shape g = panels::shape(x, dxtolw);
      float f0[kMaxSet], f1[kMaxSet], f2[kMaxSet];
      for (int j = 0; j < nf; ++j) {
        const float *f = F[j0 + j];
        panels::Nodes p{{X[i - 1], X[i], X[i + 1]}, {f[i - 1], f[i], f[i + 1]}};
        if (cut)
          p = panels::cut(p, XE);
        f0[j] = p.f[0];
        f1[j] = p.f[1];
        f2[j] = p.f[2];
      }
      panels::add_moments_set(g, nf, f0, f1, f2, s0, s1, s2);
    }
    for (int j = 0; j < nf; ++j) {
      S0[j0 + j] = static_cast<float>(s0[j]);
      S1[j0 + j] = static_cast<float>(s1[j]);
      S2[j0 + j] = static_cast<float>(s2[j]);
    }
  }
}

} // namespace korvan
