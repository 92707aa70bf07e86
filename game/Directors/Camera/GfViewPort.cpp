/*
 * Ties a screen rectangle to a camera of its own and offers both to the scripts. The constructor
 * makes the camera, wraps it in a node, registers that node with the camera director and the
 * process manager, and adds the view port to the primary screen, so these must exist before the
 * first view port is made. Later calls reach the camera back through the node. Colours are kept as
 * floats and turned into bytes and back at the script's edge.
 */
#include "Directors/Camera/GfViewPort.h"

#include "Area/GfGraphicsOptions.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfProcessManager.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderNode.h"
#include "render/MfScreen.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr float kFieldOfView = 72.0f;
constexpr float kNearPlane = 0.01f;
constexpr McPoint3d kEye{0.0f, 0.0f, 6000.0f};
constexpr McPoint3d kUp{0.0f, 1.0f, 0.0f};

// Width over height, or false when that is no finite positive number.
bool AspectOf(MtLong width, MtLong height, float& aspect)
{
    if (height <= 0)
        return false;
    // A width of zero or less ends in the refusal below. Each refusal leaves the caller's aspect
    // untouched, so the constructor falls back on its 1.0.
    const float ratio = float(width) / float(height);
    if (!(ratio > 0.0f) || !std::isfinite(ratio))
        return false;
    aspect = ratio;
    return true;
}

MtUInt8 ChannelByte(float channel)
{
    const float scaled = channel * 255.0f;
    // Outside the range of a 32-bit integer (NaN included) there are no low bits to keep.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    // Values outside 0 to 1 wrap and are not clamped: 1.5 gives 382.5, then 382, then 126.
    return MtUInt8(MtULong(MtLong(scaled)) & 0xFF);
}

} // namespace

GcViewPort::GcViewPort(MtLong x, MtLong y, MtLong width, MtLong height, McIdentifier id)
    : McViewPort(x, y, width, height, id)
{
    mClearColor = kBlackRGBAFloats;
    float aspect = 1.0f;
    AspectOf(width, height, aspect);
    const McAutoRefPtr<GcZorvCamera> camera = new GcZorvCamera(
        kEye, kZeroPoint3d, kUp, kFieldOfView, aspect, kNearPlane, GcGraphicsOptions::GetDrawDistance());
    mCamera =
        new McRenderNode(camera, nullptr, kNoIdentifier, McRenderNode::kEnabled | McRenderNode::kVisible);
    McCameraDirector::AddCountable(mCamera, id);
    gProcessManager->AddProcess(mCamera, McProcessManager::kPriority3);
    McScreenManager::sPrimaryScreen->AddViewPort(this);
}

void GcViewPort::SetBoxSize(MtLong x, MtLong y, MtLong width, MtLong height)
{
    SetBoundingRect(x, y, width, height);
    GcZorvCamera* camera = GetCamera();
    float aspect = 0.0f;
    // Marking the projection is what makes the new aspect count, since the camera rebuilds it on
    // its next Render.
    if (camera && AspectOf(width, height, aspect)) {
        camera->mAspect = aspect;
        camera->mProjectionDirty = true;
    }
}

GcZorvCamera* GcViewPort::GetCamera() const
{
    // The cast gives null when the node carries some other kind of render object, so callers have
    // to check the result.
    return mCamera ? dynamic_cast<GcZorvCamera*>(static_cast<McRenderObject*>(mCamera->mRenderObject))
                   : nullptr;
}

// Leaves the camera's aspect alone; SetBoxSize is the call that changes both together.
void GcViewPort::SetBoundingRect(MtLong x, MtLong y, MtLong width, MtLong height)
{
    mRect = McBoundingRect(McPoint2d(float(x), float(y)), McPoint2d(float(x + width), float(y + height)));
}

void GcViewPort::SetColor(MtULong color)
{
    // Slightly more than 1 / 255, so that the truncation in GetColor returns the byte that went
    // in: 255 becomes a little over 1.0, then a little over 255, then 255. A constant slightly
    // below 1 / 255 could come back one lower.
    constexpr float kByteToFloat = 0.00392157f;
    mClearColor =
        McRGBAFloats(float((color >> 24) & 0xFF) * kByteToFloat, float((color >> 16) & 0xFF) * kByteToFloat,
                     float((color >> 8) & 0xFF) * kByteToFloat, float(color & 0xFF) * kByteToFloat);
}

MtRGBABytes GcViewPort::GetColor() const
{
    return {ChannelByte(mClearColor.mRed), ChannelByte(mClearColor.mGreen), ChannelByte(mClearColor.mBlue),
            ChannelByte(mClearColor.mAlpha)};
}

void GcViewPort::MoveViewToFront()
{
    McScreenManager::sPrimaryScreen->MoveViewToFront(mID);
}

void GcViewPort::MoveViewToBack()
{
    McScreenManager::sPrimaryScreen->MoveViewToBack(mID);
}

namespace {

// The script class "GcViewPort"; "Create" takes no object.
GcViewPort* ScriptCreate(MtLong x, MtLong y, MtLong width, MtLong height, McIdentifier id)
{
    return new GcViewPort(x, y, width, height, id);
}

// The static object below registers the class as it is constructed, during static initialisation,
// so no start-up code has to call anything here.
const struct McViewPortScriptClass {
    McViewPortScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* const name = "GcViewPort";
        MrOSIRegisterMethod<&ScriptCreate>(system, name, "Create");
        MrOSIRegisterMethod<&GcViewPort::GetCamera>(system, name, "GetCamera");
        MrOSIRegisterMethod<&GcViewPort::SetVisible>(system, name, "SetVisible");
        MrOSIRegisterMethod<&GcViewPort::GetVisible>(system, name, "GetVisible");
        MrOSIRegisterMethod<&GcViewPort::SetBoundingRect>(system, name, "SetBoundingRect");
        MrOSIRegisterMethod<&GcViewPort::SetColor>(system, name, "SetColor");
        MrOSIRegisterMethod<&GcViewPort::GetColor>(system, name, "GetColor");
        MrOSIRegisterMethod<&GcViewPort::SetClear>(system, name, "SetClear");
        MrOSIRegisterMethod<&GcViewPort::GetClear>(system, name, "GetClear");
        MrOSIRegisterMethod<&GcViewPort::MoveViewToFront>(system, name, "MoveViewToFront");
        MrOSIRegisterMethod<&GcViewPort::MoveViewToBack>(system, name, "MoveViewToBack");
        MrOSIRegisterMethod<&GcViewPort::SetBoxSize>(system, name, "SetBoxSize");
    }
} theViewPortScriptClass;

} // namespace
