// Start-up step of every run: the file set from the run list KORVAN.FIL, the command line or
// the console dialogue, the start screen, the four files of the run, the listing banner and
// the date and time in the page header.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/dialogue.h"
#include "console/screen.h"
#include "input/runlist.h"
#include "run/korvan_run.h"
#include "run/run.h"
#include "textio/format.h"
#include "textio/listreader.h"
#include "textio/stop.h"
#include "textio/tempfile.h"
#include "textio/text.h"

namespace korvan {
namespace {

constexpr const char *kRunList = "KORVAN.FIL";
constexpr const char *kDataFile = "KORVAN.DAT";
// A name of the run list fits the name field of the dialogue.
static_assert(kListNameWidth == console::kNameWidth);

using console::at;
using textio::padded;

void show(Run &run, std::string_view text) {
  run.files.console.put(text);
}

std::string release_text(const RunControl &ctl) {
  return textio::record("(F4.2)", {std::abs(ctl.REL)});
}

std::string release_date(const RunControl &ctl) {
  return textio::record("('(',I2.2,'-',I2.2,'-',I4.4,')')", {ctl.IDAY, ctl.IMONTH, ctl.IYEAR});
}

[[noreturn]] void stop_on_screen(Run &run, int row, std::string_view screen_text,
                                 std::string_view message) {
  console::stop_on_screen(run.files.console, row, screen_text, message);
}

// Run list, first start-up only: the count, the file-set lines, then the list is written back
// with count 0 so that the next start of the program uses the dialogue.
void read_run_list(Run &run) {
  RunControl &ctl = run.ctl;
  std::ifstream list(kRunList);
  if (!list || std::filesystem::is_directory(kRunList)) {
    ctl.NFIL = 0;
    return;
  }
  read_file_sets(list, ctl.NFIL, ctl.FILSET, ctl.NFILREAD);
  list.close();

  // A list that cannot be written back does not stop the runs it names, and it stays as it
  // was: the new list replaces it only once it is written whole (a full disk loses nothing).
  textio::replace_file(kRunList, [&ctl](std::ostream &out) {
    out << "0\n";
    for (int i = 1; i <= ctl.NFILREAD; ++i)
      textio::write(out, "(A72)", {std::string_view(ctl.FILSET(i))});
  });
}

// Whether two names lead to one file: the same file where both exist (links, "./" and
// folders included), otherwise the same resolved path.
bool same_file(const std::string &a, const std::string &b) {
  if (a == b) // two blank names too
    return true;
  if (a.empty() || b.empty())
    return false;
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  const bool both = fs::exists(a, ea) && fs::exists(b, eb);
  if (both)
    return fs::equivalent(a, b, ea);
  const fs::path pa = fs::weakly_canonical(a, ea), pb = fs::weakly_canonical(b, eb);
  return !ea && !eb && pa == pb;
}

// Any two files of the run are one: the run would overwrite one of its inputs, the stored
// coefficients, the run list or its own data file.
bool similar_names(const Run &run) {
  const RunFiles &f = run.files;
  const std::string names[] = {f.hull_name, f.input_name, f.listing_name,
                               kDataFile,   f.tdp_name,   kRunList};
  const std::size_t n = std::size(names);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k)
      if (same_file(names[i], names[k]))
        return true;
  return false;
}

void start_screen(Run &run) {
  show(run, console::clear_screen);
  show(run, std::string(console::reverse) + at(2, 4) + " P R O G R A M   K O R V A N " +
                std::string(console::normal));
  show(run, std::string(console::bold) + at(2, 67) + "Release " + release_text(run.ctl) +
                std::string(console::normal));
  show(run, at(3, 67) + release_date(run.ctl));
  show(run, at(1, 1));
}

void date_and_time(Run &run) {
  const console::DateTime t = console::now();
  show(run, at(4, 1) + std::string(console::clear_eol) + at(5, 1) +
                std::string(console::clear_eol) + at(4, 4));
  show(run, textio::record("('Date: ',I2.2,'-',I2.2,'-',I4.4,'  Time: ',I2.2,':',I2.2)",
                           {t.day, t.month, t.year, t.hour, t.minute}));
  run.list.HEADER = std::string(129, ' ');
  run.list.put_header(96, textio::record("('Date: ',I2.2,'-',I2.2,'-',I4.4,'/',I2.2,':',I2.2)",
                                         {t.day, t.month, t.year, t.hour, t.minute}));
}

constexpr const char *kLabels[3] = {
    "Hullform data file : ", "Input data file .. : ", "Output data file . : "};
constexpr int kRows[3] = {6, 8, 10};

std::string &name_of(RunFiles &f, int which) {
  return which == 0 ? f.hull_name : which == 1 ? f.input_name : f.listing_name;
}

void show_names(Run &run) {
  for (int k = 0; k < 3; ++k)
    show(run, at(kRows[k], 4) + kLabels[k] + name_of(run.files, k));
}

void ask_name(Run &run, int which) {
  name_of(run.files, which) =
      console::ask_name(run.files.console, kRows[which], kLabels[which], console::NameEcho::name);
}

void dialogue(Run &run) {
  for (int k = 0; k < 3; ++k)
    ask_name(run, k);
  for (;;) {
    const std::string answer = console::ask_overwrite(
        run.files.console, 12, "Previous output file can be overwritten. Continue? (Y/N)");
    if (answer == "N" || answer == "n") {
      ask_name(run, 2);
      continue;
    }
    if (answer.empty())
      continue;
    if (similar_names(run))
      stop_on_screen(run, 13, "Stop because of similar filenames.",
                     "INPUT ERROR: SIMILAR FILENAMES");
    if (answer == "Y" || answer == "y")
      return;
    stop_on_screen(run, 13, "Stop because of false keyboard input.",
                   "CONTROL ERROR: FALSE KEYBOARD INPUT");
  }
}

bool usable_name(const std::string &name) {
  return !name.empty() && !std::filesystem::is_directory(name);
}

[[noreturn]] void open_error(Run &run, const char *which, const char *message) {
  stop_on_screen(run, 13, std::string("Stop because of an error when opening the ") + which,
                 message);
}

void open_files(Run &run) {
  RunFiles &f = run.files;
  if (usable_name(f.hull_name))
    f.hull.open(f.hull_name, std::ios::in);
  if (!f.hull.is_open())
    open_error(run, "hullform data file.", "OPEN ERROR: HULLFORM DATA FILE");
  if (usable_name(f.input_name))
    f.input.open(f.input_name);
  if (!f.input.is_open())
    open_error(run, "input data file.", "OPEN ERROR: INPUT DATA FILE");
  // The listing and the data file run to megabytes: large buffers keep the writes few.
  constexpr std::size_t kStreamBuffer = std::size_t{1} << 18; // (bytes)
  f.listing_buffer.resize(kStreamBuffer);
  f.dat_buffer.resize(kStreamBuffer);
  f.listing.rdbuf()->pubsetbuf(f.listing_buffer.data(),
                               static_cast<std::streamsize>(f.listing_buffer.size()));
  f.dat.rdbuf()->pubsetbuf(f.dat_buffer.data(), static_cast<std::streamsize>(f.dat_buffer.size()));
  if (usable_name(f.listing_name))
    f.listing.open(f.listing_name, std::ios::out | std::ios::trunc);
  if (!f.listing.is_open())
    open_error(run, "output data file.", "OPEN ERROR: OUTPUT DATA FILE");
  f.dat.open(kDataFile, std::ios::out | std::ios::trunc);
  if (!f.dat.is_open())
    open_error(run, "optional data file.", "OPEN ERROR: OPTIONAL DATA FILE");
  run.list.out = &f.listing;
}

void banner(Run &run) {
  std::ostream &out = run.files.listing;
  std::string frame;
  for (int i = 0; i < 31; ++i)
    frame += " #";
  const std::string side = " #" + std::string(59, ' ') + "#";
  out << frame << '\n'
      << " # Program: KORVAN" << std::string(42, ' ') << " #\n"
      << side << '\n'
      << " # STRIPTHEORY CALCULATIONS OF MOTIONS AND LOADS IN A KORVAN #\n"
      << side << '\n'
      << " #" << std::string(23, ' ') << "Release " << release_text(run.ctl) << std::string(24, ' ')
      << "#\n"
      << " #" << std::string(23, ' ') << release_date(run.ctl) << std::string(24, ' ') << "#\n"
      << frame << '\n'
      << '\n';
}

} // namespace

