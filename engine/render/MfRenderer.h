#pragma once
// The renderer draws one scene graph for one viewport. A node may answer that it wants to be
// drawn later: the renderer files it in a render-priority bucket and, once the walk of the
// scene is over, drains the buckets in ascending priority. Buckets persist from frame to frame;
// every renderer owns bucket 100, the transparent one, from its construction.
//
// Its device half applies the render-mode word to the device, sets the viewport, the view and
// projection transforms, clears, hands out the eight hardware light slots and draws coloured
// lines and triangles for debug and overlay drawing.

#include <map>
#include <memory>
#include <vector>

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBoundingRect.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfRenderListCallback.h"
#include "render/MfRenderNode.h"

class McViewPort;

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

// One bucket: the nodes deferred to it, in deferral order, and its drawer (null: the default
// loop).
struct MtRenderListElement {
    McRenderNodeList mNodeList;
    McAutoRefPtr<McRenderListCallback> mCallback;
};

class McRenderer : public MxReferenceCountable {
public:
    // Deferral codes of a node's Render; any other value is an absolute priority.
    static constexpr int kDone = -1;
    static constexpr int kNextPriority = -2;
    static constexpr int kNextBucket = -3;
    static constexpr int kTransparentPriority = 100;

    McRenderer();
    ~McRenderer() override;
    McRenderer(const McRenderer&) = delete;
    McRenderer& operator=(const McRenderer&) = delete;

    // Applies the render-mode word.
    virtual void Start();
    // Switches the eight light slots off and starts handing them out again from the first.
    virtual void Finish();
    virtual void SetRenderMode(MtULong mode, bool apply);

    // Draws root at priority 0, then the buckets in ascending priority. A null root does nothing.
    void Render(McRenderNode* root);
    // Files a node that answered code in the bucket the code names. A node must not keep
    // answering the priority being drawn: each answer files it again in the bucket being drained.
    void ReRender(McRenderNode* node, int code);

    // -1 outside Render, 0 while the root is drawn, the bucket's priority while it is drained.
    int GetRenderPriority() const { return mRenderPriority; }
    MtULong GetRenderMode() const { return mRenderMode; }

    // The device viewport covers the viewport's rectangle.
    void SetViewPort(const McViewPort& viewPort);
    // Adds a bucket drawn by callback (null: the default loop). An existing bucket stays as it is,
    // and the callback is then left to the caller untouched.
    void AddRenderPriorityCallback(int priority, McRenderListCallback* callback);
    // Drops the bucket with its drawer and its nodes.
    void RemoveRenderPriorityCallback(int priority);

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
    int mRenderPriority = -1;
    McMatrix mCurViewMatrix = kIdentityMatrix;

protected:
    void AddRenderPriorityCallback(int priority, McRenderListCallback* callback, McRenderNode* first);

private:
    int TargetPriority(int code) const;

    std::map<int, std::unique_ptr<MtRenderListElement>> mRenderMap;
};

// Applies a render-mode word to the device through the render-state cache.
void MrPushRenderMode(MtULong mode);
// Numbers the light slots 0 to 7 and starts at the first (false); nothing on stop (true).
void MrInitRenderer(bool stop);

extern std::vector<MtULong> gLightId;
extern MtULong gLightCount;
extern MtULong gLastRenderMode;
