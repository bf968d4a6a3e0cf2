#pragma once
// Constants and geometry area: the hull at the actual draught and trim and its geometric data.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct Geometry {
};

} // namespace korvan
