// KORVAN's start-up: the run list KORVAN.FIL, the console dialogue, the command line.
#include "korvan_test_util.h"

namespace korvan::e2e {
namespace {

// The example input data file reduced to the geometric calculations.
std::string geometry_only_input() {
  return replaced(example("WIGLEY.INP"), "     123456", "          0");
}

std::string pad72(const std::string &s) {
  return s + std::string(72 - s.size(), ' ');
}

std::vector<std::string> banner() {
  std::string frame;
  for (int i = 0; i < 31; ++i)
    frame += " #";
  const std::string side = " #" + std::string(59, ' ') + "#";
  return {frame,
          " # Program: KORVAN" + std::string(42, ' ') + " #",
          side,
          " # STRIPTHEORY CALCULATIONS OF MOTIONS AND LOADS IN A KORVAN #",
          side,
          " #" + std::string(23, ' ') + "Release 4.17" + std::string(24, ' ') + "#",
          " #" + std::string(23, ' ') + "(26-05-1999)" + std::string(24, ' ') + "#",
          frame,
          ""};
}

void expect_banner(const std::string &listing) {
  const auto lines = lines_of(listing);
  const auto expected = banner();
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "banner line " << i + 1;
    if (i + 1 < expected.size()) {
      EXPECT_EQ(lines[i].size(), 62u) << "banner line " << i + 1;
    }
  }
}

class Startup : public KorvanFolder {
protected:
  void ship() {
    put("WIGLEY.HUL", example("WIGLEY.HUL"));
    put("A.INP", geometry_only_input());
    put("B.INP", example("WIGLEY.INP"));
  }
  void fresh() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ship();
  }
};

TEST_F(Startup, RunListOfTwoFileSetsMakesTwoRunsAndIsRewrittenWithZero) {
  ship();
  const std::string first = "WIGLEY.HUL   B.INP     B.OUT";
  const std::string second = "WIGLEY.HUL A.INP A.OUT";
  put("KORVAN.FIL", "2\n" + first + "\n" + second + "\n");
  const Result r = korvan();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.last_line(), "END OF PROGRAM EXECUTION");
  expect_banner(get("B.OUT"));
  expect_banner(get("A.OUT"));
  EXPECT_EQ(get("KORVAN.FIL"), "0\n" + pad72(first) + "\n" + pad72(second) + "\n");
  // The data file is begun anew by every run: the second run computes geometry only.
  EXPECT_TRUE(exists("KORVAN.DAT"));
  EXPECT_EQ(get("KORVAN.DAT"), "");

  // The next start finds the count 0 and asks on the console.
  const Result again = korvan();
  EXPECT_NE(again.output.find("Press ENTER to continue."), std::string::npos);
  EXPECT_EQ(again.last_line(), "READ ERROR: NO KEYBOARD INPUT");
  EXPECT_EQ(again.status, 1);
}

TEST_F(Startup, RunListStops) {
  struct Case {
    const char *name;
    std::string list;
    std::string message;
    int status;
    std::string list_after; // KORVAN.FIL afterwards; "=" when unchanged
  };
  const Case cases[] = {
      {"similar names", "1\nWIGLEY.HUL A.INP WIGLEY.HUL\n", "INPUT ERROR: SIMILAR FILENAMES", 1,
       "0\n" + pad72("WIGLEY.HUL A.INP WIGLEY.HUL") + "\n"},
      {"only one name: two blank names are equal", "1\nWIGLEY.HUL\n",
       "INPUT ERROR: SIMILAR FILENAMES", 1, "0\n" + pad72("WIGLEY.HUL") + "\n"},
      {"13-character name", "1\nWIGLEY.HUL ABCDEFGHI.INP A.OUT\n",
       "INPUT ERROR: FILENAME IN KORVAN.FIL TOO LARGE", 1, ""},
      {"13-character fourth word", "1\nWIGLEY.HUL A.INP A.OUT ABCDEFGHIJKLM\n",
       "INPUT ERROR: FILENAME IN KORVAN.FIL TOO LARGE", 1, ""},
      {"listing named like the data file", "1\nWIGLEY.HUL A.INP KORVAN.DAT\n",
       "INPUT ERROR: SIMILAR FILENAMES", 1, ""},
      {"count above 25", "26\nWIGLEY.HUL A.INP A.OUT\n",
       "INPUT ERROR: NUMBER OF FILES IN KORVAN.FIL TOO LARGE", 1, "="},
      {"count not a number", "two\nWIGLEY.HUL A.INP A.OUT\n",
       "READ ERROR: NUMBER OF FILES IN KORVAN.FIL", 1, "="},
      {"empty list", "", "READ ERROR: NUMBER OF FILES IN KORVAN.FIL", 1, "="},
      {"negative count ends at once", "-1\nWIGLEY.HUL A.INP A.OUT\n", "END OF PROGRAM EXECUTION", 0,
       "0\n"},
      {"count above the lines given", "3\nWIGLEY.HUL A.INP A.OUT\n", "END OF PROGRAM EXECUTION", 0,
       "0\n" + pad72("WIGLEY.HUL A.INP A.OUT") + "\n"},
      {"two names: no listing", "1\nWIGLEY.HUL A.INP\n", "OPEN ERROR: OUTPUT DATA FILE", 1, ""},
      {"missing hull form file", "1\nNONE.HUL A.INP A.OUT\n", "OPEN ERROR: HULLFORM DATA FILE", 1,
       ""},
      {"missing input file", "1\nWIGLEY.HUL NONE.INP A.OUT\n", "OPEN ERROR: INPUT DATA FILE", 1,
       ""},
  };
  for (const auto &c : cases) {
    fresh();
    put("KORVAN.FIL", c.list);
    const Result r = korvan();
    EXPECT_EQ(r.last_line(), c.message) << c.name << "\n" << r.output;
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.list_after == "=") {
      EXPECT_EQ(get("KORVAN.FIL"), c.list) << c.name;
    } else if (!c.list_after.empty()) {
      EXPECT_EQ(get("KORVAN.FIL"), c.list_after) << c.name;
    }
    EXPECT_EQ(get("WIGLEY.HUL"), example("WIGLEY.HUL")) << c.name;
    EXPECT_EQ(get("A.INP"), geometry_only_input()) << c.name;
    if (c.status != 0) {
      EXPECT_FALSE(exists("A.OUT")) << c.name;
    }
  }
}

