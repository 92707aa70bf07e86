/*
 * Serves a ready-made matrix as a transformation, both overrides reading the same member; built
 * without an argument it is the identity.
 */
#pragma once
// A whole local matrix, fixed at construction.

#include "render/MfTransformation.h"

class McMatrixTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McMatrixTransform)

    explicit McMatrixTransform(const McMatrix& matrix = kIdentityMatrix) : mLocalMatrix(matrix) {}

    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    McMatrix& TransformMatrix(McMatrix& m) const override;

    McMatrix mLocalMatrix;
};
