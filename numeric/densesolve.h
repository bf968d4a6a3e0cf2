#pragma once
// Dense real systems in double by Gaussian elimination with partial pivoting, for the small
// least-squares systems of the mapping and of the multipoles' lengthened series.

namespace korvan {

// Solves a x_j = b_j, j = 0..nrhs-1: `a` row-major of order n, `b` the right-hand sides one
// after the other (n values each), `x` the solutions likewise. `a` and `b` are overwritten.
// False when `a` holds no finite non-zero entry or a pivot is not above `tolerance` times the
// largest entry of `a` (tolerance 0: only a vanishing or NaN pivot); `x` is then not
// complete.
bool solve_partial_pivoting(int n, int nrhs, double *a, double *b, double *x, double tolerance);

} // namespace korvan
