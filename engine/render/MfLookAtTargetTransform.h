#pragma once
// Aims its forward axis at another node plus an offset, once that node has been processed in
// the frame; until then it reports not ready so the scheduler runs it again.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfPYRTransform.h"
#include "render/MfRenderNode.h"

class McLookAtTargetTransform : public McPYRTransform {
public:
    MR_DECLARE_TYPE_INFO(McLookAtTargetTransform)

    explicit McLookAtTargetTransform(McRenderNode* target = nullptr) : mTarget(target) {}

    // Without a target the frame is left as it is and the transformation is ready.
    bool Process(double time, double step) override;

    McPoint3d mTargetOffset; // added after the target's position is brought into this space
    McAutoRefPtr<McRenderNode> mTarget;
};
