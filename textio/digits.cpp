/*
 * Turns a non-negative double into decimal digits, either a * 10**p as an integer or the first s
 * significant digits with an exponent. The plain forms first try the header's 128-bit arithmetic,
 * and decimal() spells out the result. A count of 0 from that path means the value did not fit,
 * and the string forms then fall back on a long snprintf expansion whose text is rounded by hand.
 * The expanded forms do not touch the integer path, so each can check the other.
 */
#include "textio/digits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvan::textio::digits {
namespace {

using detail::power10;
using detail::scaled;
using detail::significant;
using detail::u128;

// All decimal digits of a >= 0 with `decimals` digits after the point, as
// printed by the C library (exact digits for the binary value).
void exact_digits(double a, int decimals, std::string &digits, std::size_t &point) {
  char small[256];
  int n = std::snprintf(small, sizeof small, "%.*f", decimals, a);
  std::string s;
  // snprintf's count leaves out the terminator, so n equal to the buffer size already means a
  // truncated text.
  if (n < static_cast<int>(sizeof small)) {
    s.assign(small, static_cast<std::size_t>(n));
  } else {
    s.resize(static_cast<std::size_t>(n) + 1);
    std::snprintf(s.data(), s.size(), "%.*f", decimals, a);
    s.resize(static_cast<std::size_t>(n));
  }
  const std::size_t dot = s.find('.');
  point = dot == std::string::npos ? s.size() : dot;
  digits = dot == std::string::npos ? s : s.substr(0, dot) + s.substr(dot + 1);
}

// Adds one to a string of decimal digits; returns true on a carry out.
bool increment(std::string &digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] == '9') {
      digits[k] = '0';
    } else {
      ++digits[k];
      return false;
    }
  }
  // Reached when no digit stopped the carry: "99" has become "00" and now grows to "100".
  digits.insert(digits.begin(), '1');
  return true;
}

// The decimal digits of v into buf (room for 39); their count.
std::size_t decimal(u128 v, char *buf) {
  char tmp[48];
  char *const end = tmp + sizeof tmp;
  char *p = end;
  while (v > UINT64_MAX) {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  auto w = static_cast<std::uint64_t>(v);
  while (w >= 100) {
    const auto r = static_cast<unsigned>(w % 100);
    w /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs.c + 2 * r, 2);
  }
  // Zero still yields one digit here, so callers can keep a count of 0 for "did not fit".
  if (w >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs.c + 2 * w, 2);
  } else {
    *--p = static_cast<char>('0' + w);
  }
  const auto n = static_cast<std::size_t>(end - p);
  std::memcpy(buf, p, n);
  return n;
}

} // namespace

std::string rounded_integer_expanded(double a, int p) {
  const int guard = 24 + (p > 0 ? p : 0); // enough for the nearest tie of any double
  std::string all;
  std::size_t point = 0;
  exact_digits(a, (p > 0 ? p : 0) + guard, all, point);
  // Digits kept, counted from the front: 1234.5 with p = -2 has point 4, so "12" stays and '3'
  // decides the rounding. Below zero, even the first digit lies under the rounding place and the
  // result is "0".
  const long keep = static_cast<long>(point) + p;
  std::string kept;
  char next = '0';
  if (keep > 0) {
    kept = all.substr(0, static_cast<std::size_t>(keep));
    next = all[static_cast<std::size_t>(keep)];
  } else if (keep == 0) {
    next = all[0];
  }
  if (kept.empty())
    kept.assign(1, '0');
  if (next >= '5')
    increment(kept);
  const std::size_t nz = kept.find_first_not_of('0');
  return nz == std::string::npos ? "0" : kept.substr(nz);
}

void significant_digits_expanded(double a, int s, std::string &digits, int &x) {
  const int guard = 24 + s;
  std::string str(static_cast<std::size_t>(s + guard + 16), '\0');
  const int n = std::snprintf(str.data(), str.size(), "%.*e", s - 1 + guard, a);
  str.resize(static_cast<std::size_t>(n));
  const std::size_t epos = str.find('e');
  x = std::atoi(str.c_str() + epos + 1);
  std::string all = str.substr(0, 1) + str.substr(2, epos - 2);
  digits = all.substr(0, static_cast<std::size_t>(s));
  // A carry out means all nines: 9.96 with s = 2 goes from "99" to "100", is cut to "10", and x
  // rises from 0 to 1.
  if (all[static_cast<std::size_t>(s)] >= '5' && increment(digits)) {
    digits.pop_back();
    ++x;
  }
}

std::size_t rounded_integer(double a, int p, char *buf) {
  u128 v;
  return scaled(a, p, v) ? decimal(v, buf) : 0;
}

void rounded_integer(double a, int p, std::string &out) {
  char buf[kFastRoom];
  if (const std::size_t n = rounded_integer(a, p, buf))
    out.assign(buf, n);
  else
    out = rounded_integer_expanded(a, p);
}

std::string rounded_integer(double a, int p) {
  std::string out;
  rounded_integer(a, p, out);
  return out;
}

std::size_t significant_digits(double a, int s, char *buf, int &x) {
  u128 v;
  // On a return of 0, x may not have been set, so the caller must take it from the expanded form.
  return significant(a, s, v, x) ? decimal(v, buf) : 0;
}

void significant_digits(double a, int s, std::string &digits, int &x) {
  char buf[kFastRoom];
  if (const std::size_t n = significant_digits(a, s, buf, x))
    digits.assign(buf, n);
  else
    significant_digits_expanded(a, s, digits, x);
}

} // namespace korvan::textio::digits
