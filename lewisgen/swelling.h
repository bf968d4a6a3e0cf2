#pragma once
// Swelling or shrinking of a Lewis contour until it holds the section's area.
// Pass n (from 1) moves every point along its ray from the waterline centre by
// the factor 1 + k q, k = sign (n - 1) kSwellStep, q the point's share; the
// correction stops at the first pass whose contour reaches the target area, or
// at the last pass allowed.
#include "lewisgen/lewisgen.h"

namespace korvan::lewisgen {

inline constexpr double kSwellStep = 0.001;     // change of the swelling factor per pass
inline constexpr int kMaxSwellPasses = 5000;    // the correction ends before this pass
inline constexpr double kLeastFactor = -0.9999; // shrinking ends before a factor below this
// Least interval of a parabola panel in a contour's area (m): contour points are never merged.
inline constexpr double kPanelTolerance = 1.1 * 1e-20;

// A contour of points 0..NPL (keel to waterline) and what its correction aims at.
struct SwellTask {
  double y[NPL + 1]; // half breadth of each point (m)
  double z[NPL + 1]; // depth of each point below the waterline (m)
  double q[NPL + 1]; // share of each point in the swelling, 0 at keel and waterline (-)
  double sign = 1;   // 1 swell, -1 shrink
  double target = 0; // area to reach (m2)
  double da = 0;     // target area less the area of the Lewis form (m2)
};

// The shares q of the points of y, z: they grow with the local slope, so that
// keel and waterline points keep their place.
void swell_shares(SwellTask &t);

// Swelling factor k of pass n.
inline double swell_factor(double sign, int n) {
  return sign * (n - 1) * kSwellStep;
}

// The last pass the correction may make (the passes before the limits).
int last_swell_pass(double sign);

// The contour of factor k into ty, tz.
void swollen(const SwellTask &t, double k, double *ty, double *tz);

// Whether the contour of pass n reaches the target area.
bool swell_reached(const SwellTask &t, int n);

// The pass at which the correction stops: the first that reaches the target
// area, else the last allowed. Passes far from the target are passed over in
// blocks, each with a bound of the area over the whole block, so that the pass
// found is the one a pass-by-pass search finds.
int swell_stop_pass(const SwellTask &t);

} // namespace korvan::lewisgen
