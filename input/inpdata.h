#pragma once
// Reading and checking of the input data file.
#include <istream>

namespace korvan {

struct Run;

// Reads the input data file of the run (run.files.input), checks it, derives
// the constants, the wave frequency grid and the coefficient frequencies, and
// writes the input data report when asked for. Stops the program on bad input.
void INPDATA(Run &run);

// The same, reading from `in` (the input data file opened elsewhere).
void INPDATA(Run &run, std::istream &in);

} // namespace korvan
