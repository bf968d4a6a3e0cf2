#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Largest of the four lanes of m (none is NaN).
inline float lane_max(__m128 m) {
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
  m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtss_f32(m);
}
#endif

// Largest magnitude of c[from..to-1] (NaN entries are passed over).
float column_max(const float *c, std::int32_t from, std::int32_t to) {
#if defined(__SSE2__)
  if (to - from >= 4) {
    // The last four entries as one more group, overlapping the others: the largest is the
    // same when an entry is seen twice.
    const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 m4 = _mm_and_ps(_mm_loadu_ps(c + to - 4), abs_mask);
    for (std::int32_t i = from; i + 4 <= to; i += 4) // maxps(v, m) is v > m ? v : m
      m4 = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(c + i), abs_mask), m4);
    return lane_max(m4);
  }
#endif
  float m = 0.0f;
  for (std::int32_t i = from; i < to; ++i)
    m = larger(std::fabs(c[i]), m);
  return m;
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

// One column of the elimination: c[i] = flushed(c[i]) - l[i] * a for i = from..to-1; returns
// the largest magnitude of the new entries (NaN passed over), which the pivot search of the
// next step needs. The same operations in the same order for every entry as written one by
// one.
float update_column(float *c, const float *l, float a, std::int32_t from, std::int32_t to) {
#if defined(__SSE2__)
  if (to - from >= 4) {
    const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 tiny = _mm_set1_ps(kTiny), a4 = _mm_set1_ps(a);
    auto step = [&](std::int32_t i) {
      const __m128 v = _mm_loadu_ps(c + i);
      const __m128 small = _mm_cmplt_ps(_mm_and_ps(v, abs_mask), tiny); // false for NaN
      return _mm_sub_ps(_mm_andnot_ps(small, v), _mm_mul_ps(_mm_loadu_ps(l + i), a4));
    };
    // The last four entries are formed first from their old values and stored last, so that
    // the groups of four may overlap: an entry formed twice is formed from the same values.
    const __m128 last = step(to - 4);
    __m128 m4 = _mm_and_ps(last, abs_mask);
    for (std::int32_t i = from; i + 4 <= to; i += 4) {
      const __m128 r = step(i);
      _mm_storeu_ps(c + i, r);
      m4 = _mm_max_ps(_mm_and_ps(r, abs_mask), m4);
    }
    _mm_storeu_ps(c + to - 4, last);
    return lane_max(m4);
  }
#endif
  float m = 0.0f;
  for (std::int32_t i = from; i < to; ++i) {
    c[i] = flushed(c[i]) - l[i] * a;
    m = larger(std::fabs(c[i]), m);
  }
  return m;
}

} // namespace

void PIVLU(std::int32_t &N, float *A, std::int32_t NDIM, std::int32_t *IPC, std::int32_t *IPR) {
  // The pivot tables of the callers hold kSolveMaxOrder entries.
  assert(N >= 0 && N <= kSolveMaxOrder && N <= NDIM);
  const std::int32_t n = N;
  assert(n <= kSolveMaxOrder && n <= NDIM);
  auto col = [&](std::int32_t j) { return A + static_cast<std::ptrdiff_t>(j) * NDIM; };
  for (std::int32_t i = 0; i < n; ++i) {
    IPC[i] = i + 1;
    IPR[i] = i + 1;
  }
  // cmax[j]: largest magnitude in column j of the remaining submatrix. The update of a step
  // leaves it for the next, so that the submatrix is read once per step.
  float cmax[kSolveMaxOrder];
  for (std::int32_t j = 0; j < n; ++j)
    cmax[j] = column_max(col(j), 0, n);
  for (std::int32_t k = 0; k < n - 1; ++k) {
    // Largest element of the remaining submatrix; of equal ones the first met
    // row by row (lowest row, then lowest column). The diagonal element stays unless
    // another is larger (or it is NaN, when no comparison moves the pivot).
    std::int32_t prow = k, pcol = k;
    const float diagonal = std::fabs(col(k)[k]);
    float big = diagonal;
    for (std::int32_t j = k; j < n; ++j)
      big = larger(cmax[j], big);
    if (big > diagonal) {
      prow = n;
      for (std::int32_t j = k; j < n; ++j)
        if (cmax[j] == big) {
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
      cmax[j] = update_column(cj, ck, akj, k + 1, n);
    }
  }
  if (n >= 1 && col(n - 1)[n - 1] == 0.0f)
    N = -1;
}

} // namespace korvan
