#pragma once
// Decimal digits of a real for the fixed-column writer, rounded half away from zero on the
// exact binary value. The fast forms work in 128-bit integers; the exact decimal expansion
// of the C library stands behind them for values out of their range.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvan::textio::digits {

// The forms that write into a caller's buffer of kFastRoom characters and give the count of
// digits, or 0 when the value lies outside the range of the 128-bit integers (then the string
// forms below give the digits).
inline constexpr int kFastRoom = 40;
std::size_t rounded_integer(double a, int p, char *buf);
std::size_t significant_digits(double a, int s, char *buf, int &x);

// The same as integers, when they fit in 64 bits (false otherwise): round(a * 10**p), and the
// first s <= 19 significant digits of a > 0 with their exponent x.
bool rounded_integer(double a, int p, std::uint64_t &v);
bool significant_digits(double a, int s, std::uint64_t &v, int &x);

// Two-digit groups "00".."99", for writing integers two digits at a time.
struct DigitPairs {
  char c[200];
  constexpr DigitPairs() : c() {
    for (int i = 0; i < 100; ++i) {
      c[2 * i] = static_cast<char>('0' + i / 10);
      c[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs;

// The number of decimal digits of v (1 for zero).
inline int digit_count(std::uint64_t v) {
  static constexpr std::uint64_t kTen[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};
  const std::uint64_t u = v | 1;                           // as many digits as v, and one for zero
  const int t = ((64 - std::countl_zero(u)) * 1233) >> 12; // about log10(u)
  return t + (u >= kTen[t] ? 1 : 0);
}

// The lowest `count` decimal digits of v written right to left, ending just before `end`, with
// leading zeros where v has fewer; v loses them. The first digit written, counted from `end`.
inline char *digits_back(char *end, std::uint64_t &v, std::size_t count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    const char *pair = kDigitPairs.c + 2 * (v % 100);
    end[0] = pair[0];
    end[1] = pair[1];
    v /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return end;
}

// round(a * 10**p) for a >= 0, as decimal digits without leading zeros ("0" for zero).
std::string rounded_integer(double a, int p);
void rounded_integer(double a, int p, std::string &out); // the same into `out`, reusing its room
// The first s significant digits of a > 0, rounded, and the exponent x with a ~ d.ddd * 10**x.
void significant_digits(double a, int s, std::string &digits, int &x);

// The same from the full decimal expansion printed by the C library: slow, always exact.
std::string rounded_integer_expanded(double a, int p);
void significant_digits_expanded(double a, int s, std::string &digits, int &x);

} // namespace korvan::textio::digits