TEST_F(Startup, ThreeNamesSeparatedByManyBlanksAndTwelveCharacterNames) {
  ship();
  put("ABCDEFGH.INP", geometry_only_input());
  put("KORVAN.FIL", "1\n   WIGLEY.HUL      ABCDEFGH.INP\t LISTING1.OUT   \n");
  const Result r = korvan();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Input data file .. : ABCDEFGH.INP"), std::string::npos);
  expect_banner(get("LISTING1.OUT"));
}

TEST_F(Startup, DialogueFedByAPipe) {
  struct Case {
    const char *name;
    std::string keyboard;
    std::string message;
    std::string listing;     // created listing, "" for none
    std::string not_created; // a name that must not exist afterwards
  };
  const Case cases[] = {
      {"answer n asks for the output name only",
       "\nWIGLEY.HUL\nA.INP\nFIRST.OUT\nn\nSECOND.OUT\ny\n", "END OF PROGRAM EXECUTION",
       "SECOND.OUT", "FIRST.OUT"},
      {"blank name and blank answer are asked again", "\n\nWIGLEY.HUL\n  \nA.INP\nX.OUT\n\nY\n",
       "END OF PROGRAM EXECUTION", "X.OUT", ""},
      {"a long name is cut to 12 characters", "\nWIGLEY.HUL\nA.INP\nLONGLISTING.OUTPUT\ny\n",
       "END OF PROGRAM EXECUTION", "LONGLISTING.", "LONGLISTING.OUTPUT"},
      {"Y with input and output equal", "\nWIGLEY.HUL\nA.INP\nA.INP\nY\n",
       "INPUT ERROR: SIMILAR FILENAMES", "", ""},
      {"false answer", "\nWIGLEY.HUL\nA.INP\nX.OUT\nyes\n", "CONTROL ERROR: FALSE KEYBOARD INPUT",
       "", "X.OUT"},
      {"keyboard closed during the questions", "\nWIGLEY.HUL\n", "READ ERROR: NO KEYBOARD INPUT",
       "", ""},
      {"keyboard closed at the overwrite question", "\nWIGLEY.HUL\nA.INP\nX.OUT\n",
       "READ ERROR: NO KEYBOARD INPUT", "", "X.OUT"},
  };
  for (const auto &c : cases) {
    fresh();
    const Result r = korvan("", c.keyboard);
    EXPECT_EQ(r.last_line(), c.message) << c.name << "\n" << r.output;
    EXPECT_EQ(r.status, c.message == "END OF PROGRAM EXECUTION" ? 0 : 1) << c.name;
    if (!c.listing.empty())
      expect_banner(get(c.listing));
    if (!c.not_created.empty()) {
      EXPECT_FALSE(exists(c.not_created)) << c.name;
    }
    EXPECT_EQ(get("A.INP"), geometry_only_input()) << c.name;
    EXPECT_FALSE(exists("KORVAN.FIL")) << c.name;
  }
}

TEST_F(Startup, RunListWithCountZeroUsesTheDialogue) {
  ship();
  put("KORVAN.FIL", "0\nWIGLEY.HUL A.INP A.OUT\n");
  const Result r = korvan("", "\nWIGLEY.HUL\nA.INP\nD.OUT\ny\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(exists("D.OUT"));
  EXPECT_FALSE(exists("A.OUT"));
  EXPECT_EQ(get("KORVAN.FIL"), "0\n");
}

TEST_F(Startup, CommandLine) {
  ship();
  put("data/wigley_hull_form.hul", example("WIGLEY.HUL"));
  put("data/wigley_geometry_only.inp", geometry_only_input());
  put("KORVAN.FIL", "1\nX.HUL Y.INP Z.OUT\n");
  const Result r =
      korvan("data/wigley_hull_form.hul data/wigley_geometry_only.inp wigley_listing_file.lis");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.last_line(), "END OF PROGRAM EXECUTION");
  expect_banner(get("wigley_listing_file.lis"));
  EXPECT_EQ(get("KORVAN.FIL"), "1\nX.HUL Y.INP Z.OUT\n");

  struct Case {
    const char *args;
    int status;
    const char *text;
  };
  const Case cases[] = {
      {"--help", 0, "usage: korvan"},
      {"--version", 0, "KORVAN release 4.17"},
      {"--bogus", 2, "usage: korvan"},
      {"A.HUL A.INP", 2, "usage: korvan"},
      {"WIGLEY.HUL A.INP A.OUT EXTRA", 2, "usage: korvan"},
      {"WIGLEY.HUL ./WIGLEY.HUL A.OUT", 1, "INPUT ERROR: SIMILAR FILENAMES"},
  };
  for (const auto &c : cases) {
    const Result o = korvan(c.args);
    EXPECT_EQ(o.status, c.status) << c.args;
    EXPECT_NE(o.output.find(c.text), std::string::npos) << c.args << "\n" << o.output;
  }
  EXPECT_EQ(get("KORVAN.FIL"), "1\nX.HUL Y.INP Z.OUT\n");
}

} // namespace
} // namespace korvan::e2e
