// The character's animation pass: the played pose, the bone adjustments, the bind matrices,
// the root's turn and placement, the parents, the skin order, and the ground below.
#include "Character/GfCharacter.h"

#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>
#include <cmath>

namespace {

const McIdentifier kRootBone = MrHashString(McFixedStringTemplate<31>("root"));
const McIdentifier kLeftHandBone = MrHashString(McFixedStringTemplate<31>("Bip01_L_Hand"));

void MultiplyBy(McFastMatrix& m, const McFastMatrix& by)
{
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, by.mMatrix);
}

} // namespace

McPoint3d GcCharacter::GripOffset() const
{
    const MtULong root = GetBoneIndex(kRootBone);
    const MtULong hand = GetBoneIndex(kLeftHandBone);
    if (root == kNoBone || hand == kNoBone)
        return McPoint3d();
    const McFastMatrix& r = mMatrixList[root];
    const McFastMatrix& h = mMatrixList[hand];
    return McPoint3d(r._41 - h._41, r._42 - h._42, r._43 - h._43);
}

void GcCharacter::Animate(double time, double dt)
{
    if (mIsFrozen)
        dt = 0.0;
    if (mIsBrono)
        dt *= 0.5;
    const McPoint3d grip = mVineHolderMatrix ? GripOffset() : McPoint3d();
    mCurrentTime = time;

    GcCharacterMoveInterpreter* interpreter = mMoveInterpreter;
    if (mpModel && interpreter && !mHumanPlayer && interpreter->mNewAnim && !mBipModel)
        if (McModelHierarchy* switched =
                interpreter->GetAnimHierarchy(interpreter->mCurrentEntry.AnimIndex()))
            mpModel->SetModelHierarchy(switched);

    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel ? mpModel->GetModelHierarchy() : nullptr;
    // A hierarchy larger than the bone list it would fill is not posed: the list keeps its
    // matrices rather than the pass writing past it.
    if (hierarchy && hierarchy->GetNumBones() > 0 && hierarchy->GetNumBones() <= mNumMatrices &&
        !mMatrixList.empty()) {
        const MtULong n = hierarchy->GetNumBones();
        McFastMatrix* m = mMatrixList.data();

        GcZorvZirivuv* player = interpreter ? static_cast<GcZorvZirivuv*>(interpreter->mZirivuv) : nullptr;
        if (player) {
            // The pose holds while a morph plays, as while the player is stopped.
            const bool morphing = mHasTargetMorph && mMorphModel && mMorphModel->morphOn;
            const float step = !morphing && player->IsPlaying() ? float(double(mAnimationRate) * dt) : 0.0f;
            player->PlayBackAnimation(m, n, step);
        } else {
            for (MtULong i = 0; i < n; ++i)
                D3DUtil_SetIdentityMatrix(m[i].mMatrix);
        }

        for (std::size_t k = 0; k < mScaledBones.size() && k < mBoneScales.size(); ++k) {
            const MtULong i = GetPreReorderBoneIndex(mScaledBones[k]);
            if (i >= n)
                continue;
            McFastMatrix scale;
            D3DUtil_SetIdentityMatrix(scale.mMatrix);
            scale._11 = mBoneScales[k].mX;
            scale._22 = mBoneScales[k].mY;
            scale._33 = mBoneScales[k].mZ;
            MultiplyBy(m[i], scale);
        }
        for (const _GtBoneAdjustment& adjustment : mBoneAdjustments)
            if (adjustment.boneIndex < n)
                MultiplyBy(m[adjustment.boneIndex], adjustment.matrix);

        hierarchy->PostConcatinateBoneMatricies(m);

        const MtULong r = hierarchy->mRootBoneIndex;
        if (r < n) {
            McFastMatrix turn;
            D3DUtil_SetRotateXMatrix(turn.mMatrix, -1.5707963705062866f);
            MultiplyBy(m[r], turn);
        }
        // The shadow list has one matrix per bone of the hierarchy the bone list was made for.
        if (mShadowType == MODEL_SHADOW && !mShadowMatrixList.empty())
            std::copy_n(m, std::min(n, mShadowMatrixCount), mShadowMatrixList.data());
        if (r < n) {
            if (mHolderMatrix)
                PlaceCarried(m[r]);
            else if (mVineHolderMatrix)
                PlaceOnVine(m[r], grip);
            else if (interpreter && GetInputState() == kAIInput)
                PlaceUnderAI(m[r]);
            else if (interpreter)
                PlaceFree(m[r], dt);
        }
        hierarchy->RecurseConcatinateParentsToChildren(m, r);

        mReorder.resize(n);
        for (McFastMatrix& slot : mReorder)
            D3DUtil_SetIdentityMatrix(slot.mMatrix);
        for (MtULong i = 0; i < n && i < kNumBoneSlots && !mMatrixMapTable.empty(); ++i) {
            const MtLong j = mMatrixMapTable[i];
            if (j >= 0 && MtULong(j) < n)
                mReorder[MtULong(j)] = m[i];
        }
        std::copy(mReorder.begin(), mReorder.end(), m);
    }
    PlaceShadow();
}

void GcCharacter::PlaceShadow()
{
    if (!mMoveInterpreter)
        return;
    McPoint3d from = mMoveInterpreter->mPosition;
    from.mY += 0.5f;
    McPoint3d to = from;
    to.mY -= 50.0f;
    to.mY -= 100.0f;
    const bool onGround = mMotionSystem && mMotionSystem->mOnGround;
    const bool sprite = mShadowType == SPRITE_SHADOW && mShadowSprite;
    if (onGround) {
        mShadowPos = mMotionSystem->mGroundPointBelow;
    } else if (const GtRayResult ground = GcOctreeDirector::CastRay(from, to); ground.mPolys) {
        mShadowPos = ground.mHit;
    } else {
        // No ground within reach: the sprite vanishes at the origin.
        mShadowPos = McPoint3d();
        if (sprite)
            mShadowSprite->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (!sprite)
        return;
    // The sprite shrinks with the height above the ground and is gone at 15 units.
    const float lift =
        GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode ? 0.025f : 0.15f;
    const double height = std::fabs(double(from.mY) - double(mShadowPos.mY));
    float k = float((15.0 - height) * 0.06666666666666667);
    // At shadow detail 0, lowered since the sprite was made by a character the model director
    // does not hold (and so does not have choose again), it shows nothing.
    if (!(k > 0.0f) || GcGraphicsOptions::GetShadowDetail() == 0)
        k = 0.0f;
    const float size = mShadowSpriteDim * k;
    mShadowSprite->SetPosition(size, size, mShadowPos.mX, mShadowPos.mY + lift, mShadowPos.mZ);
}
