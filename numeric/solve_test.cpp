#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "numeric/pivlu_width.h"
#include "numeric/solve.h"

namespace korvan {
namespace {

// Single-precision elimination of a small, well-conditioned system.
constexpr float kSinglePrecision = 2.0e-6f;

// Column-major matrix from rows written as in a textbook.
std::vector<float> by_columns(int n, std::initializer_list<float> rows) {
  std::vector<float> r(rows), a(n * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      a[i + j * n] = r[i * n + j];
  return a;
}

TEST(Pivlu, PivotIsFirstLargestElementRowByRow) {
  struct Case {
    const char *name;
    int n;
    std::initializer_list<float> rows;
    int pivot_row, pivot_col;
  };
  const Case cases[] = {
      {"tie in the first row and first column: the row wins", 2, {1, 4, 4, 2}, 1, 2},
      {"tie of magnitudes across rows: the lower row index", 3, {1, 2, 0, 3, 0, -5, 5, 1, 1}, 2, 3},
      {"diagonal candidate kept on a tie with it", 2, {-3, 3, 3, 1}, 1, 1},
  };
  for (const auto &c : cases) {
    auto a = by_columns(c.n, c.rows);
    std::int32_t n = c.n, ipc[3], ipr[3];
    PIVLU(n, a.data(), c.n, ipc, ipr);
    EXPECT_EQ(n, c.n) << c.name;
    EXPECT_EQ(ipr[0], c.pivot_row) << c.name;
    EXPECT_EQ(ipc[0], c.pivot_col) << c.name;
  }
}

// Complete pivoting written element by element, row by row, as the factors are defined: the
// factorisation of the solver must agree with it bit for bit (no reordering of any sum).
void plain_pivlu(int n, std::vector<float> &a, std::vector<int> &ipc, std::vector<int> &ipr,
                 bool &singular) {
  auto at = [&](int i, int j) -> float & { return a[i + j * n]; };
  auto flush = [](float &v) {
    if (std::fabs(v) < 1.0E-20f)
      v = 0.0f;
  };
  for (int i = 0; i < n; ++i)
    ipc[i] = ipr[i] = i + 1;
  singular = false;
  for (int k = 0; k < n - 1; ++k) {
    int pr = k, pc = k;
    float big = std::fabs(at(k, k));
    for (int i = k; i < n; ++i)
      for (int j = k; j < n; ++j)
        if (std::fabs(at(i, j)) > big) {
          big = std::fabs(at(i, j));
          pr = i;
          pc = j;
        }
    for (int j = 0; j < n && pr != k; ++j)
      std::swap(at(k, j), at(pr, j));
    std::swap(ipr[k], ipr[pr]);
    for (int i = 0; i < n && pc != k; ++i)
      std::swap(at(i, k), at(i, pc));
    std::swap(ipc[k], ipc[pc]);
    if (at(k, k) == 0.0f) {
      singular = true;
      return;
    }
    for (int i = k + 1; i < n; ++i) {
      flush(at(i, k));
      at(i, k) /= at(k, k);
      flush(at(i, k));
      for (int j = k + 1; j < n; ++j) {
        flush(at(i, j));
        flush(at(k, j));
        at(i, j) -= at(i, k) * at(k, j);
      }
    }
  }
  singular = n >= 1 && at(n - 1, n - 1) == 0.0f;
}

TEST(Pivlu, FactorsBitForBitAsDefinedElementByElement) {
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
  };
  for (int n : {1, 2, 3, 7, 16, 38, 40})
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<float> a(n * n);
      for (float &v : a) {
        v = next();
        if (trial % 4 == 1 && next() > 0.3f)
          v = 0.0f; // sparse, with ties and exact zeros
        if (trial % 4 == 2)
          v = std::round(v * 4.0f); // many equal magnitudes
        if (trial % 4 == 3 && next() > 0.4f)
          v *= 1e-19f; // entries near the flush limit
      }
      std::vector<float> ref = a;
      std::vector<int> rc(n), rr(n);
      bool singular = false;
      plain_pivlu(n, ref, rc, rr, singular);
      for (std::int32_t width : {4, 8}) { // the widths of the column operations
        std::vector<float> f = a;
        std::int32_t nn = n, ipc[40], ipr[40];
        PIVLU_WIDTH(width, nn, f.data(), n, ipc, ipr);
        ASSERT_EQ(nn == -1, singular) << n << " " << trial << " width " << width;
        if (singular)
          continue;
        for (int i = 0; i < n; ++i) {
          ASSERT_EQ(ipc[i], rc[i]);
          ASSERT_EQ(ipr[i], rr[i]);
        }
        for (int i = 0; i < n * n; ++i)
          ASSERT_EQ(std::bit_cast<std::uint32_t>(f[i]), std::bit_cast<std::uint32_t>(ref[i]))
              << "n=" << n << " trial " << trial << " width " << width << " element " << i;
      }
      std::int32_t nn = n, ipc[40], ipr[40];
      PIVLU(nn, a.data(), n, ipc, ipr);
      ASSERT_EQ(nn == -1, singular);
      for (int i = 0; i < n * n && !singular; ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(ref[i]));
    }
}

TEST(Solve, SolvesTiedPivotSystemAndKeepsMatrix) {
  // Largest elements 4 tie; solution (1, -2, 3).
  const auto a = by_columns(3, {1, 4, 0, 4, 2, -1, 0, -1, 4});
  const float xs[3] = {1, -2, 3};
  float b[3];
  for (int i = 0; i < 3; ++i)
    b[i] = a[i] * xs[0] + a[i + 3] * xs[1] + a[i + 6] * xs[2];
  auto a0 = a;
  float x[3], w[9];
  std::int32_t n = 3;
  SOLVE(n, a.data(), b, x, w);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(x[i], xs[i], kSinglePrecision * 4) << i;
  EXPECT_EQ(a, a0);
}

TEST(Solve, PermutedDenseSystemHasSmallResidual) {
  // A scrambled dense system of the size the panel methods use.
  const int n = 38;
  std::vector<float> a(n * n), w(n * n);
  std::vector<float> xs(n), b(n, 0.0f), x(n);
  unsigned s = 12345;
  auto rnd = [&] {
    s = s * 1103515245u + 12345u;
    return static_cast<float>((s >> 8) % 2001) / 1000.0f - 1.0f;
  };
  for (auto &v : a)
    v = rnd();
  for (int i = 0; i < n; ++i) {
    a[i + ((i * 7) % n) * n] += 8.0f; // dominant entries off the diagonal
    xs[i] = static_cast<float>(i % 5) - 2.0f;
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      b[i] += a[i + j * n] * xs[j];
  std::int32_t order = n;
  SOLVE(order, a.data(), b.data(), x.data(), w.data());
  ASSERT_EQ(order, n);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(x[i], xs[i], 1.0e-4f) << i;
}

TEST(Solve, SingularMatricesSetOrderToMinusOne) {
  struct Case {
    const char *name;
    int n;
    std::initializer_list<float> rows;
  };
  const Case cases[] = {
      {"single zero element", 1, {0}},
      {"dependent rows", 2, {1, 2, 2, 4}},
      {"second row half the first", 3, {2, 4, 8, 1, 2, 4, 4, 1, 2}},
      {"column of values below the flush threshold", 2, {1, 1e-25f, 2, 3e-25f}},
      {"all zero", 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto &c : cases) {
    const auto a = by_columns(c.n, c.rows);
    float b[3] = {1, 2, 3}, x[3] = {7, 7, 7}, w[9];
    std::int32_t n = c.n;
    SOLVE(n, a.data(), b, x, w);
    EXPECT_EQ(n, -1) << c.name;
    EXPECT_EQ(x[0], 7.0f) << c.name << ": solution must stay untouched";

    float bn[6] = {1, 2, 3, 4, 5, 6}, xn[6] = {7, 7, 7, 7, 7, 7};
    n = c.n;
    SOLVEN(2, n, a.data(), bn, xn, w);
    EXPECT_EQ(n, -1) << c.name;
    for (float v : xn)
      EXPECT_EQ(v, 7.0f) << c.name;
  }
}

TEST(Solve, OneByOneAndFlushOfRightHandSide) {
  float a = 4.0f, b = 2.0f, x = 0.0f, w;
  std::int32_t n = 1;
  SOLVE(n, &a, &b, &x, &w);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x, 0.5f);

  const auto m = by_columns(2, {2, 1, 1, 3});
  float bb[2] = {1e-30f, 5.0f}, xx[2], ww[4];
  n = 2;
  SOLVE(n, m.data(), bb, xx, ww);
  EXPECT_EQ(bb[0], 0.0f); // tiny right-hand sides are flushed in the caller's vector
  EXPECT_NEAR(xx[0], -1.0f, kSinglePrecision);
  EXPECT_NEAR(xx[1], 2.0f, kSinglePrecision);
}

TEST(Solven, SeveralRightHandSidesLeaveInputsIntact) {
  const auto a = by_columns(3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
  // Columns of B are A times (1,0,0), (0,1,0) and (1,2,3); one tiny entry.
  float b[9] = {2, -1, 0, -1, 2, -1, 0, 0, 4};
  b[2] = 1e-30f;
  float b0[9];
  std::copy(b, b + 9, b0);
  const float expect[9] = {1, 0, 0, 0, 1, 0, 1, 2, 3};
  float x[9], w[9];
  std::int32_t n = 3;
  SOLVEN(3, n, a.data(), b, x, w);
  ASSERT_EQ(n, 3);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(x[k], expect[k], 4 * kSinglePrecision) << k;
    EXPECT_EQ(b[k], b0[k]) << k;
  }
}

// Orders beyond the fixed work storage are a caller's fault, caught in Debug builds; forty
// unknowns still solve.
TEST(Solve, CapacityOfFortyUnknowns) {
  constexpr int n = kSolveMaxOrder;
  std::vector<float> a(n * n, 0.0f), b(n), x(n), w(n * n);
  for (int i = 0; i < n; ++i) {
    a[i + i * n] = 2.0f;
    b[i] = 2.0f * static_cast<float>(i + 1);
  }
  std::int32_t order = n;
  SOLVE(order, a.data(), b.data(), x.data(), w.data());
  ASSERT_EQ(order, n);
  EXPECT_FLOAT_EQ(x[n - 1], static_cast<float>(n));
#ifndef NDEBUG
  std::vector<float> big((n + 1) * (n + 1), 1.0f), rhs(n + 1), out(n + 1), work((n + 1) * (n + 1));
  std::int32_t ipc[n + 1], ipr[n + 1];
  for (const auto &call : std::vector<std::function<void()>>{
           [&] {
             std::int32_t m = n + 1;
             SOLVE(m, big.data(), rhs.data(), out.data(), work.data());
           },
           [&] {
             std::int32_t m = n + 1;
             SOLVEN(1, m, big.data(), rhs.data(), out.data(), work.data());
           },
           [&] {
             std::int32_t m = n + 1;
             PIVLU(m, work.data(), n + 1, ipc, ipr);
           }})
    EXPECT_DEATH(call(), "kSolveMaxOrder");
#endif
}

} // namespace
} // namespace korvan
