#pragma once
// Vector helpers of the game.

#include "foundation/MfMatrix.h"
#include "foundation/MfVector.h"

// v becomes (r0 . v, r1 . v, r2 . v), ri the first three entries of row i of m: for a view
// matrix with an orthonormal rotation, a camera-space direction in world space.
McVector& GrVectorXTransposeMatrix(McVector& v, const McMatrix& m);
