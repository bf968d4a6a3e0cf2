#include "hydro2d/differ.h"

#include <cmath>

#include "numeric/zerocros.h"

namespace korvan {

namespace {

// Points of the mapped contour of one coefficient vector. The odd multiples of theta follow
// from one sine and cosine by the angle-addition formulas; the last point is remembered,
// since each offset's search starts where the one before it ended.
class MappedContour {
public:
  MappedContour(std::int32_t n_order, const MapVector &C) : n_(n_order), m_(C(1)) {
    for (int n = 0; n <= n_order; ++n)
      a_[n] = (n % 2 == 0 ? 1.0 : -1.0) * C(n + 2);
  }
  // Half breadth x and depth y (m) at angle theta.
  void point(double theta, double &x, double &y) {
    if (!(known_ && theta == theta_))
      evaluate(theta, std::sin(theta), std::cos(theta));
    x = x_;
    y = y_;
  }
  // The same at theta = the last angle plus a step d, given sin d and cos d.
  void step(double theta, double sin_d, double cos_d, double &x, double &y) {
    if (!known_) {
      point(theta, x, y);
      return;
    }
    evaluate(theta, s_ * cos_d + c_ * sin_d, c_ * cos_d - s_ * sin_d);
    x = x_;
    y = y_;
  }

  // The points at theta_a = the last angle plus a step a and at theta_b = theta_a plus a
  // step b (each given by its sine and cosine), side by side. The first becomes the last
  // point; take_second() makes it the second.
  void step_pair(double theta_a, double sin_a, double cos_a, double theta_b, double sin_b,
                 double cos_b, double &xa, double &ya, double &xb, double &yb) {
    const double sa = s_ * cos_a + c_ * sin_a, ca = c_ * cos_a - s_ * sin_a;
    const double sb = sa * cos_b + ca * sin_b, cb = ca * cos_b - sa * sin_b;
    // The two points in the two lanes of one vector: each lane does the arithmetic of
    // evaluate() in its order.
    typedef double Pair __attribute__((vector_size(16)));
    const Pair s1 = {sa, sb}, c1 = {ca, cb};
    const Pair s2 = 2.0 * s1 * c1, c2 = c1 * c1 - s1 * s1;
    Pair sk = -s1, ck = c1, px = {0.0, 0.0}, py = {0.0, 0.0};
    for (int n = 0; n <= n_; ++n) {
      px += a_[n] * sk;
      py += a_[n] * ck;
      const Pair next = sk * c2 + ck * s2;
      ck = ck * c2 - sk * s2;
      sk = next;
    }
    const double sx[2] = {px[0], px[1]}, sy[2] = {py[0], py[1]};
    theta_ = theta_a;
    s_ = sa;
    c_ = ca;
    x_ = xa = -m_ * sx[0];
    y_ = ya = m_ * sy[0];
    second_theta_ = theta_b;
    second_s_ = sb;
    second_c_ = cb;
    second_x_ = xb = -m_ * sx[1];
    second_y_ = yb = m_ * sy[1];
  }
  void take_second() {
    theta_ = second_theta_;
    s_ = second_s_;
    c_ = second_c_;
    x_ = second_x_;
    y_ = second_y_;
  }
  bool known() const { return known_; }

private:
  void evaluate(double theta, double s1, double c1) {
    {
      const double s2 = 2.0 * s1 * c1, c2 = c1 * c1 - s1 * s1;
      double sk = -s1, ck = c1; // sin and cos of (2n - 1) theta, from n = 0
      double sx = 0.0, sy = 0.0;
      for (int n = 0; n <= n_; ++n) {
        sx += a_[n] * sk;
        sy += a_[n] * ck;
        const double next = sk * c2 + ck * s2;
        ck = ck * c2 - sk * s2;
        sk = next;
      }
      theta_ = theta;
      s_ = s1;
      c_ = c1;
      x_ = -m_ * sx;
      y_ = m_ * sy;
      known_ = true;
    }
  }

