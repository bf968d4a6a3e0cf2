// A file that cannot be written (a full disk: here the device that takes nothing) ends the run
// with its write error and status 1, never with the normal end.
#include <filesystem>

#include "tests/e2e/korvan_test_util.h"

namespace korvan::e2e {
namespace {

class WriteErrors : public KorvanFolder {
protected:
  void SetUp() override {
    KorvanFolder::SetUp();
    put("WIGLEY.HUL", example("WIGLEY.HUL"));
    put("WIGLEY.INP", example("WIGLEY.INP"));
  }
};

TEST_F(WriteErrors, FullDiskStopsWithTheWriteErrorOfTheFile) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full on this system";
  struct Case {
    const char *what;
    const char *listing; // listing name on the command line
    const char *full;    // file of the run made a link to the full device, or nullptr
    const char *message;
  };
  const Case cases[] = {
      {"listing", "/dev/full", nullptr, "Write error: output listing."},
      {"data file", "WIGLEY.OUT", "KORVAN.DAT", "Write error: KORVAN.DAT file."},
      {"stored coefficient file", "WIGLEY.OUT", "KORVAN.TDP", "Write error: KORVAN.TDP file."},
  };
  for (const Case &c : cases) {
    for (const char *f : {"KORVAN.DAT", "KORVAN.TDP"})
      std::filesystem::remove(dir / f);
    if (c.full != nullptr)
      std::filesystem::create_symlink("/dev/full", dir / c.full);
    const Result r = korvan(std::string("WIGLEY.HUL WIGLEY.INP ") + c.listing);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.last_line(), c.message) << c.what;
  }
}

// The run list is rewritten with the count 0 before the first run. With no room on the disk
// that rewrite fails, and the list must stay whole as it was, not be cut off where the disk
// ran full. A file-size limit far below the list's size stands for the full disk; ignoring
// the signal of that limit makes each write fail instead of killing the program.
TEST_F(WriteErrors, AFullDiskKeepsTheRunListWhole) {
  std::string list = "25\n";
  for (int i = 1; i <= 25; ++i)
    list += "WIGLEY.HUL WIGLEY.INP A" + std::to_string(i) + ".OUT\n";
  put("KORVAN.FIL", list);
  const std::string cmd = "cd '" + dir.string() +
                          "' && trap '' XFSZ && ulimit -f 1 && SOURCE_DATE_EPOCH=0 '" KORVAN_EXE
                          "' < /dev/null > /dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  EXPECT_NE(raw, 0) << "the listing cannot be written either";
  EXPECT_EQ(get("KORVAN.FIL"), list);
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind("KORVAN.FIL.", 0), std::string::npos)
        << "temporary left behind: " << entry.path();
}

} // namespace
} // namespace korvan::e2e
