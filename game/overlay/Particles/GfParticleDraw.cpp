// The device half of the particle system: the visible emitters' particles collected per
// texture group, and each group drawn as one list of scaled point sprites where the device has
// them, else as camera-facing quads sized as Direct3D sizes those sprites (viewport height x
// size / eye distance pixels, at most the device's largest point size).
#include "foundation/MfMatrix.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfParticle.h"
#include "overlay/Particles/GfParticleGroup.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One corner of a drawn quad.
struct MtQuadVertex {
    float mX, mY, mZ;
    MtULong mColour;
    float mU, mV;
};
constexpr DWORD kQuadFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// A group's own vertices, drawn as they are.
constexpr DWORD kPointFVF = D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE;
static_assert(sizeof(MtParticleVertex) == 20, "the layout of kPointFVF");

bool HasPointSprites(IDirect3DDevice8* device)
{
    D3DCAPS8 caps{};
    return device->GetDeviceCaps(&caps) == D3D_OK && (caps.FVFCaps & D3DFVFCAPS_PSIZE) &&
           caps.MaxPointSize > 1.0f;
}

struct McRenderStateValue {
    D3DRENDERSTATETYPE mState;
    MtULong mValue;
};
struct McStageStateValue {
    D3DTEXTURESTAGESTATETYPE mType;
    MtULong mValue;
};

// The states the particles are drawn with and that are put back afterwards.
constexpr McRenderStateValue kRestoredRenderStates[] = {
    {D3DRS_CLIPPING, FALSE},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZWRITEENABLE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SOFTWAREVERTEXPROCESSING, TRUE},
    {D3DRS_POINTSPRITEENABLE, TRUE},
    {D3DRS_POINTSCALEENABLE, TRUE},
};
constexpr McStageStateValue kRestoredStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
};
// Left as set.
const McRenderStateValue kPointStates[] = {
    {D3DRS_POINTSIZE_MIN, std::bit_cast<MtULong>(0.0f)},
    {D3DRS_POINTSCALE_A, std::bit_cast<MtULong>(0.0f)},
    {D3DRS_POINTSCALE_B, std::bit_cast<MtULong>(0.0f)},
    {D3DRS_POINTSCALE_C, std::bit_cast<MtULong>(1.0f)},
};

// Six corners per particle, made once.
std::vector<MtQuadVertex>& QuadScratch()
{
    static std::vector<MtQuadVertex> scratch(std::size_t(GcParticle::kMaxParticles) * 6);
    return scratch;
}

// How the view turns world points into eye space and how big a world unit looks.
struct McBillboard {
    float mRight[4], mUp[4], mForward[4];
    float mPixelsPerUnitAtOne; // projection y scale x half the viewport height
    float mViewportHeight;
    float mMinPixels, mMaxPixels;
};

McBillboard MakeBillboard(const MtDeviceState& state)
{
    const D3DMATRIX& v = state.mView;
    McBillboard b;
    b.mRight[0] = v._11, b.mRight[1] = v._21, b.mRight[2] = v._31, b.mRight[3] = v._41;
    b.mUp[0] = v._12, b.mUp[1] = v._22, b.mUp[2] = v._32, b.mUp[3] = v._42;
    b.mForward[0] = v._13, b.mForward[1] = v._23, b.mForward[2] = v._33, b.mForward[3] = v._43;
    b.mViewportHeight = float(state.mViewport.Height);
    b.mPixelsPerUnitAtOne = state.mProjection._22 * b.mViewportHeight * 0.5f;
    b.mMinPixels = std::bit_cast<float>(state.mRender[D3DRS_POINTSIZE_MIN]);
    b.mMaxPixels = std::bit_cast<float>(state.mRender[D3DRS_POINTSIZE_MAX]);
    return b;
}

// The quad of one particle; false when it lies behind the eye.
bool MakeQuad(const McBillboard& b, const MtParticleVertex& p, MtQuadVertex* out)
{
    const float depth = p.mX * b.mForward[0] + p.mY * b.mForward[1] + p.mZ * b.mForward[2] + b.mForward[3];
    if (!(depth > 0.0f) || !(b.mPixelsPerUnitAtOne > 0.0f))
        return false;
    // The point scale measures the distance from the eye, not the depth.
    const float x = p.mX * b.mRight[0] + p.mY * b.mRight[1] + p.mZ * b.mRight[2] + b.mRight[3];
    const float y = p.mX * b.mUp[0] + p.mY * b.mUp[1] + p.mZ * b.mUp[2] + b.mUp[3];
    const float distance = std::sqrt(x * x + y * y + depth * depth);
    float pixels = b.mViewportHeight * p.mSize / distance;
    pixels = pixels < b.mMinPixels ? b.mMinPixels : pixels > b.mMaxPixels ? b.mMaxPixels : pixels;
    const float half = pixels * 0.5f * depth / b.mPixelsPerUnitAtOne;
    const float rx0 = b.mRight[0] * half, ry0 = b.mRight[1] * half, rz0 = b.mRight[2] * half;
    const float ux0 = b.mUp[0] * half, uy0 = b.mUp[1] * half, uz0 = b.mUp[2] * half;
    const MtQuadVertex topLeft{p.mX - rx0 + ux0, p.mY - ry0 + uy0, p.mZ - rz0 + uz0, p.mColour, 0.0f, 0.0f};
    const MtQuadVertex topRight{p.mX + rx0 + ux0, p.mY + ry0 + uy0, p.mZ + rz0 + uz0, p.mColour, 1.0f, 0.0f};
    const MtQuadVertex bottomRight{
        p.mX + rx0 - ux0, p.mY + ry0 - uy0, p.mZ + rz0 - uz0, p.mColour, 1.0f, 1.0f};
    const MtQuadVertex bottomLeft{
        p.mX - rx0 - ux0, p.mY - ry0 - uy0, p.mZ - rz0 - uz0, p.mColour, 0.0f, 1.0f};
    // Clockwise on screen, the side Direct3D keeps.
    out[0] = topLeft, out[1] = topRight, out[2] = bottomRight;
    out[3] = topLeft, out[4] = bottomRight, out[5] = bottomLeft;
    return true;
}

