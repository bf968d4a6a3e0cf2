#pragma once
// Anti-roll tank tables: per free-surface tank the roll moment it exerts on the ship, amplitude
// and phase at 33 frequencies and three roll amplitudes, interpolated from the tank data base.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct Tanks {
  FArray2<float, 1, 3, 0, 32> ARTOME; // ARTOME(L,f): frequencies of the tank tables (rad/s)
  // ARTAMP(L,k,f): moment amplitude per radian of roll at roll amplitude k (0.0333, 0.0667,
  // 0.1 rad); kN m/rad when RHOT is in t/m3, N m/rad when in kg/m3
  FArray3<float, 1, 3, 1, 3, 0, 32> ARTAMP;
  FArray3<float, 1, 3, 1, 3, 0, 32> ARTPHS; // ARTPHS(L,k,f): phase of that moment, -pi..0 (rad)
};

} // namespace korvan
