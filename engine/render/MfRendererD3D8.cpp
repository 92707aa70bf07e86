// The renderer's Direct3D 8 half: render modes, viewport, transforms, clears, light slots
// and the debug drawing.

#include <cstring>

#include "foundation/MfInitFunc.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfD3DColour.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"

// The size is fixed here; MrInitRenderer only numbers the entries, and GetLightID wraps at this
// size.
std::vector<MtULong> gLightId(kD3DMaxLights, 0);
MtULong gLightCount = 0;
// The word of the last push, against which the next one is compared. It starts at 0, so a first
// push without the blend or modulate bits leaves those states alone.
MtULong gLastRenderMode = 0;

namespace {

McInitFunc sRegisterRenderer(MrInitRenderer);

constexpr DWORD kDebugFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// The member order must match kDebugFVF: three position floats, then the packed diffuse colour, 3
// * 4 + 4 = 16 bytes.
struct MtDebugVertex {
    float mX, mY, mZ;
    D3DCOLOR mColour;
};
static_assert(sizeof(MtDebugVertex) == 16);

// Copies byte for byte, so both types must keep their elements in the same order; the assertion
// checks only the size.
D3DMATRIX ToD3D(const McMatrix& m)
{
    D3DMATRIX d;
    static_assert(sizeof(d) == sizeof(m));
    std::memcpy(&d, &m, sizeof(d));
    return d;
}

// True when the bit differs between the new word and the last one: with 0x80001 after 0x1 the
// exclusive or is 0x80000, so alpha blend has changed and lighting has not.
bool Changed(MtULong mode, MtULong bit)
{
    return ((mode ^ gLastRenderMode) & bit) != 0;
}

// The states every debug draw shares: the vertices' own colour, lit by nothing but the
// material's emissive colour, placed in world space.
void DrawDebug(D3DPRIMITIVETYPE type, UINT primitives, const McPoint3d* points, UINT vertices,
               const McRGBAFloats& colour)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    IDirect3DVertexBuffer8* buffer = nullptr;
    device->CreateVertexBuffer(UINT(sizeof(MtDebugVertex)) * vertices, D3DUSAGE_WRITEONLY, kDebugFVF,
                               D3DPOOL_MANAGED, &buffer);
    if (buffer == nullptr)
        return;
    BYTE* bytes = nullptr;
    if (buffer->Lock(0, 0, &bytes, 0) == D3D_OK) {
        const D3DCOLOR packed = MrD3DColour(colour);
        for (UINT i = 0; i < vertices; ++i) {
            const MtDebugVertex v{points[i].mX, points[i].mY, points[i].mZ, packed};
            std::memcpy(bytes + i * sizeof(v), &v, sizeof(v));
        }
        buffer->Unlock();
    }
    device->SetStreamSource(0, buffer, sizeof(MtDebugVertex));
    // In Direct3D 8 a vertex format code passed here selects the fixed-function pipeline.
    device->SetVertexShader(kDebugFVF);
    // Zeroed first, so ambient, diffuse and specular add nothing to the emissive colour.
    D3DMATERIAL8 material{};
    material.Emissive = {colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha};
    device->SetMaterial(&material);
    const D3DMATRIX identity = ToD3D(kIdentityMatrix);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->DrawPrimitive(type, 0, primitives);
    // Undoes SetDebugColourStage, which the drawing methods call before coming here.
    McDxStates::RestoreTextureStageState(0, D3DTSS_COLOROP);
    McDxStates::RestoreTextureStageState(0, D3DTSS_COLORARG1);
    // Only DrawTriangles changes the fill mode, so line lists have none to restore.
    if (type == D3DPT_TRIANGLELIST)
        McDxStates::RestoreRenderState(D3DRS_FILLMODE);
    // The device holds its own reference while the buffer is bound to the stream; unbinding it on
    // the next line lets the buffer go.
    buffer->Release();
    device->SetStreamSource(0, nullptr, 0);
}

// Takes the colour from the vertices alone, so a texture left bound does not tint the drawing. A
// caller that then draws nothing must restore both states itself.
void SetDebugColourStage()
{
    McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
}

} // namespace

void MrInitRenderer(bool stop)
{
    if (stop)
        return;
    for (MtULong i = 0; i < gLightId.size(); ++i)
        gLightId[i] = i;
    gLightCount = 0;
}

// The blend and modulate groups are written only when their bit differs from the last word, the
// other states without that comparison. Code that changes a blend or modulate state directly must
// therefore put it back, since a push with the same bit will not.
void MrPushRenderMode(MtULong mode)
{
    if (Changed(mode, kRenderModeAlphaBlend)) {
        if (mode & kRenderModeAlphaBlend) {
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            McDxStates::SetRenderState(D3DRS_ALPHAREF, 0);
            McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            // Blended surfaces leave the depth buffer alone, so they do not hide what is drawn
            // behind them later.
            McDxStates::SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
            McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        } else {
            // The blend factors and the stage 0 operations stay as the blend branch left them.
            McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            McDxStates::SetRenderState(D3DRS_ALPHAREF, 1);
            McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            McDxStates::SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        }
    }
    if (Changed(mode, kRenderModeModulate2x)) {
        if (mode & kRenderModeModulate2x) {
            // Stage 1 multiplies its texture by the stage 0 result and doubles it: a texel of 0.5
            // leaves a colour c as 0.5 * c * 2 = c, darker texels darken and brighter ones
            // lighten.
            McDxStates::SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            McDxStates::SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
            McDxStates::SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            McDxStates::SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        } else {
            McDxStates::SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            McDxStates::SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        }
    }
    if ((mode & kRenderModeWBuffer) && McDeviceOptions::CanUseW())
        McDxStates::SetRenderState(D3DRS_ZENABLE, D3DZB_USEW);
    else if (!McDeviceOptions::CanUseW())
        McDxStates::SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    else if (mode & kRenderModeNoZ)
        McDxStates::SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

    // Wireframe wins when both bits are set; with neither, the fill mode stays as it was.
    if (mode & kRenderModeWireframe)
        McDxStates::SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    else if (mode & kRenderModeSolid)
        McDxStates::SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);

    McDxStates::SetRenderState(D3DRS_LIGHTING, (mode & kRenderModeLighting) ? TRUE : FALSE);

    // Clockwise wins when both bits are set. Unlike the fill mode, having neither bit is a setting
    // of its own: both faces are drawn.
    if (mode & kRenderModeCullCW)
        McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    else if (mode & kRenderModeCullCCW)
        McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    else
        McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    // The device's own fog switch decides, whatever the cache last saw.
    DWORD fog = FALSE;
    McGraphicsDriver::mpDevice->GetRenderState(D3DRS_FOGENABLE, &fog);
    if ((mode & kRenderModeFog) && McDeviceOptions::CanFog()) {
        if (fog == FALSE)
            McDeviceOptions::SetFog(true);
    } else if (fog != FALSE) {
        McDeviceOptions::SetFog(false);
    }
    // Stored last, because both Changed tests above need the previous word.
    gLastRenderMode = mode;
}

