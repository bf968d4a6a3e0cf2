#pragma once
// Sea-state tables: the wave frequency grid, wave numbers, coefficient frequencies and spectra.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct SeaStates {
};

} // namespace korvan
