#pragma once
// The hull form at the actual draught and trim: HULLFORM (declared in hull/geometry.h) and the
// writer of the cut hull form as SHIP.HUL records.
#include <iosfwd>

#include "hull/geometry.h"
#include "input/hullform.h"
#include "input/inputdata.h"

namespace korvan {

// The cut hull form as hull form data records: release REL (F5.2), title, DRAFT, TRIM, RLPP,
// RLA, NS, DX, KCON, per section SNR, NWL, SDIST and the offsets of geo in the pair order of
// KCON, unit scale factors and the closing line. Heights are from each section's lowest point.
void write_ship_hul(std::ostream &out, const HullForm &hf, const Geometry &geo,
                    const InputData &inp, float REL);

} // namespace korvan
