#pragma once
// A camera that looks from an eye at a target, as far as input reaches it: its view matrix.

#include "foundation/MfMatrix.h"

class GcLookatCamera {
public:
    const McMatrix* GetViewMatrix() const { return &mViewMatrix; }

    McMatrix mViewMatrix = kIdentityMatrix;
};
