#pragma once
// The free-surface anti-roll tank data base: non-dimensional roll moment amplitude and phase of
// a rectangular tank on a grid of roll amplitude, bottom height, fluid depth and frequency.
//
// Non-dimensional with the tank breadth b, length l and fluid density rho_t:
//   frequency  W = w*sqrt(b/g),  bottom height above G  S = s/b,  fluid depth  H = h/b,
//   moment     TM = M/(rho_t*g*b^3*l) at roll amplitude phi,  phase TP (deg, -180..0, the moment
//   lagging the roll).
// Storage order: roll amplitude k fastest, then S j, then H i, then frequency f (all 0-based).
namespace korvan::tank_table {

constexpr int kNPhi = 3; // roll amplitudes
constexpr int kNS = 4;   // relative bottom heights
constexpr int kNH = 5;   // relative fluid depths
constexpr int kNF = 33;  // frequencies, W = 0.05*f, f = 0..32
constexpr int kSize = kNPhi * kNS * kNH * kNF;
constexpr double kOmegaStep = 0.05;

constexpr double kPhi[kNPhi] = {0.0333, 0.0667, 0.1};      // roll amplitudes (rad)
constexpr double kS[kNS] = {-0.4, -0.2, 0.0, 0.2};         // tank bottom above G / b
constexpr double kH[kNH] = {0.02, 0.04, 0.06, 0.08, 0.10}; // fluid depth / b

// Offset of (k, j, i, f) in TM and TP.
constexpr int offset(int k, int j, int i, int f) {
  return k + kNPhi * (j + kNS * (i + kNH * f));
}

extern const float TM[kSize]; // moment amplitude at roll amplitude kPhi[k] (-)
extern const float TP[kSize]; // phase of the moment relative to the roll (deg)

// Measured rows of the model experiments, at every second frequency (W = 0, 0.1, ..., 1.6),
// indexed 1-based as the grid (k, j, i). The table holds them exactly.
struct MeasuredRow {
  int k, j, i;
  float TM[17];
  float TP[17];
};
constexpr int kMeasuredRows = 3;
constexpr MeasuredRow kMeasured[kMeasuredRows] = {
    {3,
     3,
     3,
     {0.00853f, 0.00888f, 0.0095f, 0.01075f, 0.01212f, 0.01285f, 0.01302f, 0.0128f, 0.01262f,
      0.01262f, 0.0116f, 0.0101f, 0.00768f, 0.0f, 0.0f, 0.0f, 0.0f},
     {-0.8f, -0.8f, -0.8f, -2.5f, -11.0f, -24.0f, -39.5f, -54.0f, -67.0f, -78.5f, -94.5f, -112.5f,
      -158.0f, -180.0f, -180.0f, -180.0f, -180.0f}},
    {1,
     1,
     1,
     {0.00252f, 0.00281f, 0.00325f, 0.00369f, 0.00364f, 0.00329f, 0.00275f, 0.00151f, 0.00064f,
      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     {-2.2f, -2.2f, -5.5f, -30.5f, -59.0f, -87.5f, -124.0f, -170.5f, -177.5f, -180.0f, -180.0f,
      -180.0f, -180.0f, -180.0f, -180.0f, -180.0f, -180.0f}},
    {2,
     4,
     5,
     {0.00725f, 0.00738f, 0.00775f, 0.00845f, 0.00942f, 0.011f, 0.0142f, 0.01735f, 0.0192f,
      0.02048f, 0.0206f, 0.021f, 0.02197f, 0.0156f, 0.00847f, 0.00145f, 0.0f},
     {-1.5f, -1.5f, -1.5f, -1.5f, -1.5f, -2.0f, -5.0f, -20.5f, -37.5f, -54.5f, -72.0f, -90.0f,
      -110.0f, -157.0f, -177.0f, -179.0f, -180.0f}},
};

} // namespace korvan::tank_table
