#pragma once
// A scale per axis, used as it is: a zero factor collapses the node.

#include "foundation/MfPoint3d.h"
#include "render/MfTransformation.h"

extern const McPoint3d kNoScale; // (1, 1, 1)

class McScaleTransform : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McScaleTransform)

    McScaleTransform() : mScale(1.0f, 1.0f, 1.0f) {}
    explicit McScaleTransform(const McPoint3d& scale) : mScale(scale) {}

    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    McMatrix& TransformMatrix(McMatrix& m) const override;

    McPoint3d mScale;
};
