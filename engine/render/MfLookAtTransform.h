#pragma once
// Aims its forward axis away from a fixed point (along position - point) every frame.

#include "render/MfPYRTransform.h"

class McLookAtTransform : public McPYRTransform {
public:
    MR_DECLARE_TYPE_INFO(McLookAtTransform)

    bool Process(double time, double step) override;

    McPoint3d mLookAtPoint; // in the space of mPosition
};

// The aim shared by the look-at kinds: back onto the default right and up axes, then forward
// onto the direction by the shortest arc (no world up is imposed). d within 1e-5 of zero
// length aims along (0, 0, 1).
void MrAimPYRTransform(McPYRTransform& transform, const McVector& direction);
