#pragma once
// Shared hull form area: the hull form data file as read and scaled.
#include <cstdint>
#include <string>

#include "numeric/farray.h"

namespace korvan {

struct HullForm {
};

} // namespace korvan
