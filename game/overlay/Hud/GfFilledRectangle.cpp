/*
 * Draws an untextured rectangle with a colour at each corner through Direct3D 8. Its shape is a
 * fixed unit square; Refresh turns the bounds into a scale and a translation, and Render joins
 * these with a constant half turn to place the square. The methods that move the rectangle call
 * Refresh themselves, but a change made directly to the bounds or the depth needs one before the
 * next draw. Colours need none, since Render copies them into a new vertex buffer each time.
 */
#include "overlay/Hud/GfFilledRectangle.h"

#include "foundation/MfSharedConstants.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"

#include <cstring>

namespace {

// The member order must match kCornerFVF, position and then diffuse colour, and the size is the
// stream's stride.
struct MtCornerVertex {
    float mX, mY, mZ;
    MtULong mColour;
};
static_assert(sizeof(MtCornerVertex) == 16);

constexpr DWORD kCornerFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
// In fan order round the square. The half turn about X flips Y, so corners 0 to 3 land at (x1,
// y1), (x2, y1), (x2, y2) and (x1, y2); the indices of SetVertexColor mean these.
constexpr float kCornerX[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
constexpr float kCornerY[4] = {0.5f, 0.5f, -0.5f, -0.5f};

// Gives Direct3D's alpha, red, green, blue order from the top byte down: opaque red is 0xFFFF0000.
MtULong Packed(MtRGBABytes colour)
{
    return MtULong(colour.mAlpha) << 24 | MtULong(colour.mRed) << 16 | MtULong(colour.mGreen) << 8 |
           MtULong(colour.mBlue);
}

} // namespace

GcFilledRectangle::GcFilledRectangle()
    : GcRectangle(McBoundingRect(McPoint2d(0.0f, 0.0f), McPoint2d(640.0f, 480.0f)), kBlackRGBAFloats, 0.0f)
{
    // Set once here; Refresh leaves the rotation alone.
    mRotate = McFastMatrix::Identity();
    D3DUtil_SetRotateXMatrix(mRotate.mMatrix, -3.1415927f);
    Refresh();
}

void GcFilledRectangle::SetVertexColor(MtULong index, MtRGBABytes colour)
{
    // An index past the last corner is ignored.
    if (index < kCorners)
        mVertexColors[index] = Packed(colour);
}

void GcFilledRectangle::SetColor(MtRGBABytes colour)
{
    for (MtULong& corner : mVertexColors)
        corner = Packed(colour);
}

void GcFilledRectangle::SetPosition(float x1, float y1, float x2, float y2)
{
    GcRectangle::SetPosition(x1, y1, x2, y2);
    Refresh();
}

void GcFilledRectangle::SetOffset(float dx, float dy)
{
    // Counts from the present bounds, so calls add up: two offsets of 5 move it by 10.
    GcRectangle::SetPosition(mMin.mX + dx, mMin.mY + dy, mMax.mX + dx, mMax.mY + dy);
    Refresh();
}

void GcFilledRectangle::Refresh()
{
    const float x1 = mMin.mX, y1 = mMin.mY, x2 = mMax.mX, y2 = mMax.mY;
    mScale = McFastMatrix::Identity();
    mScale._11 = x2 - x1;
    mScale._22 = y2 - y1;
    mTranslate = McFastMatrix::Identity();
    // This is the centre, as the unit square lies about the origin: 100 to 300 gives a scale of
    // 200 and a centre of 300 - 100 = 200.
    mTranslate._41 = x2 - (x2 - x1) * 0.5f;
    mTranslate._42 = y2 - (y2 - y1) * 0.5f;
    mTranslate._43 = mZDepth - 7500.0f;
}

int GcFilledRectangle::Render(McRenderNode*)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!device)
        return McRenderer::kDone;
    if (mDoAlphaChannel) {
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    }
    // Passes on the second colour argument, which by Direct3D's default is the diffuse colour at
    // stage 0, so no texture shows.
    McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    McFastMatrix world;
    // Scale, then turn; the translation is added to the last row afterwards so that neither
    // affects it.
    D3DMath_MatrixMultiply(world.mMatrix, mScale.mMatrix, mRotate.mMatrix);
    world._41 += mTranslate._41;
    world._42 += mTranslate._42;
    world._43 += mTranslate._43;

    IDirect3DVertexBuffer8* buffer = nullptr;
    // If the buffer cannot be made or locked nothing is drawn, but the states below are still
    // restored.
    if (device->CreateVertexBuffer(sizeof(MtCornerVertex) * kCorners, D3DUSAGE_WRITEONLY, kCornerFVF,
                                   D3DPOOL_MANAGED, &buffer) == D3D_OK &&
        buffer) {
        BYTE* bytes = nullptr;
        if (buffer->Lock(0, 0, &bytes, 0) == D3D_OK && bytes) {
            for (int i = 0; i < kCorners; ++i) {
                const MtCornerVertex vertex{kCornerX[i], kCornerY[i], mZDepth, mVertexColors[i]};
                std::memcpy(bytes + i * sizeof(MtCornerVertex), &vertex, sizeof vertex);
            }
            buffer->Unlock();
            device->SetStreamSource(0, buffer, sizeof(MtCornerVertex));
            device->SetVertexShader(kCornerFVF);
            device->SetTransform(D3DTS_WORLD, &world.mMatrix);
            device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
        }
        buffer->Release();
    }
    if (mDoAlphaChannel) {
        McDxStates::RestoreTextureStageState(0, D3DTSS_ALPHAOP);
        McDxStates::RestoreTextureStageState(0, D3DTSS_ALPHAARG1);
    }
    McDxStates::RestoreTextureStageState(0, D3DTSS_COLOROP);
    // The device holds its own reference to a bound buffer, so clearing the stream lets the
    // released one go.
    device->SetStreamSource(0, nullptr, 0);
    return McRenderer::kDone;
}
