#include "numeric/integration.h"
#include "numeric/panels.h"

namespace korvan {

void INT1XX(float DXTOL, std::int32_t N1, std::int32_t N2, const float *X, const float *F, float XE,
            float &S0, float &S1, float &S2) {
  S0 = S1 = S2 = 0.0f;
  const float dxtolw = 1.1f * DXTOL;
  const panels::End end = panels::find_end(dxtolw, N1, N2, X, XE);
  if (end.empty)
    return;
  double s0 = 0.0, s1 = 0.0, s2 = 0.0;
  for (std::int32_t i = N1 + 1; i + 1 <= end.last; i += 2) {
    panels::Nodes p{{X[i - 1], X[i], X[i + 1]}, {F[i - 1], F[i], F[i + 1]}};
    if (end.cut && i + 1 == end.last)
      p = panels::cut(p, XE);
    panels::add_moments(p, dxtolw, s0, s1, s2);
  }
  S0 = static_cast<float>(s0);
  S1 = static_cast<float>(s1);
  S2 = static_cast<float>(s2);
}

} // namespace korvan
