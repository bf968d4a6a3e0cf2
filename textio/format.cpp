#include "textio/format.h"

#include "textio/digits.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace korvan::textio {

struct Format::Item {
  enum class Kind {
    I,      // Iw, Iw.m
    F,      // Fw.d
    E,      // Ew.d, Ew.dEe
    D,      // Dw.d
    ES,     // ESw.d
    G,      // Gw.d
    A,      // A, Aw
    X,      // nX, TRn
    T,      // Tn
    TL,     // TLn
    Text,   // 'text', "text", nHtext
    Slash,  // /
    Colon,  // :
    Scale,  // kP
    Plus,   // SP
    NoPlus, // SS, S
    Group,  // n(...)
    Nop,    // BN, BZ: input only
  };
  Kind kind = Kind::Nop;
  int repeat = 1;
  int w = -1; // field width, -1 when not given
  int d = -1; // decimals (or minimum digits of Iw.m), -1 when not given
  int e = -1; // exponent digits of Ew.dEe, -1 when not given
  std::string text;
  std::vector<Item> group;

  bool is_data() const {
    switch (kind) {
    case Kind::I:
    case Kind::F:
    case Kind::E:
    case Kind::D:
    case Kind::ES:
    case Kind::G:
    case Kind::A:
      return true;
    default:
      return false;
    }
  }
};

