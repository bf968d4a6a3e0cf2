#include "textio/listing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvan::textio {
namespace {

TEST(Listing, NewPageWritesNumberedHeader) {
  std::ostringstream out;
  Listing l;
  l.out = &out;
  l.put_header(1, "Test ship");
  l.put_header(121, "Page: ");
  l.put_header(127, "TOO LONG FOR THE LINE");
  ASSERT_EQ(l.HEADER.size(), 129u);
  l.KPAGE = 1;
  l.new_page();
  EXPECT_EQ(l.KPAGE, 2);
  const std::string header = l.HEADER;
  EXPECT_EQ(header.substr(0, 10), "Test ship ");
  EXPECT_EQ(header.substr(120), "Page:   2");
  EXPECT_EQ(out.str(), "\n1" + header + "\n");
}

} // namespace
} // namespace korvan::textio
