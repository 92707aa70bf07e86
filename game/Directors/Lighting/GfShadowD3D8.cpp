// The device half of the character shadows: the stencil capability, the darkening quad, and
// the two passes that mark the flattened silhouettes and darken what they marked.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableModel.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

#include <cstring>
#include <vector>

// Keeps the Direct3D type out of GfShadow.h, which only forward-declares this struct.
struct GtShadowVertexBuffer {
    IDirect3DVertexBuffer8* mpVertexBuffer = nullptr;
};

namespace {

// XYZRHW positions are already in screen pixels, so no world, view or projection matrix touches
// the quad.
constexpr DWORD kQuadFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
// Alpha 0x60, red 0x0C, green 0, blue 0x0C.
constexpr DWORD kShadeColour = 0x600C000C;

struct MtQuadVertex {
    float x, y, z, rhw;
    DWORD colour;
};
// Four floats and a DWORD, 16 + 4 bytes: the stride must equal the size that kQuadFVF describes.
static_assert(sizeof(MtQuadVertex) == 20);

// Only these come back after the darkening. Depth writes, blending and the stencil function,
// operations and reference keep the values Render last gave them; colour writes are saved
// separately.
constexpr D3DRENDERSTATETYPE kSavedRenderStates[] = {D3DRS_LIGHTING, D3DRS_SHADEMODE,     D3DRS_CULLMODE,
                                                     D3DRS_ZENABLE,  D3DRS_STENCILENABLE, D3DRS_ZFUNC};
constexpr D3DTEXTURESTAGESTATETYPE kSavedStageStates[] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_ALPHAOP,
                                                          D3DTSS_ALPHAARG1};

void MultiplyBy(McFastMatrix& m, const McFastMatrix& by)
{
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, by.mMatrix);
}

} // namespace

void GcShadow::QueryCapable()
{
    sCapable = McDeviceOptions::sStencilCaps;
}

// A buffer that cannot be made or filled leaves the service not capable.
void GcShadow::create()
{
    spVertexBuffer = new GtShadowVertexBuffer;
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    // A managed buffer survives a device reset, so nothing here has to recreate it.
    if (!device || device->CreateVertexBuffer(4 * sizeof(MtQuadVertex), 0, kQuadFVF, D3DPOOL_MANAGED,
                                              &spVertexBuffer->mpVertexBuffer) != D3D_OK) {
        sCapable = false;
        return;
    }
    const float w = GcGame::GetResolutionWidth(), h = GcGame::GetResolutionHeight();
    // Strip order: bottom left, top left, bottom right, top right. The first triangle runs
    // clockwise on screen, so D3DCULL_CCW keeps the quad.
    const MtQuadVertex quad[4] = {{0, h, 0, 1, kShadeColour},
                                  {0, 0, 0, 1, kShadeColour},
                                  {w, h, 0, 1, kShadeColour},
                                  {w, 0, 0, 1, kShadeColour}};
    BYTE* data = nullptr;
    if (spVertexBuffer->mpVertexBuffer->Lock(0, 0, &data, 0) != D3D_OK || !data) {
        sCapable = false;
        return;
    }
    std::memcpy(data, quad, sizeof(quad));
    spVertexBuffer->mpVertexBuffer->Unlock();
}

void GcShadow::release()
{
    if (!spVertexBuffer)
        return;
    if (spVertexBuffer->mpVertexBuffer)
        spVertexBuffer->mpVertexBuffer->Release();
    delete spVertexBuffer;
    spVertexBuffer = nullptr;
}

void GcShadow::Render()
{
    if (!IsEnabled() || sCount == 0 || !spPool || !spVertexBuffer || !spVertexBuffer->mpVertexBuffer)
        return;
    MtULong savedRender[std::size(kSavedRenderStates)];
    MtULong savedStage[std::size(kSavedStageStates)];
    for (std::size_t i = 0; i < std::size(kSavedRenderStates); ++i)
        McDxStates::GetRenderState(kSavedRenderStates[i], &savedRender[i]);
    for (std::size_t i = 0; i < std::size(kSavedStageStates); ++i)
        McDxStates::GetTextureStageState(0, kSavedStageStates[i], &savedStage[i]);

    McDxStates::SetRenderState(D3DRS_LIGHTING, FALSE);
    McDxStates::SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    McDxStates::SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    McDxStates::SetRenderState(D3DRS_STENCILENABLE, TRUE);
    // Goes with the height offset in render(). In cut scenes the silhouette lies just above the
    // ground and must be in front to pass; otherwise it is sunk below the ground and passes where
    // the ground already drawn hides it. Changing one without the other loses the shadows.
    McDxStates::SetRenderState(D3DRS_ZFUNC, GcGame::InCutScene() ? D3DCMP_LESSEQUAL : D3DCMP_GREATER);
    McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Zero times the source plus one times the target leaves the colours as they were.
    McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    McDxStates::SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    McDxStates::SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    // Overlapping silhouettes all write the same 1, so a pixel under several shadows is darkened
    // once. The stencil is not cleared here; the marks count on zeros being there beforehand.
    McDxStates::SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    McDxStates::SetRenderState(D3DRS_STENCILREF, 1);
    // The shadow models switch blending off at the end of their drawing: with colour writes off
    // a later model still leaves the picture alone.
    MtULong colourWrites = 0;
    McDxStates::GetRenderState(D3DRS_COLORWRITEENABLE, &colourWrites);
    McDxStates::SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    for (unsigned short i = 0; i < kMaxShadows; ++i)
        if (spPool[i].mActive)
            spPool[i].render();
    // Must come before the quad, which does write colour.
    McDxStates::SetRenderState(D3DRS_COLORWRITEENABLE, colourWrites);

    McDxStates::SetRenderState(D3DRS_LIGHTING, FALSE);
    McDxStates::SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // The stencil alone picks the pixels. With depth testing off the quad writes no depth either,
    // although depth writes are switched on again for later drawing.
    McDxStates::SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    McDxStates::SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Alpha 0x60 is 96 / 255, about 0.38: a grey of 200 becomes about 125 in green, and about 129
    // in red and blue, which gain 0.38 * 12.
    McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Taking only the diffuse colour keeps a texture left bound in stage 0 out of the shade.
    McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    McDxStates::SetRenderState(D3DRS_STENCILREF, 1);
    // The reference stands on the left of the comparison: 1 <= stencil passes on marked pixels and
    // fails on 0.
    McDxStates::SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
    McDxStates::SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);

    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    device->SetVertexShader(kQuadFVF);
    device->SetStreamSource(0, spVertexBuffer->mpVertexBuffer, sizeof(MtQuadVertex));
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);

    for (std::size_t i = 0; i < std::size(kSavedRenderStates); ++i)
        McDxStates::SetRenderState(kSavedRenderStates[i], savedRender[i]);
    for (std::size_t i = 0; i < std::size(kSavedStageStates); ++i)
        McDxStates::SetTextureStageState(0, kSavedStageStates[i], savedStage[i]);
    // The device holds a reference to a bound stream; unbinding gives it back, so release() can
    // free the buffer.
    device->SetStreamSource(0, nullptr, 0);
}

