#pragma once
// The renderer: it applies its render-mode word to the device, sets the viewport, the view
// and projection transforms, clears, hands out the eight hardware light slots and draws
// coloured lines and triangles for debug and overlay drawing.

#include <vector>

#include "foundation/MfBoundingRect.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypes.h"

// Bits of the render-mode word that reach the device.
constexpr MtULong kRenderModeLighting = 0x1;
constexpr MtULong kRenderModeFog = 0x200;
constexpr MtULong kRenderModeCullCW = 0x400;
constexpr MtULong kRenderModeCullCCW = 0x800;
constexpr MtULong kRenderModeWireframe = 0x2000;
constexpr MtULong kRenderModeSolid = 0x4000;
constexpr MtULong kRenderModeNoZ = 0x8000;
constexpr MtULong kRenderModeWBuffer = 0x10000;
constexpr MtULong kRenderModeModulate2x = 0x40000;
constexpr MtULong kRenderModeAlphaBlend = 0x80000;

class McRenderer : public MxReferenceCountable {
public:
    McRenderer() = default;

    // Applies the render-mode word.
    virtual void Start();
    // Switches the eight light slots off and starts handing them out again from the first.
    virtual void Finish();
    virtual void SetRenderMode(MtULong mode, bool apply);

    // The device viewport covers the rectangle (corners truncated toward zero), depth 0 to 1.
    void PlatformViewSet(const McBoundingRect& rect);
    void SetViewTransform(const McMatrix& view);
    void SetProjectionTransform(const McMatrix& projection);
    // World transforms are set by the objects that draw: these leave the device alone.
    void PushModelTransform(const McMatrix&) {}
    void PopModelTransform() {}
    void RenderObject(MtULong) {}
    // Clears the rectangle's colour and depth (and stencil, where the depth buffer has it).
    void ClearRect(const McBoundingRect& rect, const McRGBAFloats& colour);
    // The device light index of the next slot; the ninth request reuses the first slot.
    static MtULong GetLightID();

    // Points are world coordinates; one colour for every vertex; the float is not used.
    void DrawLine(McPoint3d* a, McPoint3d* b, const McRGBAFloats& colour, float);
    void DrawLines(McPoint3d* points, MtULong count, const McRGBAFloats& colour, float);
    void DrawTriangles(McPoint3d* points, MtULong count, const McRGBAFloats& colour, float, bool solid);

    MtULong mRenderMode = 0;
    McMatrix mCurViewMatrix{};
};

// Applies a render-mode word to the device through the render-state cache.
void MrPushRenderMode(MtULong mode);
// Numbers the light slots 0 to 7 and starts at the first (false); nothing on stop (true).
void MrInitRenderer(bool stop);

extern std::vector<MtULong> gLightId;
extern MtULong gLightCount;
extern MtULong gLastRenderMode;
