#pragma once
// The hull form data file: reader with its checks, the writer of the current layout, the
// conversion of files of an old release. KORVAN (INPHULL) and KORVAN-E share the reader;
// KORVAN-L and KORVAN-H write with write_hull_form.
#include <fstream>
#include <iosfwd>
#include <string>

#include "input/hullform.h"

namespace korvan {

struct Run;

// Scale factors of the hull form data file: x for lengths, y for half breadths and SDIST,
// z for heights, DR and TR.
struct HullScale {
  float XS = 1.0f;
  float YS = 1.0f;
  float ZS = 1.0f;
};

// Step 3 of a run: reads and checks run.files.hull, rewrites it when of an old release,
// scales it into run.hf. Ends the program (textio::Stop) on the first error.
void INPHULL(Run &run);

// Reads the whole file from its beginning into hf (values as in the file, before scaling)
// and the scale factors into scale; stops with the message of the first error.
void read_hull_form(std::istream &in, HullForm &hf, HullScale &scale);

// The current layout of the file: release line with REL (F4.2 or the given release format),
// title, main dimensions, NS, DX, KCON, each section line with SDIST and its offsets, the
// scale factors and the closing line.
void write_hull_form(std::ostream &out, const HullForm &hf, const HullScale &scale, float REL,
                     const char *release_format = "(F4.2)");

// Scales lengths, breadths and heights and sets the two tolerances.
void scale_hull_form(HullForm &hf, const HullScale &scale);

// The whole reader: read_hull_form from `file` (open for reading at its beginning); a file of
// a release below 4.045 is then rewritten under `path` in the current layout with release
// REL (file is reopened on the new content); finally scale_hull_form.
void load_hull_form(std::fstream &file, const std::string &path, HullForm &hf, float REL);

} // namespace korvan