void GcShadow::render()
{
    // The character may have died since it queued: only once the model director holds this
    // very character under its controller identifier is the pointer followed.
    if (dynamic_cast<GcCharacter*>(GcModelDirector::Get(mControllerID)) != mpCharacter)
        return;
    GcCharacter& character = *mpCharacter;
    // The character identifier catches a different character living at the same address. The rest
    // may have changed since queuing, such as a switch to another kind of shadow.
    if (character.mCharacterID != mCharacterID || character.mShadowType != GcCharacter::MODEL_SHADOW ||
        character.mShadowMatrixList.empty() || !character.mpModel || !character.mpShadowModel ||
        !character.mMoveInterpreter || character.mMatrixMapTable.empty())
        return;
    const McAutoRefPtr<McModelHierarchy> hierarchy = character.mpModel->GetModelHierarchy();
    const MtULong n = hierarchy ? hierarchy->GetNumBones() : 0;
    const MtULong root = hierarchy ? hierarchy->mRootBoneIndex : McModelHierarchy::kNoRootBone;
    // The copies and lookups below index by bone up to n, and the pose by root, so the counts must
    // agree first. Without a hierarchy n is 0 and nothing is drawn.
    if (n == 0 || n != character.mShadowMatrixCount || n > character.mShadowMatrixList.size() ||
        n > character.mMatrixMapTable.size() || n > GcCharacter::kNumBoneSlots || root >= n)
        return;

    // The position is today's, not the queued one: mMatrix is relative to it, so a shadow follows
    // a character that has moved since queuing.
    McPoint3d p = character.mMoveInterpreter->mPosition;
    const McPoint3d& e = character.mMoveInterpreter->mEulerAngles;
    McFastMatrix turn = McFastMatrix::Identity();
    turn.RotateZ(e.mZ);
    turn.RotateY(e.mY);
    turn.RotateX(e.mX);
    p.mY += GcGame::InCutScene() ? 0.05f : -0.2f;
    McFastMatrix place;
    // Turn first, then flatten, then move: the light's direction is in world axes, so flattening
    // before the turn would swing the shadow round with the character.
    D3DMath_MatrixMultiply(place.mMatrix, turn.mMatrix, mMatrix.mMatrix);
    place._41 += p.mX;
    // mMatrix brings k, the ground height less the position's. With position 10 and ground 8, k is
    // -2; outside cut scenes p.mY is 9.8, so the shadow lies at 7.8, 0.2 under the ground.
    place._42 += p.mY;
    place._43 += p.mZ;

    // The animation pass's pose is flattened in a copy: a shadow drawn again before the next pass
    // (a frame the character is not posed in) is the same shadow, never the last one flattened,
    // placed and joined to its parents once more.
    std::vector<McFastMatrix> pose(character.mShadowMatrixList.begin(),
                                   character.mShadowMatrixList.begin() + std::ptrdiff_t(n));
    // Only the root is placed; joining parents to children carries the placement to the bones
    // below it.
    MultiplyBy(pose[root], place);
    hierarchy->RecurseConcatinateParentsToChildren(pose.data(), root);
    std::vector<McFastMatrix> slots(n, McFastMatrix::Identity());
    // Reorders from bone to model slot. With n = 3 and a table starting 2, 0, -1, bone 0 fills
    // slot 2, bone 1 fills slot 0, bone 2 is left out and slot 1 stays identity.
    for (MtULong i = 0; i < n; ++i) {
        const MtLong slot = character.mMatrixMapTable[i];
        if (slot >= 0 && MtULong(slot) < n)
            slots[std::size_t(slot)] = pose[i];
    }
    character.mpShadowModel->SetTransparency(0.9999f);
    character.mpShadowModel->Draw(McGraphicsDriver::mpContext, slots.data(), n, 0.0f, 0);
}
