#include "console/clock.h"

#include <cerrno>
#include <cstdlib>

namespace korvan::console {

namespace {

DateTime from_tm(const std::tm &t) {
  return DateTime{t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min};
}

// The value of SOURCE_DATE_EPOCH when it is a plain non-negative number.
bool epoch_value(const char *text, std::time_t &t) {
  if (text == nullptr || *text == '\0')
    return false;
  errno = 0;
  char *end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < 0)
    return false;
  t = static_cast<std::time_t>(v);
  return true;
}

} // namespace

DateTime now(const char *source_date_epoch, std::time_t clock) {
  std::tm t{};
  std::time_t fixed = 0;
  if (epoch_value(source_date_epoch, fixed)) {
    if (gmtime_r(&fixed, &t) != nullptr)
      return from_tm(t);
  }
  if (localtime_r(&clock, &t) != nullptr)
    return from_tm(t);
  return DateTime{};
}

DateTime now() {
  return now(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr));
}

} // namespace korvan::console
