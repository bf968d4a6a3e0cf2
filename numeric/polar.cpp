#include <cmath>

#include "numeric/polar.h"

namespace korvan {

void POLAR(std::int32_t KDEG, float PI, float RE, float IM, float &AMP, float &PHASE) {
  AMP = static_cast<float>(std::sqrt(static_cast<double>(RE) * RE + static_cast<double>(IM) * IM));
  float phase = 0.0f;
  if (std::fabs(IM) >= 1.0E-15f)
    phase = IM > 0.0f ? PI / 2.0f : -PI / 2.0f;
  if (std::fabs(RE) > 1.0E-15f) {
    phase = static_cast<float>(std::atan(static_cast<double>(IM) / RE));
    if (RE < 0.0f)
      phase = IM < 0.0f ? phase - PI : phase + PI;
  }
  if (KDEG == 1) {
    if (phase < 0.0f)
      phase += 2.0f * PI;
    phase = phase * 180.0f / PI;
    // A phase just below zero can round up to a full turn.
    if (phase >= 360.0f)
      phase -= 360.0f;
  }
  PHASE = phase;
}

} // namespace korvan
