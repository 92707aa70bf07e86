/*
 * Mixes two sets of mesh vertices into one buffer on the processor and draws the result. Start
 * stores the targets and resets the clock, Process turns the elapsed time into two weights that
 * add up to 1, and Render reads those weights and the two target numbers at the next draw. A value
 * of 0 or more in mDisplayModel overrides this: Process leaves the clock alone and Render copies
 * that target unmixed.
 */
#include "Character/Looks/GfMorphModel.h"

#include "Character/GfCharacter.h"
#include "Character/Looks/GfMorphEvent.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfDrawableModel.h"
#include "render/MfDxStates.h"
#include "render/MfFastColor.h"
#include "render/MfGraphicsDriver.h"

#include <cstring>

namespace {

// Copies the bytes, since reading a float through a cast byte pointer would break the language's
// aliasing rules.
float LoadFloat(const MtUInt8* at)
{
    float f;
    std::memcpy(&f, at, 4);
    return f;
}
void StoreFloat(MtUInt8* at, float f)
{
    std::memcpy(at, &f, 4);
}

} // namespace

GcMorphModel::GcMorphModel(McIdentifier owner)
    : McRenderNode(nullptr, nullptr, McIdentifier(0x3F3F3F3F), kEnabled | kVisible), mCharacterID(owner)
{
}

// The buffers are raw pointers, so the reference held on each is given back by hand; both stay
// null when nothing was loaded.
GcMorphModel::~GcMorphModel()
{
    if (mDrawBuffer)
        mDrawBuffer->Release();
    if (morphIB)
        morphIB->Release();
}

void GcMorphModel::SetMorphOn(bool on)
{
    if (mDisplayModel >= 0) {
        morphOn = on;
        return;
    }
    if (morphOn == on)
        return;
    morphOn = on;
    GcMorphEvent event(mCharacterID);
    event.mMorphDone = !on;
    GcEventManager::HandleEvents(&event);
}

// A refused call leaves mDisplayModel as it was, whatever target was asked for.
void GcMorphModel::SetDisplayModel(MtLong target)
{
    const auto* owner = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mCharacterID));
    if (!owner || !owner->mMoveInterpreter || !owner->mMoveInterpreter->mZirivuv)
        return;
    mDisplayModel = target;
}

void GcMorphModel::Start(MtULong start, MtLong middle, MtULong end, float duration)
{
    mDurration = duration;
    mCurrentTime = 0.0f;
    startTarget = MtLong(start);
    SetFirstTarget(start);
    midTarget = middle;
    SetEndTarget(end);
    endTarget = MtLong(end);
    // The flag is set before the still target is dropped: coming from a still target, SetMorphOn
    // then finds mDisplayModel at 0 or more and raises no event.
    SetMorphOn(true);
    SetDisplayModel(-1);
}

bool GcMorphModel::Process(double, double step)
{
    if (mDisplayModel >= 0)
        return true;
    mCurrentTime += float(step);
    // A duration of 0 ends here at the first update, so the divisions below never see it.
    if (!(mCurrentTime < mDurration)) {
        SetMorphOn(false);
        mFirstPercent = 1.0f;
        mEndPercent = 0.0f;
        return false;
    }
    // Any end target blends, 0 included.
    if (startTarget >= 0 && midTarget < 0 && endTarget >= 0) {
        // With a duration of 2 and 0.5 elapsed, the end target weighs 0.25 and the start target
        // 0.75.
        mEndPercent = mCurrentTime / mDurration;
        mFirstPercent = 1.0f - mEndPercent;
    } else if (startTarget >= 0 && midTarget >= 0 && endTarget >= 0) {
        const float half = mDurration * 0.5f;
        // Each half is a full blend of its own. With a duration of 2, time 0.5 mixes start and
        // middle equally, time 1 gives the middle alone and time 1.5 mixes middle and end equally,
        // so the shape does not jump when the targets change.
        if (mCurrentTime < half) {
            mEndPercent = mCurrentTime / half;
            mFirstPercent = 1.0f - mEndPercent;
            mFirstTarget = MtULong(startTarget);
            mEndTarget = MtULong(midTarget);
        } else {
            mFirstPercent = (mDurration - mCurrentTime) / half;
            mEndPercent = 1.0f - mFirstPercent;
            mFirstTarget = MtULong(midTarget);
            mEndTarget = MtULong(endTarget);
        }
    }
    return true;
}

const MtUInt8* GcMorphModel::TargetVertices(MtULong target) const
{
    if (target >= morphGroup.size() || !morphGroup[target] || !morphGroup[target]->GetMesh())
        return nullptr;
    BYTE* vertices = nullptr;
    morphGroup[target]->GetMesh()->LockVertexBuffer(0, &vertices);
    return vertices;
}

int GcMorphModel::Render()
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    if (!IsLoaded() || !device)
        return 0;
    const bool still = mDisplayModel >= 0;
    const MtUInt8* first = TargetVertices(still ? MtULong(mDisplayModel) : mFirstTarget);
    const MtUInt8* end = still ? first : TargetVertices(mEndTarget);
    BYTE* out = nullptr;
    // The targets are checked before the lock, so a missing one returns without leaving
    // mDrawBuffer locked.
    if (!first || !end || mDrawBuffer->Lock(0, 0, &out, 0) != D3D_OK)
        return 0;
    const MtULong size = VertexSize(mFVF);
    if (still) {
        std::memcpy(out, first, std::size_t(mNumVertices) * size);
    } else {
        // Every float is blended; the 36-byte vertex's colour (the seventh word) is the first
        // target's, and the last two floats are the texture coordinates, shifted.
        const MtULong colour = mFVF == kColouredFVF ? 24 : size;
        // One offset serves both targets and the output, because LoadTargets refuses targets whose
        // formats or vertex counts differ.
        for (MtULong v = 0; v < mNumVertices; ++v) {
            const MtULong base = v * size;
            for (MtULong at = 0; at < size; at += 4) {
                // The colour is packed bytes, which float arithmetic would garble. For the 32-byte
                // vertex colour equals size, so no word is skipped.
                if (at == colour) {
                    std::memcpy(out + base + at, first + base + at, 4);
                    continue;
                }
                float f =
                    LoadFloat(first + base + at) * mFirstPercent + LoadFloat(end + base + at) * mEndPercent;
                if (at == size - 8)
                    f += mDs;
                else if (at == size - 4)
                    f += mDt;
                StoreFloat(out + base + at, f);
            }
        }
    }
    mDrawBuffer->Unlock();
    // The first target gives texture and material, a still target too.
    const McAutoRefPtr<McDrawableModel>& textured =
        morphGroup[mFirstTarget < morphGroup.size() ? mFirstTarget : 0];
    if (textured) {
        if (const McAutoRefPtr<McDrawableMaterial> material = textured->GetTexture(0)) {
            material->SetTexture(McGraphicsDriver::mpContext, 1.0f, McFastColor(std::uint32_t(0)), 0.0f, 0);
            if (!material->mTextures.empty())
                device->SetMaterial(&material->mTextures[0].mMaterial);
        }
    }
    // Lighting takes its colours from the material set above, not from the vertices; the old state
    // is put back after the draw.
    McDxStates::SetRenderState(D3DRS_COLORVERTEX, 0);
    device->SetVertexShader(mFVF);
    device->SetStreamSource(0, mDrawBuffer, size);
    device->SetIndices(morphIB, 0);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, mNumVertices, 0, mNumFaces);
    McDxStates::RestoreRenderState(D3DRS_COLORVERTEX);
    device->SetStreamSource(0, nullptr, 0);
    return 0;
}
