#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "numeric/pivlu_width.h"
#include "numeric/solve.h"

namespace korvan {

namespace {

constexpr float kTiny = 1.0E-20f;

// Entries below kTiny in magnitude are taken as zero, so that underflowing
// products do not slow the elimination or leave noise in the factors.
inline float flushed(float v) {
  return std::fabs(v) < kTiny ? 0.0f : v;
}

// v > m ? v : m, which passes over a NaN v.
inline float larger(float v, float m) {
  return v > m ? v : m;
}

// The columns are worked W entries at a time (W = 4, or 8 where the processor has 256-bit
// registers). Each entry goes through the same operations in the same order as written one
// by one: the factors do not depend on W. A column shorter than W takes the narrower width.

typedef float Float4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef std::int32_t Int8 __attribute__((vector_size(32)));
template <int W> struct Lanes;
template <> struct Lanes<4> {
  using F = Float4;
  using I = Int4;
};
template <> struct Lanes<8> {
  using F = Float8;
  using I = Int8;
};

// Largest of the n lanes at v (no lane is NaN).
inline float lane_max(const float *v, int n) {
#if defined(__SSE2__)
  __m128 m = _mm_loadu_ps(v);
  for (int w = 4; w < n; w += 4)
    m = _mm_max_ps(m, _mm_loadu_ps(v + w));
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtss_f32(m);
#else
  float m = v[0];
  for (int w = 1; w < n; ++w)
    m = larger(v[w], m);
  return m;
#endif
}

// Whether one of the n lanes at v equals m.
inline bool any_lane_equal(const float *v, int n, float m) {
#if defined(__SSE2__)
  const __m128 m4 = _mm_set1_ps(m);
  int hit = 0;
  for (int w = 0; w < n; w += 4)
    hit |= _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(v + w), m4));
  return hit != 0;
#else
  bool hit = false;
  for (int w = 0; w < n; ++w)
    hit = hit || v[w] == m;
  return hit;
#endif
}

// The largest magnitudes of a column are left as W lane maxima (the largest of the lanes is
// that of the column; lanes without entries hold 0), and reduced only where the pivot search
// needs one number.

// Lane maxima of the magnitudes of c[from..to-1] (NaN entries are passed over).
template <int W>
[[gnu::always_inline]] inline void column_max(const float *c, std::int32_t from, std::int32_t to,
                                              float *lanes) {
  if constexpr (W > 4) {
    if (to - from < W) {
      column_max<W / 2>(c, from, to, lanes);
      for (int w = W / 2; w < W; ++w)
        lanes[w] = 0.0f;
      return;
    }
  }
  if (to - from >= W) {
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    I abs_mask;
    for (int w = 0; w < W; ++w)
      abs_mask[w] = 0x7fffffff;
    // The last W entries as one more group, overlapping the others: the largest is the same
    // when an entry is seen twice.
    F v, m;
    __builtin_memcpy(&v, c + to - W, sizeof v);
    m = (F)((I)v & abs_mask);
    for (std::int32_t i = from; i + W <= to; i += W) {
      __builtin_memcpy(&v, c + i, sizeof v);
      const F av = (F)((I)v & abs_mask);
      m = av > m ? av : m; // passes over NaN (one max instruction)
    }
    __builtin_memcpy(lanes, &m, sizeof m);
    return;
  }
  float m = 0.0f;
  for (std::int32_t i = from; i < to; ++i)
    m = larger(std::fabs(c[i]), m);
  lanes[0] = m;
  for (int w = 1; w < W; ++w)
    lanes[w] = 0.0f;
}

// One column of the elimination: c[i] = flushed(c[i]) - l[i] * a for i = from..to-1; leaves
// the lane maxima of the magnitudes of the new entries (NaN passed over), which the pivot
// search of the next step needs.
template <int W>
[[gnu::always_inline]] inline void update_column(float *c, const float *l, float a,
                                                 std::int32_t from, std::int32_t to, float *lanes) {
  if constexpr (W > 4) {
    if (to - from < W) {
      update_column<W / 2>(c, l, a, from, to, lanes);
      for (int w = W / 2; w < W; ++w)
        lanes[w] = 0.0f;
      return;
    }
  }
  if (to - from >= W) {
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    I abs_mask;
    F tiny, aw;
    for (int w = 0; w < W; ++w)
      abs_mask[w] = 0x7fffffff, tiny[w] = kTiny, aw[w] = a;
    F v, lv;
    // The last W entries are formed first from their old values and stored last, so that the
    // groups may overlap: an entry formed twice is formed from the same values.
    __builtin_memcpy(&v, c + to - W, sizeof v);
    __builtin_memcpy(&lv, l + to - W, sizeof lv);
    const I small_last = (F)((I)v & abs_mask) < tiny; // false for NaN
    const F last = (F)((I)v & ~small_last) - lv * aw;
    F m = (F)((I)last & abs_mask);
    for (std::int32_t i = from; i + W <= to; i += W) {
      __builtin_memcpy(&v, c + i, sizeof v);
      __builtin_memcpy(&lv, l + i, sizeof lv);
      const I small = (F)((I)v & abs_mask) < tiny;
      const F r = (F)((I)v & ~small) - lv * aw;
      __builtin_memcpy(c + i, &r, sizeof r);
      const F ar = (F)((I)r & abs_mask);
      m = ar > m ? ar : m;
    }
    __builtin_memcpy(c + to - W, &last, sizeof last);
    __builtin_memcpy(lanes, &m, sizeof m);
    return;
  }
  float m = 0.0f;
  for (std::int32_t i = from; i < to; ++i) {
    c[i] = flushed(c[i]) - l[i] * a;
    m = larger(std::fabs(c[i]), m);
  }
  lanes[0] = m;
  for (int w = 1; w < W; ++w)
    lanes[w] = 0.0f;
}

