#pragma once
// Records of the stored coefficient file KORVAN.TDP: sequential unformatted records, each
// framed by its length in bytes (a 4-byte integer) before and after it.
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

namespace korvan::tdp {

// One record of 4-byte items (integers or reals).
template <typename T> void write_record(std::ostream &out, const std::vector<T> &items) {
  static_assert(sizeof(T) == 4);
  const std::int32_t bytes = static_cast<std::int32_t>(items.size() * 4);
  out.write(reinterpret_cast<const char *>(&bytes), 4);
  out.write(reinterpret_cast<const char *>(items.data()), bytes);
  out.write(reinterpret_cast<const char *>(&bytes), 4);
}

// Reads one record that must hold exactly `count` items; false for a record of another
// length, a damaged frame or the end of the file.
template <typename T> bool read_record(std::istream &in, std::size_t count, std::vector<T> &items) {
  static_assert(sizeof(T) == 4);
  std::int32_t head = 0, tail = 0;
  if (!in.read(reinterpret_cast<char *>(&head), 4))
    return false;
  if (head != static_cast<std::int32_t>(count * 4))
    return false;
  items.resize(count);
  if (!in.read(reinterpret_cast<char *>(items.data()), head))
    return false;
  if (!in.read(reinterpret_cast<char *>(&tail), 4))
    return false;
  return tail == head;
}

} // namespace korvan::tdp