void McRenderer::Start()
{
    MrPushRenderMode(mRenderMode);
}

void McRenderer::Finish()
{
    for (MtULong id : gLightId)
        McGraphicsDriver::mpDevice->LightEnable(id, FALSE);
    gLightCount = 0;
}

void McRenderer::SetRenderMode(MtULong mode, bool apply)
{
    // Without apply the word waits for the next Start.
    mRenderMode = mode;
    if (apply)
        MrPushRenderMode(mode);
}

void McRenderer::PlatformViewSet(const McBoundingRect& rect)
{
    D3DVIEWPORT8 viewport{};
    viewport.X = DWORD(MtLong(rect.mMin.mX));
    viewport.Y = DWORD(MtLong(rect.mMin.mY));
    // The size is truncated after the subtraction: from 10.5 to 20.25 gives X 10 and Width 9, from
    // 9.75.
    viewport.Width = DWORD(MtLong(rect.mMax.mX - rect.mMin.mX));
    viewport.Height = DWORD(MtLong(rect.mMax.mY - rect.mMin.mY));
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    McGraphicsDriver::mpDevice->SetViewport(&viewport);
}

void McRenderer::SetViewTransform(const McMatrix& view)
{
    mCurViewMatrix = view;
    const D3DMATRIX d = ToD3D(view);
    McGraphicsDriver::mpDevice->SetTransform(D3DTS_VIEW, &d);
}

void McRenderer::SetProjectionTransform(const McMatrix& projection)
{
    const D3DMATRIX d = ToD3D(projection);
    McGraphicsDriver::mpDevice->SetTransform(D3DTS_PROJECTION, &d);
}

void McRenderer::ClearRect(const McBoundingRect& rect, const McRGBAFloats& colour)
{
    // A D3DRECT takes two corners, not a corner and a size as the viewport does.
    const D3DRECT r{MtLong(rect.mMin.mX), MtLong(rect.mMin.mY), MtLong(rect.mMax.mX), MtLong(rect.mMax.mY)};
    DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
    // Direct3D fails the whole clear when stencil is requested of a depth buffer without it, hence
    // the test.
    if (McDeviceOptions::sStencilCaps)
        flags |= D3DCLEAR_STENCIL;
    McGraphicsDriver::mpDevice->Clear(1, &r, flags, MrD3DColour(colour), 1.0f, 0);
}

MtULong McRenderer::GetLightID()
{
    // Tested before the slot is read, so the index stays in range: with eight slots the ninth
    // request finds the count at 8, returns the first slot and leaves the count at 1.
    if (gLightCount == gLightId.size())
        gLightCount = 0;
    return gLightId[gLightCount++];
}

void McRenderer::DrawLine(McPoint3d* a, McPoint3d* b, const McRGBAFloats& colour, float)
{
    SetDebugColourStage();
    // DrawDebug reads its points from one contiguous array, so the two separate points are copied
    // together.
    const McPoint3d points[2] = {*a, *b};
    DrawDebug(D3DPT_LINELIST, 1, points, 2, colour);
}

void McRenderer::DrawLines(McPoint3d* points, MtULong count, const McRGBAFloats& colour, float)
{
    SetDebugColourStage();
    // A point without a partner is dropped: 5 points give 2 lines from 4 vertices.
    const MtULong lines = count / 2;
    // DrawDebug, which normally restores the stage, is not reached, so it is done here.
    if (lines == 0) {
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLOROP);
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLORARG1);
        return;
    }
    DrawDebug(D3DPT_LINELIST, lines, points, lines * 2, colour);
}

void McRenderer::DrawTriangles(McPoint3d* points, MtULong count, const McRGBAFloats& colour, float,
                               bool solid)
{
    SetDebugColourStage();
    McDxStates::SetRenderState(D3DRS_FILLMODE, solid ? D3DFILL_SOLID : D3DFILL_WIREFRAME);
    // Left-over points are dropped: 7 points give 2 triangles from 6 vertices.
    const MtULong triangles = count / 3;
    if (triangles == 0) {
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLOROP);
        McDxStates::RestoreTextureStageState(0, D3DTSS_COLORARG1);
        // The fill mode was set before the count was known, so this exit restores it too.
        McDxStates::RestoreRenderState(D3DRS_FILLMODE);
        return;
    }
    DrawDebug(D3DPT_TRIANGLELIST, triangles, points, triangles * 3, colour);
}
