#pragma once
// Fixed-capacity arrays with the index bounds of the system (sections 0..NS,
// frequencies 0..NF, modes 1..6). Nothing is allocated at run time.
#include <cassert>
#include <cstddef>

namespace korvan {

template <typename T, int LO, int HI> struct FArray {
  static_assert(HI >= LO, "empty index range");
  static constexpr int lo = LO;
  static constexpr int hi = HI;
  static constexpr int size = HI - LO + 1;
  T v[size]{};

  T &operator()(int i) {
    assert(i >= LO && i <= HI);
    return v[i - LO];
  }
  const T &operator()(int i) const {
    assert(i >= LO && i <= HI);
    return v[i - LO];
  }
  // Pointer to the element of index i, for routines that take a plain array.
  T *at(int i) {
    assert(i >= LO && i <= HI + 1);
    return v + (i - LO);
  }
  const T *at(int i) const {
    assert(i >= LO && i <= HI + 1);
    return v + (i - LO);
  }
  T *data() { return v; }
  const T *data() const { return v; }
  void fill(const T &x) {
    for (auto &e : v)
      e = x;
  }
};

// Two indices; the first runs fastest in memory (column-major, as the
// stored files and the solvers expect).
template <typename T, int LO1, int HI1, int LO2, int HI2> struct FArray2 {
  static_assert(HI1 >= LO1 && HI2 >= LO2, "empty index range");
  static constexpr int lo1 = LO1, hi1 = HI1, lo2 = LO2, hi2 = HI2;
  static constexpr int n1 = HI1 - LO1 + 1;
  static constexpr int n2 = HI2 - LO2 + 1;
  static constexpr int size = n1 * n2;
  T v[size]{};

  T &operator()(int i, int j) {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2);
    return v[(i - LO1) + n1 * (j - LO2)];
  }
  const T &operator()(int i, int j) const {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2);
    return v[(i - LO1) + n1 * (j - LO2)];
  }
  // Start of column j (all i for that j are contiguous).
  T *column(int j) {
    assert(j >= LO2 && j <= HI2);
    return v + n1 * (j - LO2);
  }
  const T *column(int j) const {
    assert(j >= LO2 && j <= HI2);
    return v + n1 * (j - LO2);
  }
  T *data() { return v; }
  const T *data() const { return v; }
  void fill(const T &x) {
    for (auto &e : v)
      e = x;
  }
};

// Three indices, first fastest.
template <typename T, int LO1, int HI1, int LO2, int HI2, int LO3, int HI3> struct FArray3 {
  static constexpr int n1 = HI1 - LO1 + 1;
  static constexpr int n2 = HI2 - LO2 + 1;
  static constexpr int n3 = HI3 - LO3 + 1;
  static constexpr int size = n1 * n2 * n3;
  T v[size]{};

  T &operator()(int i, int j, int k) {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2 && k >= LO3 && k <= HI3);
    return v[(i - LO1) + n1 * ((j - LO2) + n2 * (k - LO3))];
  }
  const T &operator()(int i, int j, int k) const {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2 && k >= LO3 && k <= HI3);
    return v[(i - LO1) + n1 * ((j - LO2) + n2 * (k - LO3))];
  }
  T *data() { return v; }
  const T *data() const { return v; }
  void fill(const T &x) {
    for (auto &e : v)
      e = x;
  }
};

// Four indices, first fastest.
template <typename T, int LO1, int HI1, int LO2, int HI2, int LO3, int HI3, int LO4, int HI4>
struct FArray4 {
  static constexpr int n1 = HI1 - LO1 + 1;
  static constexpr int n2 = HI2 - LO2 + 1;
  static constexpr int n3 = HI3 - LO3 + 1;
  static constexpr int n4 = HI4 - LO4 + 1;
  static constexpr int size = n1 * n2 * n3 * n4;
  T v[size]{};

  T &operator()(int i, int j, int k, int l) {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2 && k >= LO3 && k <= HI3 && l >= LO4 &&
           l <= HI4);
    return v[(i - LO1) + n1 * ((j - LO2) + n2 * ((k - LO3) + n3 * (l - LO4)))];
  }
  const T &operator()(int i, int j, int k, int l) const {
    assert(i >= LO1 && i <= HI1 && j >= LO2 && j <= HI2 && k >= LO3 && k <= HI3 && l >= LO4 &&
           l <= HI4);
    return v[(i - LO1) + n1 * ((j - LO2) + n2 * ((k - LO3) + n3 * (l - LO4)))];
  }
  T *data() { return v; }
  const T *data() const { return v; }
  void fill(const T &x) {
    for (auto &e : v)
      e = x;
  }
};

} // namespace korvan
