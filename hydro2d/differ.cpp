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
    ahead_ = false;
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
  // point() at theta, made together with the first step of a search from it: the points
  // theta + d and theta - d (d given by its sine and cosine) and half a step h back from
  // theta + d, as step_pair() would make them from theta (the points of the contour mostly
  // follow each other towards the waterline). take_ahead() takes them while theta is the last
  // point.
  // True when the point was made here, from std::sin and std::cos of theta (s0, c0).
  bool point_ahead(double theta, double sin_d, double cos_d, double sin_h, double cos_h, double &x,
                   double &y, double &s0, double &c0) {
    if (known_ && theta == theta_) {
      x = x_;
      y = y_;
      return false;
    }
    s0 = std::sin(theta);
    c0 = std::cos(theta);
    // Lanes: theta, theta + d, theta + d - h, theta - d.
    const double sp = s0 * cos_d + c0 * sin_d, cp = c0 * cos_d - s0 * sin_d;
    const double msd = -sin_d, msh = -sin_h;
    const double ls[4] = {s0, sp, sp * cos_h + cp * msh, s0 * cos_d + c0 * msd};
    const double lc[4] = {c0, cp, cp * cos_h - sp * msh, c0 * cos_d - s0 * msd};
    double lx[4], ly[4];
    evaluate_lanes(ls, lc, lx, ly);
    theta_ = theta;
    s_ = s0;
    c_ = c0;
    x = x_ = lx[0];
    y = y_ = ly[0];
    known_ = true;
    for (int k = 0; k < 3; ++k) {
      ahead_s_[k] = ls[k + 1];
      ahead_c_[k] = lc[k + 1];
      ahead_x_[k] = lx[k + 1];
      ahead_y_[k] = ly[k + 1];
    }
    ahead_ = true;
    return true;
  }
  // Whether point_ahead() made the steps from the last point.
  bool ahead() const { return ahead_; }
  // The step made by point_ahead() in the direction of d (positive: plus), at theta_a, becomes
  // the last point; for a positive step the one half a step back, at theta_b, is the second
  // (true), otherwise it is not made (false).
  bool take_ahead(bool plus, double theta_a, double theta_b, double &xa, double &ya, double &xb,
                  double &yb) {
    const int a = plus ? 0 : 2;
    theta_ = theta_a;
    s_ = ahead_s_[a];
    c_ = ahead_c_[a];
    x_ = xa = ahead_x_[a];
    y_ = ya = ahead_y_[a];
    ahead_ = false;
    if (!plus)
      return false;
    second_theta_ = theta_b;
    second_s_ = ahead_s_[1];
    second_c_ = ahead_c_[1];
    second_x_ = xb = ahead_x_[1];
    second_y_ = yb = ahead_y_[1];
    return true;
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
  // Four points of the contour given by their sines and cosines, in the lanes of two vectors:
  // each lane does the arithmetic of evaluate() in its order.
  void evaluate_lanes(const double *ls, const double *lc, double *lx, double *ly) const {
    typedef double Pair __attribute__((vector_size(16)));
    const Pair s1a = {ls[0], ls[1]}, c1a = {lc[0], lc[1]};
    const Pair s1b = {ls[2], ls[3]}, c1b = {lc[2], lc[3]};
    const Pair s2a = 2.0 * s1a * c1a, c2a = c1a * c1a - s1a * s1a;
    const Pair s2b = 2.0 * s1b * c1b, c2b = c1b * c1b - s1b * s1b;
    Pair ska = -s1a, cka = c1a, skb = -s1b, ckb = c1b;
    Pair pxa = {0.0, 0.0}, pya = {0.0, 0.0}, pxb = {0.0, 0.0}, pyb = {0.0, 0.0};
    for (int n = 0; n <= n_; ++n) {
      pxa += a_[n] * ska;
      pya += a_[n] * cka;
      pxb += a_[n] * skb;
      pyb += a_[n] * ckb;
      const Pair nexta = ska * c2a + cka * s2a, nextb = skb * c2b + ckb * s2b;
      cka = cka * c2a - ska * s2a;
      ckb = ckb * c2b - skb * s2b;
      ska = nexta;
      skb = nextb;
    }
    lx[0] = -m_ * pxa[0];
    lx[1] = -m_ * pxa[1];
    lx[2] = -m_ * pxb[0];
    lx[3] = -m_ * pxb[1];
    ly[0] = m_ * pya[0];
    ly[1] = m_ * pya[1];
    ly[2] = m_ * pyb[0];
    ly[3] = m_ * pyb[1];
  }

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
      ahead_ = false;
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
  bool ahead_ = false; // the steps from the last point are made
  double ahead_s_[3] = {}, ahead_c_[3] = {}, ahead_x_[3] = {}, ahead_y_[3] = {};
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
            float &RMS, AngleSines *SINES) {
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
        } else if (contour.ahead() && steps == 1) {
          double x, y, xb, yb;
          have_back = contour.take_ahead(d > 0.0, t, t - d / 2.0, x, y, xb, yb);
          ft = ty * (Y(i) - x) + tz * (Z(i) - y);
          if (have_back)
            fb = ty * (Y(i) - xb) + tz * (Z(i) - yb);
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
        if (SINES != nullptr)
          SINES->known[i] = false;
        continue;
      }
    }
    ANGLE(i) = static_cast<float>(theta);
    double x, y, st = 0.0, ct = 1.0;
    const bool fresh =
        contour.point_ahead(theta, sin_full, cos_full, sin_half, cos_half, x, y, st, ct);
    if (SINES != nullptr) {
      // The sine and cosine of the angle as stored, where they are those of theta.
      SINES->known[i] = fresh && static_cast<double>(ANGLE(i)) == theta;
      SINES->s[i] = st;
      SINES->c[i] = ct;
    }
    sum += (Y(i) - x) * (Y(i) - x) + (y - Z(i)) * (y - Z(i));
  }
  RMS = lost ? 1.0E10f : static_cast<float>(std::sqrt(sum / (NP + 1)));
}

} // namespace korvan
