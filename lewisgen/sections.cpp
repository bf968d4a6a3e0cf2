// Lewis forms of the sections: the two-parameter conformal-mapping contour
// with the given breadth, draught and area; sections out of the Lewis range
// get the nearest Lewis form, then swollen or shrunk to their area.
#include <cmath>

#include "hydro2d/lewis.h"
#include "lewisgen/lewisgen.h"
#include "lewisgen/swelling.h"
#include "numeric/panels.h"

namespace korvan::lewisgen {

namespace {

constexpr float kSmallestTolerance = 1.0e-9f; // m
constexpr double kTinySection = 0.0001;       // area ratio to the middle section below which a
                                              // section is a short slanted line

// Unequal-interval Simpson rule over nodes 0..NPL, parabola through each
// panel of three nodes where the spacing allows (bounds inclusive), else the
// trapezoid rule on both intervals.
double integral(const double *x, const double *f) {
  const double tol = kPanelTolerance;
  double s = 0;
  for (int i = 1; i < NPL; i += 2) {
    const double h1 = x[i] - x[i - 1];
    const double h2 = x[i + 1] - x[i];
    const double h = x[i + 1] - x[i - 1];
    bool parabola = std::fabs(h) >= 2 * tol && std::fabs(h1) >= tol && std::fabs(h2) >= tol;
    if (parabola) {
      const double r = h1 / h;
      parabola = panels::middle_inside(r, true);
    }
    if (parabola)
      s += h / 3 *
           ((1 - h2 / (2 * h1)) * f[i - 1] + h * h / (2 * h1 * h2) * f[i] +
            (1 - h1 / (2 * h2)) * f[i + 1]);
    else
      s += (h1 * f[i - 1] + h * f[i] + h2 * f[i + 1]) / 2;
  }
  return s;
}

void area_correction(LewisData &d, int j, double lewis_area) {
  SwellTask t;
  for (int i = 0; i <= NPL; ++i) {
    t.y[i] = d.Y(j, i);
    t.z[i] = d.Z(j, i);
  }
  swell_shares(t);
  t.target = d.AREA(j);
  t.da = t.target - lewis_area;
  t.sign = t.da > 0 ? 1.0 : -1.0; // swell or shrink
  double ty[NPL + 1], tz[NPL + 1];
  swollen(t, swell_factor(t.sign, swell_stop_pass(t)), ty, tz);
  const float delta = d.DELTA;
  for (int i = 0; i <= NPL; ++i) {
    float yi = static_cast<float>(ty[i]);
    float zi = static_cast<float>(tz[i]);
    if (i == 0 && yi < 0)
      yi = 0;
    if (i >= 1 && yi < delta)
      yi = delta;
    if (i <= NPL - 1 && zi < delta)
      zi = delta;
    d.Y(j, i) = yi;
    d.Z(j, i) = zi;
  }
}

} // namespace

double contour_area(const double *y, const double *z) {
  return -2 * integral(z, y);
}

void prepare(LewisData &d) {
  float eps = 0.001f * d.DR;
  if (!(eps > 0)) {
    // No usable midship draught: the largest section dimension sets the scale.
    float largest = 0;
    for (int j = 0; j <= d.NS; ++j)
      largest = std::fmax(largest, std::fmax(d.YWL(j), d.D(j)));
    eps = largest > 0 ? 0.001f * largest : 0.001f;
  }
  // A tolerance below a nanometre (a draught or sections of 1e-40 m) would vanish in its own
  // square and leave zero breadths and areas, whose ratios are NaN in the hull form file.
  if (!(eps >= kSmallestTolerance))
    eps = kSmallestTolerance;
  d.EPS = eps;
  d.DELTA = eps / 16;
  for (int j = 1; j <= d.NS; ++j)
    if (!(d.DX(j) >= eps))
      d.DX(j) = eps;
  const float min_area = 1.5f * eps * eps;
  for (int j = 0; j <= d.NS; ++j) {
    if (!(d.YWL(j) >= eps))
      d.YWL(j) = eps;
    if (!(d.D(j) >= eps))
      d.D(j) = eps;
    if (!(d.AREA(j) >= min_area))
      d.AREA(j) = min_area;
  }
}

void lewis_sections(LewisData &d) {
  const double c = 3 * kPiD / 32;
  const double delta = d.DELTA;
  const double mid_area = d.AREA(d.NS / 2);
  // The angles of the contour points are the same for every section.
  double sin1[NPL + 1], cos1[NPL + 1], sin3[NPL + 1], cos3[NPL + 1];
  for (int i = 0; i <= NPL; ++i) {
    const double theta = i * kPiD / 32;
    sin1[i] = std::sin(theta);
    cos1[i] = std::cos(theta);
    sin3[i] = std::sin(3 * theta);
    cos3[i] = std::cos(3 * theta);
  }
  for (int j = 0; j <= d.NS; ++j) {
    const double b = 2.0 * d.YWL(j);
    const double draught = d.D(j);
    const double h = d.YWL(j) / draught;
    double sigma = d.AREA(j) / (b * draught);
    const double sigma_min = 1.01 * c * (h <= 1 ? 2 - h : 2 - 1 / h);
    const double sigma_max = 0.99 * (kPiD / 32) * (10 + h + 1 / h);
    int mark = 0;
    if (sigma <= sigma_min) {
      sigma = sigma_min; // too slender for a Lewis form
      mark = -1;
    } else if (sigma > sigma_max) {
      sigma = sigma_max; // too full for a Lewis form
      mark = 1;
    }
    const double lewis_area = sigma * b * draught;

    double a1 = 0, a3 = 0;
    lewis_coefficients(h, sigma, kPiD, a1, a3);
    const double ms = (b / 2) / (1 + a1 + a3);

    if (d.AREA(j) / mid_area < kTinySection) {
      for (int i = 0; i <= NPL; ++i) {
        d.Y(j, i) = static_cast<float>(i * delta);
        d.Z(j, i) = static_cast<float>((NPL - i) * delta);
      }
      d.KMARK(j) = 2;
    } else {
      for (int i = 0; i <= NPL; ++i) {
        double y = ms * ((1 + a1) * sin1[i] - a3 * sin3[i]);
        const double z = ms * ((1 - a1) * cos1[i] + a3 * cos3[i]);
        if (y < delta)
          y = delta;
        d.Y(j, i) = static_cast<float>(y);
        d.Z(j, i) = static_cast<float>(z);
      }
      d.Y(j, 0) = 0;
      // Keel and waterline points of a Lewis form lie at the given draught and
      // half breadth; they are set so, free of rounding.
      d.Z(j, 0) = d.D(j);
      d.Y(j, NPL) = d.YWL(j);
      d.Z(j, NPL) = 0;
      d.KMARK(j) = mark;
    }
    if (mark != 0)
      area_correction(d, j, lewis_area);
  }
}

} // namespace korvan::lewisgen
