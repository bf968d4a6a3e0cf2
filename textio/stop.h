#pragma once
// The program stop: a step that meets an error, or the normal end, throws
// Stop; main catches it, flushes and closes every file, writes the one
// message line to the console and exits with `status`.
#include <string>
#include <string_view>

namespace korvan::textio {

struct Stop {
  std::string message; // the one line shown on the console
  int status;          // 0 for the normal end, 1 for an error
};

[[noreturn]] void stop(std::string_view message, int status = 1);
[[noreturn]] void normal_end(); // "END OF PROGRAM EXECUTION", status 0

} // namespace korvan::textio