namespace {

using Item = Format::Item;
using Kind = Item::Kind;

// ---------------------------------------------------------------- parsing

class Parser {
public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::vector<Item> parse_all() {
    skip_blanks();
    std::vector<Item> items;
    if (i_ < s_.size() && s_[i_] == '(') {
      ++i_;
      items = parse_list(true);
      skip_blanks();
      if (i_ != s_.size())
        fail("text after the closing parenthesis");
    } else {
      items = parse_list(false);
    }
    return items;
  }

private:
  [[noreturn]] void fail(const char *why) const {
    throw std::invalid_argument("format \"" + std::string(s_) + "\": " + why);
  }
  void skip_blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t'))
      ++i_;
  }
  char peek() {
    skip_blanks();
    return i_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_])))
                          : '\0';
  }
  bool digit_next() {
    skip_blanks();
    return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]));
  }
  int number() {
    skip_blanks();
    if (!digit_next())
      fail("number expected");
    long n = 0;
    while (digit_next()) {
      n = n * 10 + (s_[i_++] - '0');
      if (n > 1000000)
        fail("number too large");
    }
    return static_cast<int>(n);
  }

  std::string quoted() {
    const char q = s_[i_++];
    std::string t;
    for (;;) {
      if (i_ >= s_.size())
        fail("unterminated text");
      if (s_[i_] == q) {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == q) {
          t += q; // '' inside the text is one quote
          i_ += 2;
          continue;
        }
        ++i_;
        return t;
      }
      t += s_[i_++];
    }
  }

  std::vector<Item> parse_list(bool nested) {
    std::vector<Item> items;
    for (;;) {
      char c = peek();
      if (c == ',') {
        ++i_;
        continue;
      }
      if (c == ')') {
        if (!nested)
          fail("unbalanced parenthesis");
        ++i_;
        return items;
      }
      if (c == '\0') {
        if (nested)
          fail("missing closing parenthesis");
        return items;
      }
      items.push_back(parse_item());
    }
  }

  Item parse_item() {
    Item it;
    bool have_number = false;
    bool negative = false;
    int n = 1;
    char c = peek();
    if (c == '-' || c == '+') {
      negative = c == '-';
      ++i_;
      if (!digit_next())
        fail("number expected after sign");
    }
    if (digit_next()) {
      n = number();
      have_number = true;
    }
    c = peek();
    if (negative && c != 'P')
      fail("signed number before a descriptor other than P");
    if (c == 'P') {
      ++i_;
      if (!have_number)
        fail("P without scale factor");
      it.kind = Kind::Scale;
      it.w = negative ? -n : n;
      return it;
    }
    if (c == 'X') {
      ++i_;
      it.kind = Kind::X;
      it.w = n;
      return it;
    }
    if (c == 'H') {
      if (!have_number)
        fail("H without count");
      ++i_;
      if (i_ + static_cast<std::size_t>(n) > s_.size())
        fail("Hollerith text runs past the end");
      it.kind = Kind::Text;
      it.text = std::string(s_.substr(i_, static_cast<std::size_t>(n)));
      i_ += static_cast<std::size_t>(n);
      return it;
    }
    it.repeat = n;
    if (have_number && n == 0)
      fail("repeat count of zero");
    if (c == '(') {
      ++i_;
      it.kind = Kind::Group;
      it.group = parse_list(true);
      return it;
    }
    if (c == '\'' || c == '"') {
      it.kind = Kind::Text;
      it.text = quoted();
      return it;
    }
    if (c == '/') {
      ++i_;
      it.kind = Kind::Slash;
      return it;
    }
    if (c == ':') {
      ++i_;
      it.kind = Kind::Colon;
      return it;
    }
    ++i_;
    const char c2 = peek();
    switch (c) {
    case 'I':
      it.kind = Kind::I;
      it.w = number();
      if (peek() == '.') {
        ++i_;
        it.d = number();
      }
      return it;
    case 'F':
      it.kind = Kind::F;
      width_and_decimals(it);
      return it;
    case 'E':
      if (c2 == 'S') {
        ++i_;
        it.kind = Kind::ES;
      } else {
        it.kind = Kind::E;
      }
      width_and_decimals(it);
      exponent_digits(it);
      return it;
    case 'D':
      it.kind = Kind::D;
      width_and_decimals(it);
      return it;
    case 'G':
      it.kind = Kind::G;
      width_and_decimals(it);
      exponent_digits(it);
      return it;
    case 'A':
      it.kind = Kind::A;
      if (digit_next())
        it.w = number();
      return it;
    case 'T':
      if (c2 == 'L' || c2 == 'R') {
        ++i_;
        it.kind = c2 == 'L' ? Kind::TL : Kind::X;
      } else {
        it.kind = Kind::T;
      }
      it.w = number();
      it.repeat = 1;
      return it;
    case 'S':
      if (c2 == 'P') {
        ++i_;
        it.kind = Kind::Plus;
      } else {
        if (c2 == 'S')
          ++i_;
        it.kind = Kind::NoPlus;
      }
      return it;
    case 'B':
      if (c2 != 'N' && c2 != 'Z')
        fail("unknown descriptor");
      ++i_;
      it.kind = Kind::Nop;
      return it;
    default:
      fail("unknown descriptor");
    }
  }

  void width_and_decimals(Item &it) {
    it.w = number();
    if (peek() != '.')
      fail("decimals expected");
    ++i_;
    it.d = number();
  }
  void exponent_digits(Item &it) {
    if (peek() == 'E') {
      ++i_;
      it.e = number();
      if (it.e == 0)
        fail("exponent width of zero");
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// ---------------------------------------------------------------- the record buffer

// The characters of the records being written, all in one buffer: on the stack for the few
// records of one write, on the heap only when they outgrow it. Every field is edited straight
// into it at its end.
class Buffer {
public:
  Buffer() = default;
  Buffer(const Buffer &) = delete;
  Buffer &operator=(const Buffer &) = delete;

  const char *data() const { return b_; }
  char *data() { return b_; }
  std::size_t size() const { return n_; }
  void truncate(std::size_t n) { n_ = n; }
  void push(char c) {
    if (n_ == cap_)
      grow(n_ + 1);
    b_[n_++] = c;
  }
  void append(const char *s, std::size_t k) {
    if (k > cap_ - n_)
      grow(n_ + k);
    std::memcpy(b_ + n_, s, k);
    n_ += k;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  void fill(std::size_t k, char c) {
    if (k > cap_ - n_)
      grow(n_ + k);
    std::memset(b_ + n_, c, k);
    n_ += k;
  }
  // Room for k more characters at the end; the pointer to the first of them.
  char *room(std::size_t k) {
    if (k > cap_ - n_)
      grow(n_ + k);
    return b_ + n_;
  }
  void advance(std::size_t k) { n_ += k; }

private:
  void grow(std::size_t need) {
    const std::size_t cap = std::max(need, 2 * cap_);
    std::unique_ptr<char[]> h(new char[cap]);
    std::memcpy(h.get(), b_, n_);
    heap_ = std::move(h);
    b_ = heap_.get();
    cap_ = cap;
  }

  char inline_[4096];
  std::unique_ptr<char[]> heap_;
  char *b_ = inline_;
  std::size_t n_ = 0;
  std::size_t cap_ = sizeof inline_;
};

// ---------------------------------------------------------------- numbers
//
// Each edit appends its field at the end of `out`; `start` is where the field begins.

// Decimal digits of one field: in a small array, or in a string for the rare long ones.
class Digits {
public:
  std::string_view rounded(double a, int p) {
    if (const std::size_t n = digits::rounded_integer(a, p, buf_))
      return {buf_, n};
    big_ = digits::rounded_integer_expanded(a, p);
    return big_;
  }
  std::string_view significant(double a, int s, int &x) {
    if (const std::size_t n = digits::significant_digits(a, s, buf_, x))
      return {buf_, n};
    digits::significant_digits_expanded(a, s, big_, x);
    return big_;
  }
  std::string_view zeros(int s) {
    const auto n = static_cast<std::size_t>(s);
    if (n <= sizeof buf_) {
      std::memset(buf_, '0', n);
      return {buf_, n};
    }
    big_.assign(n, '0');
    return big_;
  }

private:
  char buf_[digits::kFastRoom];
  std::string big_;
};

void stars(int w, std::size_t start, Buffer &out) {
  out.truncate(start);
  out.fill(w > 0 ? static_cast<std::size_t>(w) : 1, '*');
}

// Right-justifies the field body from `start` in w columns; w == 0 means the minimal width.
void fit(std::size_t start, int w, Buffer &out) {
  if (w == 0)
    return;
  const auto width = static_cast<std::size_t>(w);
  const std::size_t len = out.size() - start;
  if (len > width)
    return stars(w, start, out);
  if (len < width) {
    const std::size_t pad = width - len;
    out.room(pad);
    char *const b = out.data() + start;
    std::memmove(b + pad, b, len);
    std::memset(b, ' ', pad);
    out.advance(pad);
  }
}

void put_sign(bool negative, bool plus, Buffer &out) {
  if (negative)
    out.push('-');
  else if (plus)
    out.push('+');
}

void non_finite(double v, int w, bool plus, Buffer &out) {
  const std::size_t start = out.size();
  if (std::isnan(v)) {
    out.append("NaN", 3);
  } else {
    put_sign(v < 0, plus, out);
    const std::size_t longer = out.size() - start + 8;
    if (w == 0 || static_cast<std::size_t>(w) >= longer)
      out.append("Infinity", 8);
    else
      out.append("Inf", 3);
  }
  fit(start, w, out);
}

// Fw.d with scale factor `scale`.
void format_F(double v, int w, int d, int scale, bool plus, Digits &dg, Buffer &out) {
  if (!std::isfinite(v))
    return non_finite(v, w, plus, out);
  const std::size_t start = out.size();
  const bool negative = std::signbit(v); // a negative value that rounds to zero keeps its sign
  const std::string_view n = dg.rounded(std::fabs(v), d + scale);
  const auto ud = static_cast<std::size_t>(d);
  // The field's length first, so that its blanks go in front without moving the text.
  const bool fraction_only = n.size() <= ud;
  const std::size_t sign_len = negative || plus ? 1 : 0;
  std::size_t len = sign_len + (fraction_only ? 2 + ud : n.size() + 1);
  bool drop_zero = false;
  if (w > 0 && len > static_cast<std::size_t>(w) && fraction_only && d > 0) {
    drop_zero = true; // the leading zero goes first when the field is too narrow
    --len;
  }
  if (w > 0 && len > static_cast<std::size_t>(w))
    return stars(w, start, out);
  const std::size_t pad = w > 0 ? static_cast<std::size_t>(w) - len : 0;
  char *p = out.room(pad + len);
  std::memset(p, ' ', pad);
  p += pad;
  if (negative)
    *p++ = '-';
  else if (plus)
    *p++ = '+';
  if (!fraction_only) {
    const std::size_t whole = n.size() - ud;
    std::memcpy(p, n.data(), whole);
    p += whole;
    *p++ = '.';
    std::memcpy(p, n.data() + whole, ud);
  } else {
    if (!drop_zero)
      *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', ud - n.size());
    p += ud - n.size();
    std::memcpy(p, n.data(), n.size());
  }
  out.advance(pad + len);
}

// Ew.d, Dw.d (letter) with scale factor k; ES when `scientific`.
void format_E(double v, int w, int d, int e, int k, bool plus, char letter, bool scientific,
              Digits &dg, Buffer &out) {
  if (!std::isfinite(v))
    return non_finite(v, w, plus, out);
  const std::size_t start = out.size();
  if (scientific)
    k = 1;
  if (k <= -d || k >= d + 2)
    return stars(w, start, out);
  const int s = k > 0 ? d + 1 : d + k; // significant digits shown
  const bool negative = std::signbit(v);
  int x = 0;
  std::string_view digits;
  if (v == 0.0) {
    digits = dg.zeros(s);
    x = k - 1; // exponent printed as zero
  } else {
    digits = dg.significant(std::fabs(v), s, x);
  }
  const int expo = x + 1 - k;
  // The exponent part first, so that the field's length is known before it is written.
  const int mag = expo < 0 ? -expo : expo;
  char ebuf[24];
  char *const eend = ebuf + sizeof ebuf;
  char *ep = eend;
  for (int m = mag; m > 0 || ep == eend; m /= 10)
    *--ep = static_cast<char>('0' + m % 10);
  const auto nd = static_cast<int>(eend - ep);
  if (e > 0) {
    if (nd > e)
      return stars(w, start, out);
    for (int z = nd; z < e; ++z)
      *--ep = '0';
    *--ep = expo < 0 ? '-' : '+';
    *--ep = letter;
  } else if (mag <= 99) {
    if (nd < 2)
      *--ep = '0';
    *--ep = expo < 0 ? '-' : '+';
    *--ep = letter;
  } else if (mag <= 999) {
    *--ep = expo < 0 ? '-' : '+';
  } else {
    return stars(w, start, out);
  }
  const auto exp_len = static_cast<std::size_t>(eend - ep);
  const std::size_t sign_len = negative || plus ? 1 : 0;
  const auto nk = static_cast<std::size_t>(k > 0 ? k : -k);
  // Mantissa: d.ddd with k digits before the point, or 0.00ddd with -k zeros after it.
  std::size_t len = sign_len + exp_len + 1 + digits.size() + (k > 0 ? 0 : 1 + nk);
  bool drop_zero = false;
  if (w > 0 && len > static_cast<std::size_t>(w) && k <= 0) {
    drop_zero = true; // the leading zero goes first when the field is too narrow
    --len;
  }
  if (w > 0 && len > static_cast<std::size_t>(w))
    return stars(w, start, out);
  const std::size_t pad = w > 0 ? static_cast<std::size_t>(w) - len : 0;
  char *p = out.room(pad + len);
  std::memset(p, ' ', pad);
  p += pad;
  if (negative)
    *p++ = '-';
  else if (plus)
    *p++ = '+';
  if (k > 0) {
    std::memcpy(p, digits.data(), nk);
    p += nk;
    *p++ = '.';
    std::memcpy(p, digits.data() + nk, digits.size() - nk);
    p += digits.size() - nk;
  } else {
    if (!drop_zero)
      *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', nk);
    p += nk;
    std::memcpy(p, digits.data(), digits.size());
    p += digits.size();
  }
  std::memcpy(p, ep, exp_len);
  out.advance(pad + len);
}

void format_G(double v, int w, int d, int e, int k, bool plus, Digits &dg, Buffer &out) {
  if (!std::isfinite(v))
    return non_finite(v, w, plus, out);
  const int n = e > 0 ? e + 2 : 4; // blanks standing for the exponent
  int x = 0;
  if (v != 0.0 && d > 0)
    dg.significant(std::fabs(v), d, x);
  if (v == 0.0 || (d > 0 && x + 1 >= 0 && x + 1 <= d)) {
    const int decimals = v == 0.0 ? (d > 0 ? d - 1 : 0) : d - (x + 1);
    const int fw = w == 0 ? 0 : w - n;
    if (w != 0 && fw <= 0)
      return stars(w, out.size(), out);
    format_F(v, fw, decimals, 0, plus, dg, out);
    out.fill(static_cast<std::size_t>(n), ' ');
    return;
  }
  format_E(v, w, d, e, k, plus, 'E', false, dg, out);
}

void format_I(long long v, int w, int m, bool plus, Buffer &out) {
  const std::size_t start = out.size();
  char buf[32];
  unsigned long long mag =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char *const end = buf + sizeof buf;
  char *p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(mag % 10));
    mag /= 10;
  } while (mag);
  int nd = static_cast<int>(end - p);
  if (m >= 0 && m == 0 && v == 0)
    nd = 0;
  const std::size_t zeros = m > nd ? static_cast<std::size_t>(m - nd) : 0;
  const std::size_t len =
      (v < 0 || plus ? 1 : 0) + zeros + static_cast<std::size_t>(nd); // the body
  if (w > 0 && len < static_cast<std::size_t>(w))                     // the blanks in front first
    out.fill(static_cast<std::size_t>(w) - len, ' ');
  put_sign(v < 0, plus, out);
  out.fill(zeros, '0');
  out.append(p, static_cast<std::size_t>(nd));
  if (w > 0 && len > static_cast<std::size_t>(w))
    stars(w, start, out);
}

void format_A(std::string_view s, int w, Buffer &out) {
  if (w < 0)
    return out.append(s);
  const auto width = static_cast<std::size_t>(w);
  if (s.size() >= width)
    return out.append(s.data(), width);
  out.fill(width - s.size(), ' ');
  out.append(s);
}

// ---------------------------------------------------------------- writing

bool as_real(const Value &v, double &x) {
  if (const auto *i = std::get_if<std::int32_t>(&v))
    x = *i;
  else if (const auto *f = std::get_if<float>(&v))
    x = *f;
  else if (const auto *dd = std::get_if<double>(&v))
    x = *dd;
  else
    return false;
  return true;
}

class Writer {
public:
  Writer(std::span<const Value> values, Buffer &out) : values_(values), out_(out) {
    rec_ = out.size();
  }

  // Runs the items from `from`; false once the output has ended (a data item
  // or a colon met with no value left).
  bool run(const std::vector<Item> &items, std::size_t from) {
    for (std::size_t idx = from; idx < items.size(); ++idx) {
      const Item &it = items[idx];
      for (int r = 0; r < it.repeat; ++r) {
        if (it.kind == Kind::Group) {
          if (!run(it.group, 0))
            return false;
          continue;
        }
        if (it.is_data()) {
          if (next_ >= values_.size())
            return false;
          field(it, values_[next_++]);
          continue;
        }
        switch (it.kind) {
        case Kind::Colon:
          if (next_ >= values_.size())
            return false;
          break;
        case Kind::Slash:
          end_record();
          break;
        case Kind::Text:
          put(it.text);
          break;
        case Kind::X:
          pos_ += static_cast<std::size_t>(it.w);
          break;
        case Kind::T:
          pos_ = it.w > 0 ? static_cast<std::size_t>(it.w - 1) : 0;
          break;
        case Kind::TL:
          pos_ = pos_ > static_cast<std::size_t>(it.w) ? pos_ - static_cast<std::size_t>(it.w) : 0;
          break;
        case Kind::Scale:
          scale_ = it.w;
          break;
        case Kind::Plus:
          plus_ = true;
          break;
        case Kind::NoPlus:
          plus_ = false;
          break;
        default:
          break;
        }
      }
    }
    return true;
  }

  std::size_t used() const { return next_; }
  bool values_left() const { return next_ < values_.size(); }
  void end_record() {
    out_.push('\n');
    rec_ = out_.size();
    pos_ = 0;
  }

private:
  // Blanks up to the column of the next field when blanks or a tab moved it past the end.
  std::size_t to_column() {
    const std::size_t len = out_.size() - rec_;
    if (pos_ > len)
      out_.fill(pos_ - len, ' ');
    return len;
  }
  // The field of k characters just edited at `start`, the end of the buffer, moved back over
  // the record where a tab to the left placed it.
  void place(std::size_t start, std::size_t len) {
    const std::size_t k = out_.size() - start;
    if (pos_ < len) {
      char *const b = out_.data();
      const std::size_t at = rec_ + pos_;
      std::memmove(b + at, b + start, k);
      out_.truncate(pos_ + k >= len ? at + k : start);
    }
    pos_ += k;
  }
  void put(std::string_view s) {
    const std::size_t len = to_column();
    const std::size_t start = out_.size();
    out_.append(s);
    place(start, len);
  }
  void field(const Item &it, const Value &v) {
    const std::size_t len = to_column();
    const std::size_t start = out_.size();
    edit(it, v);
    place(start, len);
  }

  // The field of `v` edited by `it`, at the end of the buffer.
  void edit(const Item &it, const Value &v) {
    Buffer &out = out_;
    if (it.kind == Kind::A) {
      if (const auto *s = std::get_if<std::string_view>(&v))
        return format_A(*s, it.w, out);
      return stars(it.w > 0 ? it.w : 1, out.size(), out);
    }
    if (it.kind == Kind::G && std::holds_alternative<std::string_view>(v))
      return format_A(std::get<std::string_view>(v), it.w, out);
    if (it.kind == Kind::I || (it.kind == Kind::G && std::holds_alternative<std::int32_t>(v))) {
      long long n = 0;
      if (const auto *i = std::get_if<std::int32_t>(&v)) {
        n = *i;
      } else {
        double x = 0;
        if (!as_real(v, x) || !std::isfinite(x) || std::fabs(x) > 9.2e18)
          return stars(it.w, out.size(), out);
        n = std::llround(x); // a real given to I is taken to the nearest integer
      }
      return format_I(n, it.w, it.kind == Kind::I ? it.d : -1, plus_, out);
    }
    double x = 0;
    if (!as_real(v, x))
      return stars(it.w, out.size(), out);
    switch (it.kind) {
    case Kind::F:
      return format_F(x, it.w, it.d, scale_, plus_, digits_, out);
    case Kind::E:
      return format_E(x, it.w, it.d, it.e, scale_, plus_, 'E', false, digits_, out);
    case Kind::D:
      return format_E(x, it.w, it.d, it.e, scale_, plus_, 'D', false, digits_, out);
    case Kind::ES:
      return format_E(x, it.w, it.d, it.e, scale_, plus_, 'E', true, digits_, out);
    default:
      return format_G(x, it.w, it.d, it.e, scale_, plus_, digits_, out);
    }
  }

  std::span<const Value> values_;
  Buffer &out_;
  std::size_t next_ = 0;
  std::size_t rec_ = 0; // where the record being written begins in the buffer
  std::size_t pos_ = 0; // column of the next field in that record
  int scale_ = 0;
  bool plus_ = false;
  Digits digits_;
};

} // namespace

