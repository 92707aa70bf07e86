#pragma once
// Follows another node: once that node has been processed in the frame, sits at its position
// moved by an offset along its axes, looks along its forward axis and turns by a fixed pitch,
// yaw and roll. Until then it reports not ready so the scheduler runs it again.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfPYRTransform.h"
#include "render/MfRenderNode.h"

class McThirdPersonTransform : public McPYRTransform {
public:
    MR_DECLARE_TYPE_INFO(McThirdPersonTransform)

    explicit McThirdPersonTransform(McRenderNode* target = nullptr) : mTarget(target) {}

    // Without a target the frame is left as it is and the transformation is ready.
    bool Process(double time, double step) override;

    McAutoRefPtr<McRenderNode> mTarget;
    McVector mAngleOffset;     // pitch, yaw, roll in radians
    McPoint3d mPositionOffset; // along the target's right, up and forward axes
};
