// Temporary files beside the file they replace.
#include "textio/tempfile.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace korvan::textio {

std::filesystem::path temporary_beside(const std::filesystem::path &target) {
  std::string name = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0)
    return {};
  ::close(fd);
  return name;
}

bool replace_file(const std::filesystem::path &path,
                  const std::function<void(std::ostream &)> &write) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec)
    target = path;
  const fs::path fresh = temporary_beside(target);
  if (fresh.empty())
    return false;
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    write(out);
    out.flush();
    out.close();
    if (!out) {
      fs::remove(fresh, ec);
      return false;
    }
  }
  const auto status = fs::status(target, ec);
  const bool had_file = !ec && fs::exists(status);
  fs::rename(fresh, target, ec);
  if (ec) {
    fs::remove(fresh, ec);
    return false;
  }
  if (had_file)
    fs::permissions(target, status.permissions(), ec);
  return true;
}

} // namespace korvan::textio
