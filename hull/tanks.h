#pragma once
// Anti-roll tank tables: the free-surface tank data base and the interpolated tank values.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct Tanks {
};

} // namespace korvan
