#pragma once
// A render object that forwards the frame's update and the drawing to a geometry object.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfGeometryBase.h"
#include "render/MfRenderObject.h"

class McGeometryRenderObject : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McGeometryRenderObject)

    explicit McGeometryRenderObject(McGeometryBase* geometry = nullptr) : mGeometry(geometry) {}

    // The geometry's update, whose answer is ignored: always ready.
    bool Process(double time, double step, McRenderNode* node) override;
    // Draws the geometry (flag true); never deferred.
    int Render(McRenderNode* node) override;

    McAutoRefPtr<McGeometryBase> mGeometry;
};
