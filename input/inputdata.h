#pragma once
// Shared input data area: the input data file of the run, its derived constants.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct InputData {
};

} // namespace korvan
