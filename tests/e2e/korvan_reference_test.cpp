// The example ship against stored reference outputs: the listing and KORVAN.DAT of KORVAN
// on examples/WIGLEY.*, and the hull form file KORVAN-L makes of examples/lewisshp.inp.
// A change of the code that is meant to change these outputs (a new step, a corrected
// formula) renews the files in tests/e2e/reference/ with
//   KORVAN_RENEW_REFERENCE=1 build/debug/tests/e2e/e2e_tests --gtest_filter='Reference*'
// and says in its commit why they changed. Anything else must leave every character in
// place; a number may move by one unit in its last printed digit.
#include <cmath>
#include <cstdlib>
#include <regex>

#include "tests/e2e/korvan_test_util.h"

namespace korvan::e2e {
namespace {

// A compiler or optimiser change may round the last printed digit the other way.
constexpr double kLastDigit = 1.0; // units of the last printed digit

const std::filesystem::path kReference =
    std::filesystem::path(KORVAN_SOURCE_DIR) / "tests" / "e2e" / "reference";

// A number of a fixed-column record with the blanks before it: its field.
const std::regex kField(R"(\s*[-+]?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?)");

// The unit of the last digit of a printed number: 1E-3 for "12.345", 1E-2 for "1.23E+04"
// times the power.
double last_digit_unit(const std::string &text) {
  const auto point = text.find('.');
  const auto e = text.find_first_of("EeDd");
  const auto mantissa_end = e == std::string::npos ? text.size() : e;
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa_end - point - 1);
  const int power = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  return std::pow(10.0, power - decimals);
}

std::string skeleton(const std::string &line, std::vector<std::string> &fields) {
  std::string out;
  auto begin = std::sregex_iterator(line.begin(), line.end(), kField);
  std::size_t at = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    out += line.substr(at, it->position() - at);
    out += "#" + std::to_string(it->length());
    fields.push_back(it->str());
    at = it->position() + it->length();
  }
  return out + line.substr(at);
}

// "" when `actual` equals `expected` up to last-digit moves, else the first difference.
std::string compare(const std::string &expected, const std::string &actual) {
  const auto e = lines_of(expected), a = lines_of(actual);
  if (e.size() != a.size())
    return "line count " + std::to_string(a.size()) + " instead of " + std::to_string(e.size());
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i] == a[i])
      continue;
    std::vector<std::string> fe, fa;
    const auto where = "line " + std::to_string(i + 1) + ":\n  " + e[i] + "\n  " + a[i];
    if (skeleton(e[i], fe) != skeleton(a[i], fa))
      return where;
    for (std::size_t k = 0; k < fe.size(); ++k) {
      const double unit = last_digit_unit(fe[k].substr(fe[k].find_first_not_of(' ')));
      if (std::fabs(std::stod(fe[k]) - std::stod(fa[k])) > kLastDigit * unit * (1 + 1e-9))
        return where;
    }
  }
  return "";
}

class Reference : public KorvanFolder {
protected:
  void expect_like_reference(const std::string &name, const std::string &produced) {
    if (std::getenv("KORVAN_RENEW_REFERENCE") != nullptr) {
      spit(kReference / name, produced);
      return;
    }
    const std::string stored = slurp(kReference / name);
    ASSERT_FALSE(stored.empty()) << name;
    if (stored == produced)
      return;
    EXPECT_EQ(compare(stored, produced), "") << name;
  }
  int run(const std::string &exe, const std::string &args) {
    const std::string cmd = "cd '" + dir.string() + "' && SOURCE_DATE_EPOCH=0 '" + exe + "' " +
                            args + " < /dev/null > .console 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

TEST_F(Reference, ExampleShipListingAndDataFile) {
  put("WIGLEY.HUL", example("WIGLEY.HUL"));
  put("WIGLEY.INP", example("WIGLEY.INP"));
  ASSERT_EQ(run(KORVAN_EXE, "WIGLEY.HUL WIGLEY.INP WIGLEY.OUT"), 0) << get(".console");
  expect_like_reference("WIGLEY.OUT", get("WIGLEY.OUT"));
  expect_like_reference("KORVAN.DAT", get("KORVAN.DAT"));
}

#ifdef KORVAN_L_EXE
TEST_F(Reference, LewisHullFormFile) {
  put("lewisshp.inp", example("lewisshp.inp"));
  ASSERT_EQ(run(KORVAN_L_EXE, "lewisshp.inp LEWISSHP.HUL"), 0) << get(".console");
  expect_like_reference("LEWISSHP.HUL", get("LEWISSHP.HUL"));
}
#endif

// The comparison itself: what it lets pass and what it catches.
TEST(ReferenceComparison, LastDigitMovesPassOthersFail) {
  struct Case {
    const char *what;
    const char *expected;
    const char *actual;
    bool same;
  };
  const Case cases[] = {
      {"identical", " 1.488E+04  6.367E+03\n", " 1.488E+04  6.367E+03\n", true},
      {"last digit of an E field", " 1.488E+04\n", " 1.489E+04\n", true},
      {"last digit of an F field", "   12.345 m\n", "   12.344 m\n", true},
      {"negative zero", "    0.000\n", "   -0.000\n", true},
      {"two units off", " 1.488E+04\n", " 1.490E+04\n", false},
      {"other exponent", " 1.488E+04\n", " 1.488E+03\n", false},
      {"field moved", "   12.345 m\n", "  12.345  m\n", false},
      {"text changed", " HEAVE 1.0\n", " SWAY  1.0\n", false},
      {"line added", " 1.0\n", " 1.0\n 2.0\n", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(compare(c.expected, c.actual).empty(), c.same) << c.what;
}

} // namespace
} // namespace korvan::e2e
