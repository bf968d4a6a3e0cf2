#include <algorithm>
#include <cassert>
#include <cmath>

#include "numeric/interpol.h"
#include "numeric/panels.h"

namespace korvan {

InterpolAt::InterpolAt(std::int32_t M, std::int32_t I0, std::int32_t NL, std::int32_t IB,
                       std::int32_t IE, const float *X, float XV) {
  assert(M == 1 || M == 2);
  auto x = [&](std::int32_t i) { return X[i - I0]; };

  std::int32_t m = M;
  std::int32_t s = NL;
  if (m == IE - IB) {
    s = IB;
  } else {
    if (m == 1) {
      for (std::int32_t k = I0; k <= NL; ++k)
        if (x(k) > XV) {
          // Below the first point the first interval is extended.
          s = std::max(k - 1, I0);
          break;
        }
    } else if (m == 2) {
      for (std::int32_t k = I0 + 2; k <= NL; ++k)
        if ((x(k - 1) + x(k)) / 2.0f > XV) {
          s = k - 2;
          break;
        }
    }
    s = std::min(s, NL - m);
  }

  // A parabola through unevenly spaced points swings: use the straight line
  // of the interval on XV's side of the middle point.
  if (m == 2) {
    const float r = std::fabs((x(s) - x(s + 1)) / (x(s) - x(s + 2)));
    if (!panels::middle_inside(r)) {
      m = 1;
      if (XV > x(s + 1))
        s = s + 1;
    }
  }

  const float span = x(s) - x(s + m);
  if (span == 0.0f) {
    // Coinciding abscissae (a step in the table): the value on XV's side.
    at_ = (XV > x(s) ? s + m : s) - I0;
    return;
  }
  for (std::int32_t j = s; j <= s + m; ++j)
    if (std::fabs((x(j) - XV) / span) < 1.0E-6f) {
      at_ = j - I0;
      return;
    }

  at_ = s - I0;
  if (m == 1) {
    kind_ = Kind::Line;
    dxv_ = XV - x(s);
    dx_ = x(s) - x(s + 1);
    return;
  }
  kind_ = Kind::Parabola;
  double p = 1.0;
  for (std::int32_t j = s; j <= s + m; ++j)
    p *= static_cast<double>(XV) - x(j);
  for (std::int32_t i = s; i <= s + m; ++i) {
    double den = 1.0;
    for (std::int32_t j = s; j <= s + m; ++j)
      if (j != i)
        den *= static_cast<double>(x(i)) - x(j);
    a_[i - s] = p / (static_cast<double>(XV) - x(i));
    den_[i - s] = den;
  }
}

ThreeNodes::ThreeNodes(const float *X) {
  for (int i = 0; i < 3; ++i)
    x_[i] = X[i];
  const float r = std::fabs((x_[0] - x_[1]) / (x_[0] - x_[2]));
  parabola_ = panels::middle_inside(r);
  for (int i = 0; i < 3; ++i) {
    double den = 1.0;
    for (int j = 0; j < 3; ++j)
      if (j != i)
        den *= static_cast<double>(x_[i]) - x_[j];
    den_[i] = den;
  }
}

InterpolAt ThreeNodes::at(float XV) const {
  // The steps of the InterpolAt constructor for the fixed stencil 0..2, in the same order.
  InterpolAt r;
  const int m = parabola_ ? 2 : 1;
  const int s = !parabola_ && XV > x_[1] ? 1 : 0;
  const float span = x_[s] - x_[s + m];
  if (span == 0.0f) {
    r.at_ = XV > x_[s] ? s + m : s;
    return r;
  }
  for (int j = s; j <= s + m; ++j)
    if (std::fabs((x_[j] - XV) / span) < 1.0E-6f) {
      r.at_ = j;
      return r;
    }
  r.at_ = s;
  if (m == 1) {
    r.kind_ = InterpolAt::Kind::Line;
    r.dxv_ = XV - x_[s];
    r.dx_ = x_[s] - x_[s + 1];
    return r;
  }
  r.kind_ = InterpolAt::Kind::Parabola;
  double p = 1.0;
  for (int j = 0; j < 3; ++j)
    p *= static_cast<double>(XV) - x_[j];
  for (int i = 0; i < 3; ++i) {
    r.a_[i] = p / (static_cast<double>(XV) - x_[i]);
    r.den_[i] = den_[i];
  }
  return r;
}

float InterpolAt::operator()(const float *Y) const {
  const float *y = Y + at_;
  switch (kind_) {
  case Kind::Node:
    return y[0];
  case Kind::Line:
    return dxv_ * (y[0] - y[1]) / dx_ + y[0];
  case Kind::Parabola:
  default: {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
      sum += y[i] * a_[i] / den_[i];
    return static_cast<float>(sum);
  }
  }
}

void INTERPOL(std::int32_t M, std::int32_t I0, std::int32_t NL, std::int32_t IB, std::int32_t IE,
              const float *X, const float *Y, float XV, float &YV) {
  if (M == 1 || M == 2) {
    YV = InterpolAt(M, I0, NL, IB, IE, X, XV)(Y);
    return;
  }
  // A polynomial through M + 1 points: those from IB when they are the whole range asked for,
  // else the last M + 1 of the table.
  auto x = [&](std::int32_t i) { return X[i - I0]; };
  auto y = [&](std::int32_t i) { return Y[i - I0]; };
  const std::int32_t m = M;
  const std::int32_t s = m == IE - IB ? IB : NL - m;
  const float span = x(s) - x(s + m);
  if (span == 0.0f) {
    // Coinciding abscissae (a step in the table): the value on XV's side.
    YV = XV > x(s) ? y(s + m) : y(s);
    return;
  }
  for (std::int32_t j = s; j <= s + m; ++j)
    if (std::fabs((x(j) - XV) / span) < 1.0E-6f) {
      YV = y(j);
      return;
    }
  double p = 1.0;
  for (std::int32_t j = s; j <= s + m; ++j)
    p *= static_cast<double>(XV) - x(j);
  double sum = 0.0;
  for (std::int32_t i = s; i <= s + m; ++i) {
    double den = 1.0;
    for (std::int32_t j = s; j <= s + m; ++j)
      if (j != i)
        den *= static_cast<double>(x(i)) - x(j);
    sum += y(i) * (p / (static_cast<double>(XV) - x(i))) / den;
  }
  YV = static_cast<float>(sum);
}

} // namespace korvan
