// KORVAN runs on the example ship: the hull form file and its conversion, the geometric-only
// run, the summary records of KORVAN.DAT.
#include "korvan_test_util.h"

namespace korvan::e2e {
namespace {

std::string geometry_only_input() {
  return replaced(example("WIGLEY.INP"), "     123456", "          0");
}

// The example hull as a file of a release before 4.04: no release line and no SDIST.
std::string old_release_hull() {
  const auto lines = lines_of(example("WIGLEY.HUL"));
  std::string old;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    const bool section_line = w.size() == 3 && w[1].find('.') == std::string::npos;
    old += (section_line ? lines[i].substr(0, 18) : lines[i]) + "\n";
  }
  return old;
}

class ExampleRun : public KorvanFolder {
protected:
  Result run_on(const std::string &hull_text, const std::string &input_text) {
    put("SHIP.HUL", hull_text);
    put("SHIP.INP", input_text);
    return korvan("SHIP.HUL SHIP.INP SHIP.OUT");
  }
};

TEST_F(ExampleRun, OldReleaseHullFormIsRewrittenOnceAndReadTheSame) {
  const Result first = run_on(old_release_hull(), geometry_only_input());
  ASSERT_EQ(first.status, 0) << first.output;
  // The converted file is the example file itself: release 4.17, SDIST 0 on every section.
  EXPECT_EQ(get("SHIP.HUL"), example("WIGLEY.HUL"));
  const std::string listing = get("SHIP.OUT");

  const Result second = korvan("SHIP.HUL SHIP.INP SHIP.OUT");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(get("SHIP.HUL"), example("WIGLEY.HUL"));
  EXPECT_EQ(get("SHIP.OUT"), listing);
}

TEST_F(ExampleRun, HullFormErrorsStopTheRunWithTheirMessage) {
  const std::string hull = example("WIGLEY.HUL");
  // NS = 0 and no DX values: KCON follows at once.
  const auto ns_at = hull.find("\n       20\n");
  const std::string no_sections =
      hull.substr(0, ns_at) + "\n        0" + hull.substr(hull.find("\n        1\n", ns_at));
  std::string binary;
  for (int i = 0; i < 2048; ++i)
    binary.push_back(static_cast<char>(i % 256));
  struct Case {
    const char *name;
    std::string hull;
    std::string message;
  };
  const Case cases[] = {
      {"empty file", "", "Read error: Input exhausted in hullform data file."},
      {"truncated file", hull.substr(0, hull.size() / 2),
       "Read error: Input exhausted in hullform data file."},
      {"binary file", binary, "Read error: DR,TR,RLPP,RLA,NS,(DX(J),J=1,NS),KCON."},
      {"text for a number", replaced(hull, "100.0000", "100.00xx"),
       "Read error: DR,TR,RLPP,RLA,NS,(DX(J),J=1,NS),KCON."},
      {"NS out of range", no_sections, "Input error: NS out of range."},
      {"negative half breadth", replaced(hull, "   0.1805", "  -0.1805"),
       "Input error: Y(J,I) less than zero."},
      {"old release file with an error", replaced(old_release_hull(), "   0.1805", "  -0.1805"),
       "Input error: Y(J,I) less than zero."},
  };
  for (const auto &c : cases) {
    const Result r = run_on(c.hull, geometry_only_input());
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.output;
    EXPECT_EQ(r.last_line(), c.message) << c.name;
    // Nothing is repaired or rewritten; the listing begun so far stays.
    EXPECT_EQ(get("SHIP.HUL"), c.hull) << c.name;
    EXPECT_NE(get("SHIP.OUT").find("Program: KORVAN"), std::string::npos) << c.name;
  }
}

TEST_F(ExampleRun, GeometricRunEndsNormallyWithAnEmptyDataFile) {
  const Result r = run_on(example("WIGLEY.HUL"), geometry_only_input());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.last_line(), "END OF PROGRAM EXECUTION");
  EXPECT_TRUE(exists("KORVAN.DAT"));
  EXPECT_EQ(get("KORVAN.DAT"), "");
  const std::string listing = get("SHIP.OUT");
  EXPECT_NE(listing.find("INPUT DATA"), std::string::npos);
  EXPECT_NE(listing.find("GEOMETRICAL HULLFORM DATA"), std::string::npos);
  EXPECT_NE(listing.find("LOAD DISTRIBUTION DATA"), std::string::npos);
}

