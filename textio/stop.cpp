#include "textio/stop.h"

namespace korvan::textio {

void stop(std::string_view message, int status) {
  throw Stop{std::string(message), status};
}

void normal_end() {
  throw Stop{"END OF PROGRAM EXECUTION", 0};
}

} // namespace korvan::textio
