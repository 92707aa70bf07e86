#pragma once
// The outline of an axis-aligned rectangle at one depth, drawn as four coloured lines. Its
// corners are the bounding rectangle's, stored in the order given and never sorted.

#include "foundation/MfBoundingRect.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderObject.h"
#include "script/osi/MfOSIClassName.h"

class GcRectangle : public McRenderObject, public McBoundingRect {
public:
    // Both corners at the origin, white of alpha 0, depth -1.
    GcRectangle();
    GcRectangle(const McBoundingRect& rect, const McRGBAFloats& colour, float zDepth);

    virtual void SetPosition(float x1, float y1, float x2, float y2);
    // Each byte / 255.
    virtual void SetColor(MtRGBABytes colour);
    void SetZDepth(float z) { mZDepth = z; }

    // Records the node's world matrix; always ready.
    bool Process(double time, double step, McRenderNode* node) override;
    // The four edges in one call of the renderer's lines, opaque whatever the stored alpha.
    using McBoundingRect::Render;
    int Render(McRenderNode* node) override;

    McRGBAFloats mColor{1.0f, 1.0f, 1.0f, 0.0f};
    float mWidth = 1.0f;
    float mZDepth = -1.0f;
};

OSI_SCRIPT_CLASS(GcRectangle);
// Keeps the script class "GcRectangle" and "GcLine" in a static link.
void GrLinkRectangleScripts();

// Each byte / 255.
McRGBAFloats GrColourOf(MtRGBABytes colour);
