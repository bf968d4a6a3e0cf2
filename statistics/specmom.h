#pragma once
// Moments of spectra tabulated on the wave frequency grid. The integration always runs over
// the wave frequency; the first and second moments are weighted with a second frequency
// (the wave frequency for a wave spectrum, the frequency of encounter for a response).
#include <cstdint>

namespace korvan {

// Smallest moment returned: keeps the periods of an all-zero spectrum finite (2 pi s).
inline constexpr float kMinMoment = 1.0e-15f;

// S = trapezoidal integral of Y over X, nodes 0..N (0 when N <= 0).
void TRAPRULE(std::int32_t N, const float *X, const float *Y, float &S);

// Zeroth, first and second moment of the spectrum SP(0..N) over the integration frequencies
// OM(0..N), weighted with the frequencies OMX(0..N). M0 is the trapezoidal rule on the given
// points; M1 and M2 are Simpson panels over a grid refined by the interval midpoints, where
// the integrand is the interpolated weight (or its square) times the interpolated spectrum.
// WRK1 and WRK2 hold at least 2N+1 values; on return the refined grid and the last integrand.
// Each moment is at least kMinMoment.
void SPECMOM(float *WRK1, float *WRK2, std::int32_t N, const float *OM, const float *OMX,
             const float *SP, float &M0, float &M1, float &M2);

// The panel weights of the first and second moments on one grid OM(0..N), prepared once for
// the many spectra of that grid; OM must outlive the rule.
struct MomentRule {
  struct Panel {
    bool simpson = false; // Simpson panel, else straight lines on an interval too short
    double scale = 0.0;   // factor of the weighted sum of the three values
    double w0 = 0.0, wm = 0.0, w1 = 0.0; // weights of the start, middle and end values
  };
  std::int32_t N = 0;        // intervals
  const float *OM = nullptr; // the integration frequencies
  Panel panel[50];           // one per interval
};
MomentRule moment_rule(std::int32_t N, const float *OM);
// The three moments of SP weighted with OMX, as SPECMOM gives them, on the grid of `rule`.
void moments(const MomentRule &rule, const float *OMX, const float *SP, float &M0, float &M1,
             float &M2);

// The three derived values of one spectrum.
struct SpectrumStats {
  float a13 = 0.0f; // significant amplitude 2 SQRT(m0)
  float t1 = 0.0f;  // centroid period 2 pi m0/m1 (s)
  float t2 = 0.0f;  // zero-crossing period 2 pi SQRT(m0/m2) (s)
  float m0 = 0.0f;  // zeroth moment
  float m2 = 0.0f;  // second moment
};

// SPECMOM of one spectrum and its significant amplitude and mean periods.
SpectrumStats spectrum_stats(std::int32_t N, const float *OM, const float *OMX, const float *SP);
SpectrumStats spectrum_stats(const MomentRule &rule, const float *OMX, const float *SP);

// The most spectra spectrum_stats_set takes at once.
inline constexpr int kMaxSpectraSet = 16;

// spectrum_stats of N (<= kMaxSpectraSet) spectra on one grid into OUT[0..N-1], each exactly
// as spectrum_stats gives it: spectrum j at frequency l is SP[l * STRIDE + j] (the responses
// of one frequency side by side, as a response table holds them), and the frequencies are
// gone through once for all of them.
void spectrum_stats_set(const MomentRule &rule, const float *OMX, int N, const float *SP,
                        int STRIDE, SpectrumStats *OUT);

} // namespace korvan
