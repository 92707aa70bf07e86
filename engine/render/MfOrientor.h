#pragma once
// A transformer whose transformation is always a pitch-yaw-roll transform, started out
// aligned with the axes of the object it wraps.

#include "render/MfPYRTransform.h"
#include "render/MfTransformer.h"

class McOrientor : public McTransformer {
public:
    MR_DECLARE_TYPE_INFO(McOrientor)

    // A transformation that is not a McPYRTransform is not taken: a fresh one is made, as
    // for none.
    explicit McOrientor(McRenderObject* object = nullptr, McTransformation* transform = nullptr);

    // Only a McPYRTransform replaces the transformation; anything else, null included, is ignored.
    void SetTransformation(McTransformation* transform) override;

    McPYRTransform* GetPYRTransform() const { return McTypeUtils<McPYRTransform>::SafeCast(mTransform); }
};