void FILES(Run &run) {
  RunControl &ctl = run.ctl;
  RunFiles &f = run.files;
  if (ctl.NFIL == -1) {
    if (ctl.command_line_set) {
      ctl.NFIL = 1;
      ctl.NFILREAD = 1;
    } else {
      read_run_list(run);
    }
    ctl.IFIL = 1;
  } else {
    f.hull.close();
    f.input.close();
    f.listing.close();
  }

  if (ctl.NFIL == 0 && ctl.IFIL == 2)
    textio::normal_end();
  if (ctl.NFIL != 0 && (ctl.IFIL > ctl.NFIL || ctl.IFIL > ctl.NFILREAD))
    textio::normal_end();

  if (ctl.NFIL > 0) {
    if (ctl.command_line_set) {
      f.hull_name = ctl.ARGNAMES(1);
      f.input_name = ctl.ARGNAMES(2);
      f.listing_name = ctl.ARGNAMES(3);
    } else {
      const auto names = file_set_names(ctl.FILSET(ctl.IFIL));
      f.hull_name = names[0];
      f.input_name = names[1];
      f.listing_name = names[2];
    }
  } else {
    f.hull_name.clear();
    f.input_name.clear();
    f.listing_name.clear();
  }

  start_screen(run);
  if (ctl.NFIL == 0) {
    show(run, at(4, 4) + "Default drive and directory will be used for " + "data files. ");
    show(run, std::string(console::bold) + at(5, 4) + "Press ENTER to continue." +
                  std::string(console::normal));
    console::keyboard_line(run.files.console);
  }
  date_and_time(run);

  if (ctl.NFIL > 0) {
    if (similar_names(run))
      stop_on_screen(run, 6, "Stop because of similar filenames.",
                     "INPUT ERROR: SIMILAR FILENAMES");
    show_names(run);
  } else {
    dialogue(run);
  }

  show(run, at(13, 4) + std::string(console::bold) + "Please, wait for results ......." +
                std::string(console::normal) + at(11, 1));
  open_files(run);
  banner(run);
  ++ctl.IFIL;
}

} // namespace korvan
