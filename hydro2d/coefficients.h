#pragma once
// Coefficient area: mapping and two-dimensional added masses and dampings of every section.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct Coefficients {
};

} // namespace korvan
