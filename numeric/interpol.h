#pragma once
// Lagrange interpolation in a table, falling back from a parabola to a straight
// line where the three points of the parabola are unevenly spaced.
#include <cstdint>

namespace korvan {

// M: order (1 linear, 2 quadratic; other values use the last M+1 points).
// X, Y: the table; X[0] and Y[0] are the elements of index I0, the last
// element has index NL. If M = IE - IB the stencil is fixed to IB..IE,
// otherwise it is searched for around XV. YV receives the value at XV
// (extrapolated outside the stencil).
void INTERPOL(std::int32_t M, std::int32_t I0, std::int32_t NL, std::int32_t IB, std::int32_t IE,
              const float *X, const float *Y, float XV, float &YV);

// INTERPOL at one abscissa, with the stencil and the weights worked out once for any number of
// tables over the same X: InterpolAt(...)(Y) gives exactly the YV of INTERPOL (M 1 or 2).
class ThreeNodes;

class InterpolAt {
public:
  InterpolAt(std::int32_t M, std::int32_t I0, std::int32_t NL, std::int32_t IB, std::int32_t IE,
             const float *X, float XV);
  float operator()(const float *Y) const;

private:
  friend class ThreeNodes;
  InterpolAt() = default;

  enum class Kind { Node, Line, Parabola };
  Kind kind_ = Kind::Node;
  std::int32_t at_ = 0; // first table element of the stencil (or the node taken), from Y[0]
  float dxv_ = 0.0f;    // XV less the first abscissa of the line
  float dx_ = 1.0f;     // length of the line, first less second abscissa
  double a_[3] = {};    // parabola: product of XV - x(j) over the other nodes
  double den_[3] = {};  // parabola: product of x(i) - x(j) over the other nodes
};

// The parabola through a table of three points (INTERPOL with M = 2 and the stencil fixed to
// the three) at many abscissae: the choice between parabola and line and the products of the
// node distances are formed once. at(XV) gives exactly InterpolAt(2, 0, 2, 0, 2, X, XV).
class ThreeNodes {
public:
  explicit ThreeNodes(const float *X);
  InterpolAt at(float XV) const;

private:
  float x_[3] = {};      // the three abscissae
  bool parabola_ = true; // false: evenly enough spaced for no parabola, a line on XV's side
  double den_[3] = {};   // parabola: product of x(i) - x(j) over the other nodes
};

} // namespace korvan