Format::Format(std::string_view text) : items_(Parser(text).parse_all()) {
  for (std::size_t k = 0; k < items_.size(); ++k)
    if (items_[k].kind == Item::Kind::Group)
      reversion_ = k;
}

Format::~Format() = default;
Format::Format(const Format &) = default;
Format::Format(Format &&) noexcept = default;
Format &Format::operator=(const Format &) = default;
Format &Format::operator=(Format &&) noexcept = default;

namespace {

// The records of `values` edited by `f` into `out`.
void edit_records(const std::vector<Item> &items, std::size_t reversion,
                  std::span<const Value> values, Buffer &out) {
  Writer w(values, out);
  std::size_t from = 0;
  for (;;) {
    const std::size_t before = w.used();
    if (!w.run(items, from) || !w.values_left() || w.used() == before)
      break; // a format without data items cannot take the values left
    w.end_record();
    from = reversion;
  }
  w.end_record();
}

} // namespace

std::string Format::text(std::span<const Value> values) const {
  Buffer b;
  edit_records(items_, reversion_, values, b);
  return std::string(b.data(), b.size());
}

void Format::append(std::string &out, std::span<const Value> values) const {
  Buffer b;
  edit_records(items_, reversion_, values, b);
  out.append(b.data(), b.size());
}

void Format::write(std::ostream &out, std::span<const Value> values) const {
  Buffer b;
  edit_records(items_, reversion_, values, b);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

std::string format(std::string_view fmt, std::initializer_list<Value> values) {
  return Format(fmt).text(std::span<const Value>(values.begin(), values.size()));
}
std::string format(std::string_view fmt, std::span<const Value> values) {
  return Format(fmt).text(values);
}
void write(std::ostream &out, std::string_view fmt, std::initializer_list<Value> values) {
  Format(fmt).write(out, std::span<const Value>(values.begin(), values.size()));
}
void write(std::ostream &out, std::string_view fmt, std::span<const Value> values) {
  Format(fmt).write(out, values);
}
std::string record(std::string_view fmt, std::initializer_list<Value> values) {
  std::string s = format(fmt, values);
  if (!s.empty() && s.back() == '\n')
    s.pop_back();
  return s;
}

} // namespace korvan::textio
