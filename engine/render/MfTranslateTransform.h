#pragma once
// A translation: the local matrix is the identity with (x, y, z, 1) as its last row.

#include "foundation/MfPoint3d.h"
#include "render/MfTransformation.h"

class McTranslateTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McTranslateTransform)

    explicit McTranslateTransform(const McPoint3d& translation = kZeroPoint3d) : mTranslation(translation) {}

    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    McMatrix& TransformMatrix(McMatrix& m) const override;

    McPoint3d mTranslation;
};
