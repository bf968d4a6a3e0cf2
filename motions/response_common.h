#pragma once
// Small pieces shared by the response steps and their reports: the complex motions of G of one
// frequency, a complex value stored as amplitude and phase in degrees, and the frequency
// columns of the frequency characteristic tables.
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "motions/motions.h"
#include "numeric/constants.h"
#include "numeric/polar.h"
#include "textio/format.h"

namespace korvan::response {

using cplx = std::complex<double>;

// Encounter frequency floor of the divisions by it, the one of the motion step: at zero
// encounter the wave loads are tapered away and the motions solved with this frequency.
inline constexpr float kOmeFloor = 1.0E-3f;

// Complex amplitude of motion j = 1..6 at frequency L per unit wave amplitude, the rotations
// (j = 4, 5, 6) turned back from degrees into radians.
inline cplx motion(const MotionTables &mt, int j, int L) {
  const double amp = mt.MOTAMP(j, L) / (j >= 4 ? static_cast<double>(kRad) : 1.0);
  const double ph = mt.MOTPH(j, L) / static_cast<double>(kRad);
  return std::polar(amp, ph);
}

// Amplitude and phase (deg, 0..360) of a complex response, as the reports list them.
inline void store_polar(cplx z, float &amp, float &phase) {
  POLAR(1, kPi, static_cast<float>(z.real()), static_cast<float>(z.imag()), amp, phase);
}

// Wave length measure of the second frequency column: sqrt(L/lambda) for frequencies given in
// rad/s or as sqrt(L/lambda) (KOMEG 1 and 3), lambda/L for frequencies given as lambda/L.
inline float wave_length_measure(int KOMEG, float RLPP, float k) {
  const double lambda = 2.0 * kPiD / k;
  return static_cast<float>(KOMEG == 2 ? lambda / RLPP : std::sqrt(RLPP / lambda));
}

// The three frequency columns of a row (wave frequency, wave length measure, encounter
// frequency), six characters each, added to `to`: three decimals while they fit, then two, then
// one (`one_decimal` false: never fewer than two). One record of one of the 27 formats of the
// three choices, written in one go.
inline void add_frequency_fields(std::string &to, float om, float meas, float ome,
                                 bool one_decimal = true) {
  static const std::vector<textio::Format> kFormats = [] {
    const char *const field[3] = {"F6.3", "F6.2", "F6.1"};
    std::vector<textio::Format> f;
    f.reserve(27);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c)
          f.emplace_back(std::string("(") + field[a] + ',' + field[b] + ',' + field[c] + ')');
    return f;
  }();
  const auto choice = [one_decimal](float v) {
    return v < 9.995f ? 0 : v < 99.95f || !one_decimal ? 1 : 2;
  };
  const textio::Value values[3]{om, meas, ome};
  kFormats[static_cast<std::size_t>(9 * choice(om) + 3 * choice(meas) + choice(ome))].append(
      to, values);
  to.pop_back(); // the line end of the record
}

} // namespace korvan::response
