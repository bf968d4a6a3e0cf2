#include "console/screen.h"

#include <cstdio>
#include <iostream>

#if defined(__unix__) || defined(__APPLE__)
#include <termios.h>
#include <unistd.h>
#define KORVAN_HAVE_TERMIOS 1
#endif

namespace korvan::console {

namespace {

std::string two_digits(int n) {
  std::string s = std::to_string(n);
  if (n >= 0 && n < 10)
    s.insert(s.begin(), '0');
  return s;
}

#ifdef KORVAN_HAVE_TERMIOS
// Raw mode for the lifetime of the object: no line editing, no echo.
class RawMode {
public:
  RawMode() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0)
      return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (active_)
      tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  RawMode(const RawMode &) = delete;
  RawMode &operator=(const RawMode &) = delete;
  bool active() const { return active_; }

private:
  termios saved_{};
  bool active_ = false;
};

bool raw_key(char &key) {
  unsigned char c = 0;
  if (::read(STDIN_FILENO, &c, 1) != 1)
    return false;
  key = static_cast<char>(c == '\r' ? '\n' : c);
  return true;
}
#endif

} // namespace

std::string at(int row, int col) {
  return "\x1b[" + two_digits(row) + ";" + two_digits(col) + "H";
}
std::string left(int n) {
  return "\x1b[" + std::to_string(n) + "D";
}
std::string attribute(int code) {
  return "\x1b[" + std::to_string(code) + "m";
}
std::string foreground(Colour c) {
  return attribute(30 + c);
}
std::string background(Colour c) {
  return attribute(40 + c);
}

Console::Console() : in_(std::cin), out_(std::cout) {
#ifdef KORVAN_HAVE_TERMIOS
  terminal_ = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
#endif
}

Console::Console(std::istream &in, std::ostream &out) : in_(in), out_(out) {}

void Console::put(std::string_view text) {
  out_ << text;
  out_.flush();
}

bool Console::read_line(std::string &line) {
  if (!std::getline(in_, line))
    return false;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

bool Console::read_key(char &key) {
#ifdef KORVAN_HAVE_TERMIOS
  if (terminal_) {
    out_.flush();
    RawMode raw;
    if (raw.active())
      return raw_key(key);
  }
#endif
  std::string line;
  if (!read_line(line))
    return false;
  key = line.empty() ? '\n' : line[0];
  return true;
}

bool Console::read_answer(std::string &answer, std::string_view single_keys, int width) {
  answer.clear();
  const auto max = static_cast<std::size_t>(width > 0 ? width : 1);
#ifdef KORVAN_HAVE_TERMIOS
  if (terminal_) {
    out_.flush();
    RawMode raw;
    if (raw.active()) {
      char key = 0;
      while (raw_key(key)) {
        if (key == '\n')
          return true;
        if (answer.empty() && single_keys.find(key) != std::string_view::npos) {
          answer = std::string(1, key);
          return true;
        }
        if ((key == '\b' || key == 127) && !answer.empty())
          answer.pop_back();
        else if (answer.size() < max && key >= ' ')
          answer += key;
      }
      return false;
    }
  }
#endif
  if (!read_line(answer))
    return false;
  if (answer.size() > max)
    answer.resize(max);
  return true;
}

bool Console::key_reassignment() const {
  // Only the DOS-style console drivers act on these sequences.
#if defined(_WIN32) || defined(__MSDOS__)
  return terminal_;
#else
  return false;
#endif
}

void Console::bind_to_enter(std::string_view keys) {
  if (!key_reassignment())
    return;
  for (char k : keys) {
    const std::string code = std::to_string(static_cast<unsigned char>(k));
    out_ << "\x1b[" << code << ';' << code << ";13p";
  }
  out_.flush();
}

void Console::unbind(std::string_view keys) {
  if (!key_reassignment())
    return;
  for (char k : keys) {
    const std::string code = std::to_string(static_cast<unsigned char>(k));
    out_ << "\x1b[" << code << ';' << code << 'p';
  }
  out_.flush();
}

} // namespace korvan::console