  int n_;
  double m_;
  double a_[16];
  bool known_ = false;
  double theta_ = 0.0, s_ = 0.0, c_ = 1.0, x_ = 0.0, y_ = 0.0;
  double second_theta_ = 0.0, second_s_ = 0.0, second_c_ = 1.0, second_x_ = 0.0, second_y_ = 0.0;
};

} // namespace

void offset_tangents(std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
                     OffsetTangents &T) {
  for (int i = 1; i < NP; ++i) {
    double ty = Y(i + 1) - Y(i - 1);
    double tz = Z(i + 1) - Z(i - 1);
    const double len = std::hypot(ty, tz);
    if (len > 0.0) {
      ty /= len;
      tz /= len;
    }
    T.ty[i] = ty;
    T.tz[i] = tz;
  }
}

void DIFFER(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            std::int32_t N, const MapVector &C, ContourPoints &ANGLE, float &RMS) {
  OffsetTangents tangents;
  offset_tangents(NP, Y, Z, tangents);
  DIFFER(PI, NP, Y, Z, tangents, N, C, ANGLE, RMS);
}

void DIFFER(float PI, std::int32_t NP, const ContourPoints &Y, const ContourPoints &Z,
            const OffsetTangents &T, std::int32_t N, const MapVector &C, ContourPoints &ANGLE,
            float &RMS) {
  const double half_pi = PI / 2.0;
  const double dtheta = half_pi / NP;
  const double edge = 1.0E-5;
  const int max_steps = 3 * NP;
  double sum = 0.0;
  bool lost = false;
  double theta = 0.0;
  MappedContour contour(N, C);
  // The search moves in steps of dtheta and, once, half of it.
  const double sin_full = std::sin(dtheta), cos_full = std::cos(dtheta);
  const double sin_half = std::sin(dtheta / 2.0), cos_half = std::cos(dtheta / 2.0);

  for (int i = 0; i <= NP; ++i) {
    if (i == 0) {
      theta = 0.0;
    } else if (i == NP) {
      theta = half_pi;
    } else {
      // Direction of the offset contour at the point; the mapped point belongs to the
      // offset when it lies on the normal through it, where f changes sign.
      const double ty = T.ty[i], tz = T.tz[i];
      auto f = [&](double th) {
        double x, y;
        contour.point(th, x, y);
        return ty * (Y(i) - x) + tz * (Z(i) - y);
      };
      // f a step d = +-dtheta or +-dtheta/2 on from the angle evaluated last.
      auto f_step = [&](double th, double d, bool half) {
        double x, y;
        const double sd = half ? sin_half : sin_full, cd = half ? cos_half : cos_full;
        contour.step(th, d > 0.0 ? sd : -sd, cd, x, y);
        return ty * (Y(i) - x) + tz * (Z(i) - y);
      };
      double th[3] = {theta, theta, theta};
      double fv[3] = {f(theta), 0.0, 0.0};
      double step = dtheta;
      int steps = 0, low_clamps = 0, high_clamps = 0;
      bool found = false, at_end = false;
      while (!found && !at_end) {
        if (++steps > max_steps)
          break;
        const double d = fv[0] > 0.0 ? step : -step;
        double t = th[0] + d;
        bool clamped = true;
        if (t < edge) {
          t = 0.0;
          at_end = ++low_clamps >= 2;
        } else if (t > half_pi - edge) {
          t = half_pi;
          at_end = ++high_clamps >= 2;
        } else {
          clamped = false;
        }
        // Inside the range the point half a step back from t, which a change of sign at t
        // asks for next, is made together with t.
        double ft, fb = 0.0;
        bool have_back = false;
        if (clamped) {
          ft = f(t);
        } else if (contour.known()) {
          const double db = -d / 2.0;
          double x, y, xb, yb;
          contour.step_pair(t, d > 0.0 ? sin_full : -sin_full, cos_full, t + db,
                            db > 0.0 ? sin_half : -sin_half, cos_half, x, y, xb, yb);
          ft = ty * (Y(i) - x) + tz * (Z(i) - y);
          fb = ty * (Y(i) - xb) + tz * (Z(i) - yb);
          have_back = true;
        } else {
          ft = f_step(t, d, false);
        }
        th[2] = th[1];
        fv[2] = fv[1];
        th[1] = th[0];
        fv[1] = fv[0];
        th[0] = t;
        fv[0] = ft;
        if (at_end) {
          theta = t;
        } else if ((ft > 0.0) != (fv[1] > 0.0)) {
          // Bracketed: half a step back, then the zero of the parabola through the three
          // last points (the two of the bracket and the one between them).
          step /= 2.0;
          const double db = ft > 0.0 ? step : -step;
          const double tb = t + db;
          if (have_back)
            contour.take_second();
          else
            fb = f_step(tb, db, true);
          float xp[3] = {static_cast<float>(th[1]), static_cast<float>(t), static_cast<float>(tb)};
          float yp[3] = {static_cast<float>(fv[1]), static_cast<float>(ft), static_cast<float>(fb)};
          float xz = 0.0f;
          ZEROCROS(xp, yp, xz);
          theta = std::fmin(std::fmax(static_cast<double>(xz), 0.0), half_pi);
          found = true;
        }
      }
      if (!found && !at_end) {
        lost = true;
        continue;
      }
    }
    ANGLE(i) = static_cast<float>(theta);
    double x, y;
    contour.point(theta, x, y);
    sum += (Y(i) - x) * (Y(i) - x) + (y - Z(i)) * (y - Z(i));
  }
  RMS = lost ? 1.0E10f : static_cast<float>(std::sqrt(sum / (NP + 1)));
}

} // namespace korvan