void DrawQuads(IDirect3DDevice8* device, const McBillboard& billboard, GcParticleGroup& group)
{
    MtQuadVertex* quads = QuadScratch().data();
    UINT drawn = 0;
    for (MtULong i = 0; i < group.mNumVertices; ++i)
        if (MakeQuad(billboard, group.mVertices[i], quads + 6 * drawn))
            ++drawn;
    if (drawn)
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, drawn * 2, quads, sizeof(MtQuadVertex));
}

} // namespace

void GcParticle::AddParticles(MtULong group, GcEmitter* emitter)
{
    if (!sEnabled || emitter->GetNumParticles() == 0)
        return;
    // Only the groups made from a texture exist; a class that names none draws nothing.
    GcParticleGroup* target = group < kMaxGroups ? spGroups[group] : nullptr;
    if (!target || emitter->GetNumParticles() > kMaxParticles - target->mNumVertices)
        return;
    const bool relative = emitter->mFlags & GcEmitter::kEmitterRelative;
    const McPoint3d origin = relative ? emitter->GetPosition() : kZeroPoint3d;
    const MtULong visited = emitter->GetVisitedCount();
    for (MtULong i = 0; i < visited; ++i) {
        const MtULong* data = emitter->GetParticle(i);
        MtUInt8 colour[4];
        std::memcpy(colour, &data[4], sizeof colour);
        const float alpha = float(colour[3]) * emitter->mTransparency;
        if (!(alpha > 0.0f))
            continue;
        const float x = std::bit_cast<float>(data[0]) + origin.mX;
        const float y = std::bit_cast<float>(data[1]) + origin.mY;
        const float z = std::bit_cast<float>(data[2]) + origin.mZ;
        const float size = std::bit_cast<float>(data[3]);
        // A point at no place, or of a size that is no number, shows nothing: the device is
        // handed finite points only.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::isnan(size))
            continue;
        // Alpha beyond a byte (a transparency above 1) keeps its low bits, as the packing did.
        const MtULong a = alpha < 4294967296.0f ? MtULong(std::uint64_t(alpha)) & 0xFF : 0xFF;
        MtParticleVertex& vertex = target->mVertices[target->mNumVertices++];
        vertex.mX = x;
        vertex.mY = y;
        vertex.mZ = z;
        vertex.mSize = size;
        vertex.mColour = a << 24 | MtULong(colour[0]) << 16 | MtULong(colour[1]) << 8 | colour[2];
    }
}

void GcParticle::Render()
{
    if (!sEnabled)
        return;
    bool any = false;
    for (const GcParticleGroup* group : spGroups)
        any = any || (group && group->mNumVertices > 0);
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!any || !device) {
        for (GcParticleGroup* group : spGroups)
            if (group)
                group->mNumVertices = 0;
        return;
    }

    const D3DMATRIX identity = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
    device->SetTransform(D3DTS_WORLD, &identity);
    MtULong keptRender[std::size(kRestoredRenderStates)];
    MtULong keptStage[std::size(kRestoredStageStates)];
    for (std::size_t i = 0; i < std::size(kRestoredRenderStates); ++i)
        McDxStates::GetRenderState(kRestoredRenderStates[i].mState, &keptRender[i]);
    for (std::size_t i = 0; i < std::size(kRestoredStageStates); ++i)
        McDxStates::GetTextureStageState(0, kRestoredStageStates[i].mType, &keptStage[i]);
    for (const McRenderStateValue& s : kRestoredRenderStates)
        McDxStates::SetRenderState(s.mState, s.mValue);
    for (const McStageStateValue& s : kRestoredStageStates)
        McDxStates::SetTextureStageState(0, s.mType, s.mValue);
    for (const McRenderStateValue& s : kPointStates)
        McDxStates::SetRenderState(s.mState, s.mValue);
    const bool sprites = HasPointSprites(device);
    device->SetVertexShader(sprites ? kPointFVF : kQuadFVF);

    const McBillboard billboard = MakeBillboard(device->State());
    for (GcParticleGroup* group : spGroups) {
        if (!group || group->mNumVertices == 0)
            continue;
        // Without its texture a group draws the particles' colours alone.
        if (!group->mpTexture) {
            McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        }
        device->SetTexture(0, group->mpTexture);
        if (sprites)
            device->DrawPrimitiveUP(D3DPT_POINTLIST, group->mNumVertices, group->mVertices.data(),
                                    sizeof(MtParticleVertex));
        else
            DrawQuads(device, billboard, *group);
        if (!group->mpTexture) {
            McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        }
        group->mNumVertices = 0;
    }
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0);

    for (std::size_t i = 0; i < std::size(kRestoredRenderStates); ++i)
        McDxStates::SetRenderState(kRestoredRenderStates[i].mState, keptRender[i]);
    for (std::size_t i = 0; i < std::size(kRestoredStageStates); ++i)
        McDxStates::SetTextureStageState(0, kRestoredStageStates[i].mType, keptStage[i]);
}
