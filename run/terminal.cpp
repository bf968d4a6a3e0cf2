#include "run/terminal.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>
#include <termios.h>
#include <unistd.h>

#include "textio/stop.h"

namespace korvan {

ClockTime clock_now() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  char *end = nullptr;
  const long long fixed = epoch ? std::strtoll(epoch, &end, 10) : 0;
  if (epoch && end != epoch && *end == '\0') {
    now = static_cast<std::time_t>(fixed);
    gmtime_r(&now, &parts);
  } else {
    localtime_r(&now, &parts);
  }
  return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min};
}

bool console_binds_keys() {
  const char *term = std::getenv("TERM");
  if (!term || !isatty(STDOUT_FILENO))
    return false;
  const std::string_view t(term);
  return t == "ansi.sys" || t == "ansi.sys-old" || t == "nansi.sys";
}

std::string read_key_answer(std::ostream &screen, std::istream &keyboard) {
  screen.flush();
  if (&keyboard == &std::cin && isatty(STDIN_FILENO)) {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) == 0) {
      termios raw = saved;
      raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &raw);
      char key = 0;
      const auto got = ::read(STDIN_FILENO, &key, 1);
      tcsetattr(STDIN_FILENO, TCSANOW, &saved);
      if (got != 1)
        textio::stop("READ ERROR: NO KEYBOARD INPUT");
      if (key == '\n' || key == '\r')
        return "";
      return std::string(1, key);
    }
  }
  std::string line;
  if (!std::getline(keyboard, line))
    textio::stop("READ ERROR: NO KEYBOARD INPUT");
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

} // namespace korvan