// First i in from..to-1 with |c[i]| = m (there is one).
std::int32_t first_of(const float *c, std::int32_t from, std::int32_t to, float m) {
  std::int32_t i = from;
#if defined(__SSE2__)
  const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 m4 = _mm_set1_ps(m);
  for (; i + 4 <= to; i += 4) {
    const int hit = _mm_movemask_ps(_mm_cmpeq_ps(_mm_and_ps(_mm_loadu_ps(c + i), abs_mask), m4));
    if (hit != 0)
      return i + std::countr_zero(static_cast<unsigned>(hit));
  }
#endif
  while (std::fabs(c[i]) != m)
    ++i;
  return i;
}

template <int W>
[[gnu::always_inline]] inline void factorise(std::int32_t &N, float *A, std::int32_t NDIM,
                                             std::int32_t *IPC, std::int32_t *IPR) {
  // The pivot tables of the callers hold kSolveMaxOrder entries.
  assert(N >= 0 && N <= kSolveMaxOrder && N <= NDIM);
  const std::int32_t n = N;
  assert(n <= kSolveMaxOrder && n <= NDIM);
  auto col = [&](std::int32_t j) { return A + static_cast<std::ptrdiff_t>(j) * NDIM; };
  for (std::int32_t i = 0; i < n; ++i) {
    IPC[i] = i + 1;
    IPR[i] = i + 1;
  }
  // cmax[j]: lane maxima of the magnitudes in column j of the remaining submatrix. The
  // update of a step leaves them for the next, so that the submatrix is read once per step.
  using F = typename Lanes<W>::F;
  F cmax[kSolveMaxOrder];
  for (std::int32_t j = 0; j < n; ++j)
    column_max<W>(col(j), 0, n, reinterpret_cast<float *>(&cmax[j]));
  for (std::int32_t k = 0; k < n - 1; ++k) {
    // Largest element of the remaining submatrix; of equal ones the first met
    // row by row (lowest row, then lowest column). The diagonal element stays unless
    // another is larger (or it is NaN, when no comparison moves the pivot).
    std::int32_t prow = k, pcol = k;
    const float diagonal = std::fabs(col(k)[k]);
    F most = cmax[k];
    for (std::int32_t j = k + 1; j < n; ++j) {
      most = cmax[j] > most ? cmax[j] : most;
    }
    const float big = lane_max(reinterpret_cast<const float *>(&most), W);
    if (big > diagonal) {
      prow = n;
      for (std::int32_t j = k; j < n; ++j)
        if (any_lane_equal(reinterpret_cast<const float *>(&cmax[j]), W, big)) {
          const std::int32_t i = first_of(col(j), k, n, big);
          if (i < prow) {
            prow = i;
            pcol = j;
          }
        }
    }
    if (prow != k) {
      for (std::int32_t j = 0; j < n; ++j)
        std::swap(col(j)[k], col(j)[prow]);
      std::swap(IPR[k], IPR[prow]);
    }
    if (pcol != k) {
      float *a = col(k), *b = col(pcol);
      for (std::int32_t i = 0; i < n; ++i)
        std::swap(a[i], b[i]);
      std::swap(IPC[k], IPC[pcol]);
    }
    float *ck = col(k);
    const float pivot = ck[k];
    if (pivot == 0.0f) {
      N = -1;
      return;
    }
    for (std::int32_t i = k + 1; i < n; ++i)
      ck[i] = flushed(flushed(ck[i]) / pivot);
    for (std::int32_t j = k + 1; j < n; ++j) {
      float *cj = col(j);
      const float akj = flushed(cj[k]);
      cj[k] = akj;
      update_column<W>(cj, ck, akj, k + 1, n, reinterpret_cast<float *>(&cmax[j]));
    }
  }
  if (n >= 1 && col(n - 1)[n - 1] == 0.0f)
    N = -1;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("avx")]] void factorise_avx(std::int32_t &N, float *A, std::int32_t NDIM,
                                          std::int32_t *IPC, std::int32_t *IPR) {
  factorise<8>(N, A, NDIM, IPC, IPR);
}
#endif

} // namespace

void PIVLU_WIDTH(std::int32_t width, std::int32_t &N, float *A, std::int32_t NDIM,
                 std::int32_t *IPC, std::int32_t *IPR) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool avx = __builtin_cpu_supports("avx");
  if (width >= 8 && avx) {
    factorise_avx(N, A, NDIM, IPC, IPR);
    return;
  }
#endif
  factorise<4>(N, A, NDIM, IPC, IPR);
}

void PIVLU(std::int32_t &N, float *A, std::int32_t NDIM, std::int32_t *IPC, std::int32_t *IPR) {
  PIVLU_WIDTH(8, N, A, NDIM, IPC, IPR);
}

} // namespace korvan
