#pragma once
// The deep-water wave source of the multipole methods as an analytic function of the point.
#include <complex>

namespace korvan {

// f(W) = exp(-z) Ei(z), z = -i K W, W = x + i y with y downwards, x >= 0 and y >= 0, K the
// deep-water wave number: f = -PV integral of exp(i k W) / (k - K) dk over k from 0 to
// infinity. Re f = exp(-Ky) (C cos Kx + S sin Kx), the standing source of the classical
// series; its free-surface condition is Re(K f + i f') = 0 on y = 0, and f' = i K f + 1/W.
std::complex<double> deep_wave_source(double K, std::complex<double> W);

} // namespace korvan
