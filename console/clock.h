#pragma once
// The system clock, read once per run. When SOURCE_DATE_EPOCH is set (seconds
// since 1970, for reproducible listings) that time stands in for the clock,
// taken in UTC; otherwise the local time is used.
#include <ctime>

namespace korvan::console {

struct DateTime {
  int day = 1;     // day of the month, 1..31
  int month = 1;   // 1..12
  int year = 1970; // four digits
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
};

DateTime now();
// The same rule with the variable's value (nullptr when unset) and the clock
// reading given.
DateTime now(const char *source_date_epoch, std::time_t clock);

} // namespace korvan::console
