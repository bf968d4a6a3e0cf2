#include "hydro2d/potfrank.h"

#include <cmath>

namespace korvan {

namespace {

constexpr double kEuler = 0.5772157;
constexpr double kTiny = 1.0E-15;
constexpr int kMaxTerms = 200;
// Beyond this distance (in wave numbers) the series terms grow to about e^r and their sum
// loses every digit to cancellation near the water surface (from r = 35 on the result is
// wrong in its first digit), while the Gauss-Laguerre form is exact to single precision from
// r = 20 on: the far field is taken from there.
constexpr double kSeriesRange = 25.0;

// Five-point Gauss-Laguerre rule for the far field.
constexpr double kNode[5] = {0.26356032, 1.4134032, 3.5964258, 7.0858102, 12.640801};
constexpr double kWeight[5] = {0.52175564, 0.39866680, 0.075942449, 0.0036117579, 2.3369972E-5};

// 1/n for the series terms, so that the summation multiplies only.
struct Reciprocals {
  double v[kMaxTerms];
  constexpr Reciprocals() : v() {
    v[0] = 0.0;
    for (int n = 1; n < kMaxTerms; ++n)
      v[n] = 1.0 / n;
  }
};
constexpr Reciprocals kInverse;

// Far field of the principal-value integrals at kx, ky: the Gauss-Laguerre sums rr and q.
void far_field(double kx, double ky, double &rr, double &q) {
  rr = 0.0, q = 0.0;
  for (int k = 0; k < 5; ++k) {
    const double a = kNode[k] - ky;
    const double w = kWeight[k] / (a * a + kx * kx);
    rr += w * a;
    q -= w * kx;
  }
}

// T3 and T4 from the series sums (a = sum of sines + theta, b = sum of cosines).
void near_terms(double a, double b, double lnr, double c, double s, double e, double &t3,
                double &t4) {
  if (std::fabs(a) < 1.0E-25)
    a = 0.0;
  if (std::fabs(b) < 1.0E-25)
    b = 0.0;
  const double f = b + lnr + kEuler;
  t3 = (f * c + a * s) * e;
  t4 = -(a * c - f * s) * e;
}

// The lanes in blocks of 24 (all the frequencies at once), summed side by side.
constexpr int kBlock = 24;
constexpr int kLanesPadded = (kWaveLanes + kBlock - 1) / kBlock * kBlock;

// Sums n = 1..terms of t_n cos(n theta) / n and t_n sin(n theta) / n, t_n = t_(n-1) ratio / n,
// t_0 = 1, for the lanes of one block. With a lane to watch (watch >= 0) the sums stop after
// the first term where that lane's t_n has fallen to kTiny, within at most terms; returns the
// number of terms taken. A block of zero ratios (no lane in the series range) is passed over.
[[gnu::always_inline]] inline int series_block(const double *ratio, double cth, double sth,
                                               int terms, int watch, double *sum_c, double *sum_s) {
  bool any = false;
  for (int f = 0; f < kBlock; ++f)
    any = any || ratio[f] != 0.0;
  if (!any)
    return terms;
  // Four lanes to a vector, six vectors to a block: the operations are those of the lanes
  // one by one.
  typedef double Quad __attribute__((vector_size(32)));
  constexpr int kQuads = kBlock / 4;
  Quad t[kQuads], sc[kQuads], ss[kQuads], q[kQuads];
  for (int v = 0; v < kQuads; ++v) {
    __builtin_memcpy(&q[v], ratio + 4 * v, sizeof(Quad));
    t[v] = Quad{1.0, 1.0, 1.0, 1.0};
    sc[v] = Quad{};
    ss[v] = Quad{};
  }
  double cn = 1.0, sn = 0.0;
  // Without a lane to watch, a ratio of zero keeps the watched value at 1.
  double tw = 1.0;
  const double qw = watch >= 0 ? ratio[watch] : 1.0;
  const double tiny = watch >= 0 ? kTiny : -1.0;
  int n = 1;
  for (; n <= terms; ++n) {
    const double cnext = cn * cth - sn * sth;
    sn = sn * cth + cn * sth;
    cn = cnext;
    const double inv = kInverse.v[n];
    const double wc = cn * inv, ws = sn * inv;
    for (int v = 0; v < kQuads; ++v) {
      t[v] = t[v] * q[v] * inv;
      sc[v] += t[v] * wc;
      ss[v] += t[v] * ws;
    }
    tw = tw * qw * inv; // the watched lane's t_n, formed as in its vector
    if (tw <= tiny)
      break;
  }
  for (int v = 0; v < kQuads; ++v) {
    __builtin_memcpy(sum_c + 4 * v, &sc[v], sizeof(Quad));
    __builtin_memcpy(sum_s + 4 * v, &ss[v], sizeof(Quad));
  }
  return n > terms ? terms : n;
}

// Every lane takes the terms up to the one where lane last (the last to converge) has fallen
// to kTiny: its block goes first and finds how many.
[[gnu::always_inline]] inline void series_all(const double *ratio, double cth, double sth, int last,
                                              double *sum_c, double *sum_s) {
  const int lb = last / kBlock * kBlock;
  const int terms =
      series_block(ratio + lb, cth, sth, kMaxTerms - 1, last - lb, sum_c + lb, sum_s + lb);
  for (int b = 0; b < kLanesPadded; b += kBlock)
    if (b != lb)
      series_block(ratio + b, cth, sth, terms, -1, sum_c + b, sum_s + b);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// With four doubles to a register a block takes six; the arithmetic of every lane is the
// same as in the plain version (no fused multiply-add), so the sums are the same to the bit.
[[gnu::target("avx")]] void series_lanes_avx(const double *ratio, double cth, double sth, int last,
                                             double *sum_c, double *sum_s) {
  series_all(ratio, cth, sth, last, sum_c, sum_s);
}
#endif

void series_lanes(const double *ratio, double cth, double sth, int last, double *sum_c,
                  double *sum_s, int width) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool avx = __builtin_cpu_supports("avx");
  if (width >= 4 && avx) {
    series_lanes_avx(ratio, cth, sth, last, sum_c, sum_s);
    return;
  }
#endif
  series_all(ratio, cth, sth, last, sum_c, sum_s);
}

} // namespace

void POTFRANK(float PI, float NU, float X, float Y, float &E, float &C, float &S, float &T1,
              float &T2, float &T3, float &T4) {
  const double pi = PI;
  const double kx = static_cast<double>(NU) * X;
  const double ky = static_cast<double>(NU) * Y;

  // Angle of the point pair from the downward vertical.
  double theta;
  if (std::fabs(ky) > kTiny)
    theta = std::atan2(kx, ky);
  else
    theta = kx < 0.0 ? -pi / 2.0 : pi / 2.0;

  const double r = std::sqrt(kx * kx + ky * ky);
  const double lnr = std::log(r);
  const double rs = r < kTiny ? kTiny : r;

  const double c = std::cos(kx);
  const double s = std::sin(kx);
  double e;
  if (ky <= kTiny)
    e = 1.0;
  else if (ky < 25.0)
    e = std::exp(-ky);
  else
    e = 0.0;

  // Power series of the exponential integral; cos(n theta), sin(n theta) by recurrence. Within
  // the series range the terms stay below e^25, and they fall below kTiny well before
  // kMaxTerms.
  double sum_c = 0.0, sum_s = 0.0, t = 1.0;
  const double c1 = std::cos(theta), s1 = std::sin(theta);
  double cn = 1.0, sn = 0.0;
  bool converged = false;
  for (int n = 1; n < kMaxTerms && r <= kSeriesRange; ++n) {
    t = t * rs * kInverse.v[n];
    const double cnext = cn * c1 - sn * s1;
    sn = sn * c1 + cn * s1;
    cn = cnext;
    const double tn = t * kInverse.v[n];
    sum_c += tn * cn;
    sum_s += tn * sn;
    if (t <= kTiny) {
      converged = true;
      break;
    }
  }

  double t3, t4;
  if (converged) {
    near_terms(sum_s + theta, sum_c, lnr, c, s, e, t3, t4);
  } else {
    double rr, q;
    far_field(kx, ky, rr, q);
    // The residue of the pole is taken on the side of the point pair, so that the terms
    // keep the symmetry of the source in X (T3 even, T4 odd).
    const double side = kx < 0.0 ? -1.0 : 1.0;
    t3 = side * pi * e * s - rr;
    t4 = -(side * pi * e * c + q);
  }

  E = static_cast<float>(e);
  C = static_cast<float>(c);
  S = static_cast<float>(s);
  T3 = static_cast<float>(t3);
  T4 = static_cast<float>(t4);
  T1 = static_cast<float>(lnr - t3);
  T2 = static_cast<float>(t4 - (pi / 2.0 - theta));
}

SourcePair source_pair(float PI, double X, double Y) {
  SourcePair p;
  p.X = X;
  p.Y = Y;
  p.rho = std::sqrt(X * X + Y * Y);
  p.lnrho = std::log(p.rho);
  // On the water surface the pair lies across the vertical: the angle is a right angle.
  const double pi = PI;
  p.theta = Y != 0.0 ? std::atan2(X, Y) : (X < 0.0 ? -pi / 2.0 : pi / 2.0);
  p.cth = std::cos(p.theta);
  p.sth = std::sin(p.theta);
  return p;
}

void wave_terms_lanes(float PI, const SourcePair &pair, int NL, const double *NU,
                      const double *LNNU, const double *E, const double *C, const double *S,
                      float *T1, float *T2, float *T3, float *T4, int WIDTH) {
  const double pi = PI;
  // Lanes outside the series range (and unused lanes) run with a zero ratio and stay zero.
  alignas(32) double ratio[kLanesPadded], sum_c[kLanesPadded], sum_s[kLanesPadded];
  int last = -1; // lane with the largest distance in the series range: the last to converge
  double r_last = 0.0;
  for (int f = 0; f < kWaveLanes; ++f) {
    const double r = f < NL ? NU[f] * pair.rho : 0.0;
    const bool series = f < NL && r <= kSeriesRange;
    ratio[f] = series ? (r < kTiny ? kTiny : r) : 0.0;
    sum_c[f] = 0.0, sum_s[f] = 0.0;
    if (series && (last < 0 || r > r_last)) {
      last = f;
      r_last = r;
    }
  }
  for (int f = kWaveLanes; f < kLanesPadded; ++f)
    ratio[f] = 0.0, sum_c[f] = 0.0, sum_s[f] = 0.0;
  if (last >= 0) {
    series_lanes(ratio, pair.cth, pair.sth, last, sum_c, sum_s, WIDTH);
  }
  // Every lane as a series lane first, with no branch, so that the lanes go side by side;
  // the far-field lanes are then formed again by their own rule.
  const double half_turn = pi / 2.0 - pair.theta;
  for (int f = 0; f < NL; ++f) {
    const double lnr = LNNU[f] + pair.lnrho;
    double t3, t4;
    near_terms(sum_s[f] + pair.theta, sum_c[f], lnr, C[f], S[f], E[f], t3, t4);
    T3[f] = static_cast<float>(t3);
    T4[f] = static_cast<float>(t4);
    T1[f] = static_cast<float>(lnr - t3);
    T2[f] = static_cast<float>(t4 - half_turn);
  }
  for (int f = 0; f < NL; ++f) {
    if (ratio[f] > 0.0)
      continue;
    const double lnr = LNNU[f] + pair.lnrho;
    const double kx = NU[f] * pair.X, ky = NU[f] * pair.Y;
    double rr, q;
    far_field(kx, ky, rr, q);
    const double side = kx < 0.0 ? -1.0 : 1.0;
    const double t3 = side * pi * E[f] * S[f] - rr;
    const double t4 = -(side * pi * E[f] * C[f] + q);
    T3[f] = static_cast<float>(t3);
    T4[f] = static_cast<float>(t4);
    T1[f] = static_cast<float>(lnr - t3);
    T2[f] = static_cast<float>(t4 - half_turn);
  }
}

} // namespace korvan
