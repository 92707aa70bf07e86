#pragma once
// Orders nodes farther from an eye point first, for drawing transparent objects back to front.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"
#include "render/MfCompare.h"
#include "render/MfRenderNode.h"

class McZOrderGreater : public McCompare<McAutoRefPtr<McRenderNode>> {
public:
    McZOrderGreater() = default;
    explicit McZOrderGreater(const McPoint3d& eye) : mEye(eye) {}

    // True when a is strictly farther from the eye than b, by squared distance.
    bool greater(const McAutoRefPtr<McRenderNode>& a, const McAutoRefPtr<McRenderNode>& b) const override;

    // A node's position: its default position through its world matrix, else its transformer's
    // local position, else its default position.
    static McPoint3d NodePosition(const McRenderNode& node);

    McPoint3d mEye;
};
