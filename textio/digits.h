#pragma once
// Decimal digits of a real for the fixed-column writer, rounded half away from zero on the
// exact binary value. The fast forms work in 128-bit integers; the exact decimal expansion
// of the C library stands behind them for values out of their range.
#include <cstddef>
#include <string>

namespace korvan::textio::digits {

// The forms that write into a caller's buffer of kFastRoom characters and give the count of
// digits, or 0 when the value lies outside the range of the 128-bit integers (then the string
// forms below give the digits).
inline constexpr int kFastRoom = 40;
std::size_t rounded_integer(double a, int p, char *buf);
std::size_t significant_digits(double a, int s, char *buf, int &x);

// round(a * 10**p) for a >= 0, as decimal digits without leading zeros ("0" for zero).
std::string rounded_integer(double a, int p);
void rounded_integer(double a, int p, std::string &out); // the same into `out`, reusing its room
// The first s significant digits of a > 0, rounded, and the exponent x with a ~ d.ddd * 10**x.
void significant_digits(double a, int s, std::string &digits, int &x);

// The same from the full decimal expansion printed by the C library: slow, always exact.
std::string rounded_integer_expanded(double a, int p);
void significant_digits_expanded(double a, int s, std::string &digits, int &x);

} // namespace korvan::textio::digits
