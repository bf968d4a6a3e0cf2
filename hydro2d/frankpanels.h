#pragma once
// Panel model of the pulsating source method: the half contour of a section as straight
// segments through every second offset, closed over the interior free surface by a lid.
#include <cstdint>

#include "numeric/farray.h"

namespace korvan {

inline constexpr int kSourceMaxHullPoints = 17; // every second of at most 33 offsets
inline constexpr int kSourceMaxLidPoints = 3;
inline constexpr int kSourceMaxPoints = kSourceMaxHullPoints + kSourceMaxLidPoints;
inline constexpr int kSourceMaxSegments = kSourceMaxPoints - 1;

// Lengths divided by the largest half breadth b. Points 1..N+1 (x half breadth, z height above
// the waterline, negative in the water), segments 1..N from point j to point j+1; the last NL
// segments are the lid.
struct SourcePanels {
  int N = 0;      // number of segments
  int NL = 0;     // number of lid segments, 0..3
  double b = 0.0; // largest half breadth of all points (m)
  double x[kSourceMaxPoints + 1]{}, z[kSourceMaxPoints + 1]{};
  double len[kSourceMaxSegments + 1]{};                              // segment lengths
  double ca[kSourceMaxSegments + 1]{}, sa[kSourceMaxSegments + 1]{}; // cos, sin of direction
  double xm[kSourceMaxSegments + 1]{}, zm[kSourceMaxSegments + 1]{}; // midpoints
  bool lid(int j) const { return j > N - NL; }
};

// Builds the panel model of a section from its offsets Y(0..NP) (m) and depths Z(0..NP) (m,
// positive down), with a lid when KSUB = 0. Returns false when the offsets leave no hull
// segment of finite breadth (the section then has no coefficients).
bool build_source_panels(std::int32_t KSUB, std::int32_t NP, const FArray<float, 0, 32> &Y,
                         const FArray<float, 0, 32> &Z, SourcePanels &p);

} // namespace korvan
