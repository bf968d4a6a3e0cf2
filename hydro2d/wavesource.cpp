#include "hydro2d/wavesource.h"

#include <cmath>

#include "numeric/constants.h"

namespace korvan {

namespace {
constexpr double kEuler = 0.5772157; // Euler's constant
} // namespace

std::complex<double> deep_wave_source(double K, std::complex<double> W) {
  using cd = std::complex<double>;
  const cd kI(0.0, 1.0);
  const cd z = -kI * K * W;
  const double rho = std::abs(z);
  if (rho <= 20.0) {
    cd term = 1.0, sum = 0.0;
    for (int n = 1; n < 400; ++n) {
      term *= z / static_cast<double>(n);
      sum += term / static_cast<double>(n);
      if (n > rho && std::norm(term) < 1e-34 * (1.0 + std::norm(sum)))
        break;
    }
    return std::exp(-z) * (kEuler + std::log(z) + sum);
  }
  // Asymptotic series, summed while its terms fall, and the wave on the side x >= 0.
  cd sum = 0.0, term = 1.0 / z;
  for (int n = 1; n <= static_cast<int>(rho); ++n) {
    sum += term;
    if (std::abs(term) < 1e-17 * std::abs(sum))
      break;
    term *= static_cast<double>(n) / z;
  }
  const double pi = kPiD;
  return sum - kI * pi * std::exp(-z);
}

} // namespace korvan
