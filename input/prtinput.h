#pragma once
// The input data report: three pages echoing the input data file.

namespace korvan {

struct Run;

// Writes the input data report of run.inp (after its conversions) to the
// listing: page 1 after the banner, pages 2 and 3 with the page header.
void PRTINPUT(Run &run);

} // namespace korvan
