#pragma once
// One coloured segment between two points, drawn in the coordinates of the camera of the
// view it is shown in; its end points are the bounding cube's, kept in the order given.

#include "foundation/MfBoundingCube.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderObject.h"
#include "script/osi/MfOSIClassName.h"

class GcLine : public McRenderObject, public McBoundingCube {
public:
    // Both ends at the origin, white of alpha 0.
    GcLine();

    void SetPosition(float x1, float y1, float z1, float x2, float y2, float z2);
    // Each byte / 255; the alpha is drawn.
    void SetColor(MtRGBABytes colour);
    // Stored only: lines are drawn one pixel wide.
    void SetWidth(float width) { mWidth = width; }

    bool Process(double time, double step, McRenderNode* node) override;
    using McBoundingCube::Render;
    int Render(McRenderNode* node) override;

    McRGBAFloats mColor{1.0f, 1.0f, 1.0f, 0.0f};
    float mWidth = 1.0f;
};

OSI_SCRIPT_CLASS(GcLine);
