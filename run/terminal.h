#pragma once
// What the start-up step needs of the console beyond writing to the screen: the clock of the
// run, the single-key answer and whether the console understands key reassignment.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace korvan {

struct ClockTime {
  std::int32_t day = 0;    // day of the month, 1..31
  std::int32_t month = 0;  // month, 1..12
  std::int32_t year = 0;   // four-digit year
  std::int32_t hour = 0;   // hour, 0..23
  std::int32_t minute = 0; // minute, 0..59
};

// The local date and time; SOURCE_DATE_EPOCH (seconds since 1970, taken as UTC) stands in for
// the clock so that a listing can be reproduced.
ClockTime clock_now();

// True when the console takes the key reassignment sequences (ESC[k;k;13p) instead of
// printing them: only consoles that announce themselves as ANSI.SYS-like do.
bool console_binds_keys();

// The answer to a one-key question: one key in raw mode when the keyboard is the terminal,
// otherwise one line. Stops the program ("READ ERROR: NO KEYBOARD INPUT") at the end of input.
std::string read_key_answer(std::ostream &screen, std::istream &keyboard);

} // namespace korvan
