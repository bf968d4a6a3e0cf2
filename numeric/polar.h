#pragma once
// Amplitude and phase of a complex number.
#include <cstdint>

namespace korvan {

// KDEG = 1: PHASE in degrees in [0, 360); otherwise radians in (-PI, PI].
void POLAR(std::int32_t KDEG, float PI, float RE, float IM, float &AMP, float &PHASE);

} // namespace korvan