TEST_F(ExampleRun, ScaleFactorsOfTheHullFormFileReachTheGeometry) {
  // Wigley hull y = B/2 (1 - (2x/L)^2)(1 - (z/T)^2): volume 4/9 L B T = 2777.8 m3 for
  // L = 100 m, B = 10 m, T = 6.25 m; doubling the lengths with XS = 2 doubles it.
  struct Case {
    const char *scale;
    const char *length;
    const char *volume;
  };
  const Case cases[] = {
      {"   1.0000   1.0000   1.0000", ": 100.000 m", ":    2778 m3"},
      {"   2.0000   1.0000   1.0000", ": 200.000 m", ":    5556 m3"},
  };
  for (const auto &c : cases) {
    const std::string hull =
        replaced(example("WIGLEY.HUL"), "   1.0000   1.0000   1.0000", c.scale);
    const Result r = run_on(hull, geometry_only_input());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string listing = get("SHIP.OUT");
    EXPECT_NE(listing.find(std::string("LENGTH BETWEEN PERPENDICULARS (Lpp) ...... ") + c.length),
              std::string::npos)
        << c.scale;
    EXPECT_NE(listing.find(std::string("VOLUME .................... ") + c.volume),
              std::string::npos)
        << c.scale;
  }
}

TEST_F(ExampleRun, DataFileSummaryRecords) {
  // NPTS given negative: the summary counts its absolute value; NF + 1 = 27 frequencies
  // 0.20 .. 1.50 rad/s.
  const std::string input = replaced(example("WIGLEY.INP"), "\n         +2\n", "\n         -2\n");
  run_on(example("WIGLEY.HUL"), input);
  const auto dat = lines_of(get("KORVAN.DAT"));
  const std::string title = lines_of(input)[1].substr(0, 80);
  const std::string header = title + "  KORVAN-4.17  Date: 01-01-1970/00:00   Page:   1";
  ASSERT_EQ(header.size(), 129u);
  const std::vector<std::string> expected = {
      header,
      "        +2,   Number of forward ship speeds      ,",
      "        +5,   Number of wave directions          ,",
      "       +27,   Number of regular wave frequencies ,",
      "        +3,   Number of load calculation sections,",
      "        +2,   Number of selected points          ,",
      "        +3,   Number of seastates                ,",
      "        +1,   Code number of seakeeping criteria ,",
      " ",
      "+1.000E+01,   Forward ship speed in knots        ,",
      "+1.800E+02,   Wave direction in degrees off stern,",
  };
  ASSERT_GE(dat.size(), expected.size()) << get("KORVAN.DAT");
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(dat[i], expected[i]) << "record " << i + 1;
  // One speed and direction group per case, in the order speeds outside, directions inside.
  std::vector<std::string> cases;
  for (std::size_t i = 0; i + 2 < dat.size(); ++i)
    if (dat[i] == " " && dat[i + 1].find("Forward ship speed") != std::string::npos)
      cases.push_back(dat[i + 1].substr(0, 10) + dat[i + 2].substr(0, 10));
  const std::vector<std::string> order = {"+1.000E+01+1.800E+02", "+1.000E+01+1.350E+02",
                                          "+1.000E+01+9.000E+01", "+1.000E+01+4.500E+01",
                                          "+1.000E+01+0.000E+00", "+1.800E+01+1.800E+02",
                                          "+1.800E+01+1.350E+02", "+1.800E+01+9.000E+01",
                                          "+1.800E+01+4.500E+01", "+1.800E+01+0.000E+00"};
  EXPECT_EQ(cases, order);
}

} // namespace
} // namespace korvan::e2e
