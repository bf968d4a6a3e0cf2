#pragma once
// Pieces shared by the frequency characteristic reports: the 6-character frequency fields, the
// wave length measure of the frequency column and the force unit.
#include <cmath>
#include <string>

#include "numeric/constants.h"
#include "textio/format.h"

namespace korvan::freqfields {

// A frequency value in a 6-character field added to `to`, with as many decimals as fit.
inline void add_field(std::string &to, float v) {
  static const textio::Format f3("(F6.3)"), f2("(F6.2)"), f1("(F6.1)");
  const textio::Value value[1] = {v};
  (v < 9.995f ? f3 : v < 99.95f ? f2 : f1).append(to, value);
  to.pop_back(); // the line end
}

// sqrt(L/lambda) when the frequencies are given as frequencies or as that root (KOMEG 1, 3),
// lambda/L when they are given as wave length ratios (KOMEG 2).
inline float wave_length_measure(int komeg, float L, float k) {
  if (komeg == 2)
    return (2.0f * kPi / k) / L;
  return std::sqrt(L * k / (2.0f * kPi));
}

// Forces in N with the density in kg/m3, otherwise in kN.
inline bool newton(float rho) {
  return rho > 500.0f;
}

} // namespace korvan::freqfields
