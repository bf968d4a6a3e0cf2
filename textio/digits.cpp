#include "textio/digits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvan::textio::digits {
namespace {

__extension__ typedef unsigned __int128 u128; // GCC and Clang: exact products of 53 and 64 bits

// All decimal digits of a >= 0 with `decimals` digits after the point, as
// printed by the C library (exact digits for the binary value).
void exact_digits(double a, int decimals, std::string &digits, std::size_t &point) {
  char small[256];
  int n = std::snprintf(small, sizeof small, "%.*f", decimals, a);
  std::string s;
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
  digits.insert(digits.begin(), '1');
  return true;
}

int bit_length(u128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  return hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

struct Powers {
  u128 p[39];
  constexpr Powers() : p() {
    p[0] = 1;
    for (int i = 1; i < 39; ++i)
      p[i] = p[i - 1] * 10;
  }
};
constexpr Powers kPowers;

u128 power10(int n) {
  return kPowers.p[n];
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

// a * 10**p as an integer in 128 bits: truncated in `out`, and whether rounding half away
// from zero adds one in `up`. False when the exact quotient does not fit.
bool scaled(double a, int p, u128 &out, bool &up) {
  up = false;
  if (a == 0.0) {
    out = 0;
    return true;
  }
  std::uint64_t m; // a = m * 2**e exactly
  int e;
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased != 0) { // normal: the hidden bit above the 52 stored ones
    m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    e = biased - 1075;
  } else {
    int e2 = 0;
    const double fr = std::frexp(a, &e2);
    m = static_cast<std::uint64_t>(std::ldexp(fr, 53));
    e = e2 - 53;
  }
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
  if (p >= 0) {
    if (p > 19)
      return false;
    std::uint64_t n64; // the common case of a few digits: 64 bits are enough
    if (e < 0 && e > -64 &&
        !__builtin_mul_overflow(m, static_cast<std::uint64_t>(power10(p)), &n64)) {
      const int s = -e;
      out = n64 >> s;
      up = (n64 >> (s - 1)) & 1; // the remainder is at least a half
      return true;
    }
    const u128 n = static_cast<u128>(m) * static_cast<u128>(power10(p)); // below 2**117
    if (e >= 0) {
      if (bit_length(n) + e > 127)
        return false;
      out = n << e;
      return true;
    }
    const int s = -e;
    if (s >= 118) { // the value is below a half
      out = 0;
      return true;
    }
    out = n >> s;
    up = (n & ((static_cast<u128>(1) << s) - 1)) >= (static_cast<u128>(1) << (s - 1));
    return true;
  }
  const int q10 = -p;
  if (q10 > 38)
    return false;
  u128 n, d = power10(q10);
  if (e >= 0) {
    if (64 - std::countl_zero(m) + e > 127)
      return false;
    n = static_cast<u128>(m) << e;
  } else {
    if (bit_length(d) - e > 126)
      return false;
    n = m;
    d <<= -e;
  }
  if (n <= UINT64_MAX && d <= UINT64_MAX) { // the common case: one 64-bit division
    const auto n64 = static_cast<std::uint64_t>(n), d64 = static_cast<std::uint64_t>(d);
    const std::uint64_t r = n64 % d64;
    out = n64 / d64;
    up = r >= d64 - r;
    return true;
  }
  const u128 r = n % d;
  out = n / d;
  up = r >= d - r;
  return true;
}

// As above, rounded half away from zero.
bool scaled(double a, int p, u128 &out) {
  bool up = false;
  if (!scaled(a, p, out, up))
    return false;
  out += up ? 1 : 0;
  return true;
}

} // namespace

std::string rounded_integer_expanded(double a, int p) {
  const int guard = 24 + (p > 0 ? p : 0); // enough for the nearest tie of any double
  std::string all;
  std::size_t point = 0;
  exact_digits(a, (p > 0 ? p : 0) + guard, all, point);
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

namespace {

// The first s significant digits of a > 0 as an integer below 10**s, and their exponent x.
bool significant(double a, int s, u128 &v, int &x) {
  if (s < 1 || s > 30 || !std::isfinite(a) || a <= 0.0)
    return false;
  // With a = f * 2**e, 1/2 <= f < 1, the exponent x of a ~ d.ddd * 10**x is floor((e-1) log10 2)
  // or one above: 2**(e-1) <= a < 2**e. Scaled by the lower one, a has s or s + 1 digits.
  int e2 = 0;
  const auto biased = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff);
  if (biased != 0)
    e2 = biased - 1022;
  else
    std::frexp(a, &e2);
  const int guess = ((e2 - 1) * 78913) >> 18; // floor((e2-1) log10 2) for |e2| < 2600
  const u128 hi = power10(s);
  u128 t;
  bool up = false;
  if (!scaled(a, s - 1 - guess, t, up))
    return false;
  x = guess;
  if (s <= 19 && t <= UINT64_MAX) { // the common case, in 64 bits
    auto t64 = static_cast<std::uint64_t>(t);
    const auto hi64 = static_cast<std::uint64_t>(hi);
    if (t64 >= hi64) { // one digit more than asked: the last one decides the rounding
      up = t64 % 10 >= 5;
      t64 /= 10;
      ++x;
    }
    t64 += up ? 1 : 0;
    if (t64 >= hi64) { // rounding carried into a new digit: 10**s
      t64 /= 10;
      ++x;
    }
    v = t64;
    return true;
  }
  if (t >= hi) {
    up = t % 10 >= 5;
    t /= 10;
    ++x;
  }
  v = t + (up ? 1 : 0);
  if (v >= hi) {
    v /= 10;
    ++x;
  }
  return true;
}

} // namespace

std::size_t significant_digits(double a, int s, char *buf, int &x) {
  u128 v;
  return significant(a, s, v, x) ? decimal(v, buf) : 0;
}

bool significant_digits(double a, int s, std::uint64_t &v, int &x) {
  u128 w;
  if (s > 19 || !significant(a, s, w, x))
    return false;
  v = static_cast<std::uint64_t>(w);
  return true;
}

bool rounded_integer(double a, int p, std::uint64_t &v) {
  u128 w;
  if (!scaled(a, p, w) || w > UINT64_MAX)
    return false;
  v = static_cast<std::uint64_t>(w);
  return true;
}

void significant_digits(double a, int s, std::string &digits, int &x) {
  char buf[kFastRoom];
  if (const std::size_t n = significant_digits(a, s, buf, x))
    digits.assign(buf, n);
  else
    significant_digits_expanded(a, s, digits, x);
}

} // namespace korvan::textio::digits
