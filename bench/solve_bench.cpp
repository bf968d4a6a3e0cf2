// The complete-pivoting elimination at the orders the source method and the motion chain
// use, at both widths of its column operations.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "numeric/pivlu_width.h"
#include "numeric/solve.h"

namespace {

using namespace korvan;

// A dense matrix with a strong diagonal, as the source systems of a section are.
std::vector<float> test_matrix(int n) {
  std::vector<float> a(static_cast<std::size_t>(n) * n);
  std::uint32_t seed = 2024;
  for (float &v : a) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
  }
  for (int i = 0; i < n; ++i)
    a[i + i * n] += 4.0f;
  return a;
}

void BM_Pivlu(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::int32_t width = static_cast<std::int32_t>(state.range(1));
  const std::vector<float> a = test_matrix(n);
  std::vector<float> w(a.size());
  std::int32_t ipc[kSolveMaxOrder], ipr[kSolveMaxOrder];
  for (auto _ : state) {
    w = a;
    std::int32_t order = n;
    PIVLU_WIDTH(width, order, w.data(), n, ipc, ipr);
    benchmark::DoNotOptimize(order);
    benchmark::DoNotOptimize(w.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Pivlu)->ArgNames({"order", "width"})->ArgsProduct({{12, 24, 38}, {4, 8}});

} // namespace
