#pragma once
// Deviation of a mapped contour from the offsets of a section: for each offset point the
// angle of the mapped point on its normal, and the RMS distance between the two.
#include <cstdint>

#include "hydro2d/mapcoef.h"

namespace korvan {

// PI: the value of pi. NP: highest offset index (2..32). Y, Z: half breadth and depth below
// the waterline of the offsets 0 (keel) .. NP (waterline) (m). N: order of the mapping
// (number of coefficients after A(-1)). C: mapping coefficients in the close-fit layout.
// ANGLE: in: the angles of a previous call (not used as start values; each point starts
// from its neighbour's); out: the angle theta (0 keel .. pi/2 waterline) of each point.
// RMS: root mean square distance (m); 1.0E10 when a point's angle cannot be found.
void DIFFER(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            std::int32_t N, const MapVector &C, ContourPoints &ANGLE, float &RMS);

// Unit tangents of the offset contour at the inner points 1..NP-1 (central differences; zero
// where the two neighbours coincide). They depend on the offsets only, so a fit that compares
// many mappings with the same offsets works them out once.
struct OffsetTangents {
  double ty[33]; // half-breadth component (-)
  double tz[33]; // depth component (-)
};
void offset_tangents(std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
                     OffsetTangents &T);

// Sines and cosines of the angles DIFFER found, for a fit that takes the angles next.
struct AngleSines {
  double s[33];   // sine of ANGLE(i) (-), where known
  double c[33];   // cosine of ANGLE(i) (-), where known
  bool known[33]; // s and c are std::sin and std::cos of ANGLE(i)
};

// DIFFER with the tangents of the offsets given; SINES (or null) receives the sines and
// cosines of the angles that were worked out for them.
void DIFFER(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            const OffsetTangents &T, std::int32_t N, const MapVector &C, ContourPoints &ANGLE,
            float &RMS, AngleSines *SINES = nullptr);

} // namespace korvan
