#pragma once
// Mass area: the mass distribution, its tuning, still-water loads and springs.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct Masses {
};

} // namespace korvan
