// The character's drawing: its body skinned over the bone matrices of the animation pass, or
// rigid when it has none, always lit; then its pieces, the trail creature's four times along a
// five-deep trail of its two trail bones.
#include "Character/GfCharacter.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Lighting/GfShadow.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfDrawableModel.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>

namespace {

constexpr McIdentifier kTrailCreature{MrFourCC("msqt")};
const McIdentifier kTrailBone1 = MrHashString(McFixedStringTemplate<31>("Dummy01"));
const McIdentifier kTrailBone2 = MrHashString(McFixedStringTemplate<31>("Dummy02"));

// Shared by every trail the program draws, and never reset.
constexpr int kTrailDepth = 5;
int sTrailRing = 0;

void SetTranslation(McFastMatrix& m, const McFastMatrix& from)
{
    m._41 = from._41;
    m._42 = from._42;
    m._43 = from._43;
}

} // namespace

int GcCharacter::Render()
{
    McDxStates::SetRenderState(D3DRS_LIGHTING, 1);
    if (mMatrixList.empty()) {
        if (mpModel && mMoveInterpreter) {
            // The rigid body stands upright at the move interpreter's position; its facing and
            // scale play no part. The mirror comes before the move, so the body stands at the
            // position itself, as the skinned one does.
            D3DMATRIX identity;
            D3DUtil_SetIdentityMatrix(identity);
            McFastMatrix world;
            D3DUtil_SetRotateXMatrix(world.mMatrix, -1.5707963705062866f);
            D3DMath_MatrixMultiply(world.mMatrix, identity, world.mMatrix);
            D3DMATRIX mirror = identity;
            mirror._33 = -1.0f;
            D3DMath_MatrixMultiply(world.mMatrix, world.mMatrix, mirror);
            const McPoint3d& p = mMoveInterpreter->mPosition;
            world._41 += p.mX;
            world._42 += p.mY;
            world._43 += p.mZ;
            mpModel->SetTransparency(mTrans);
            const McAutoRefPtr<McDrawableContext> context = McGraphicsDriver::mpContext;
            mpModel->Draw(context, &world, 1, float(mCurrentTime), 0);
        }
    } else if (!mDied && !mHasTargetMorph && mpModel) {
        mpModel->SetTransparency(mTrans);
        DrawOverBones(mpModel, float(mCurrentTime));
    }
    RenderMorphBody();
    DrawCurrentMask();
    DrawPieces();
    if (mShadowType == MODEL_SHADOW && GcGame::sRuk && GcGame::sRuk->CanCastShadow())
        GcShadow::AddShadow(this);
    DrawSecondMask();
    McDxStates::RestoreRenderState(D3DRS_LIGHTING);
    return -1;
}

void GcCharacter::DrawOverBones(McDrawableModel* model, float time)
{
    if (!model || mMatrixList.empty())
        return;
    const McAutoRefPtr<McDrawableContext> context = McGraphicsDriver::mpContext;
    const McAutoRefPtr<McModelHierarchy> hierarchy = model->GetModelHierarchy();
    if (!hierarchy)
        return;
    const MtULong count = std::min<MtULong>(hierarchy->GetNumBones(), mNumMatrices);
    model->Draw(context, mMatrixList.data(), count, time, 0);
}

void GcCharacter::DrawPieces()
{
    for (const _GcPiecePair& piece : mPieces) {
        if (mCharacterID == kTrailCreature)
            DrawTrail(piece.thePiece);
        else
            DrawOverBones(piece.thePiece, 0.0f);
    }
}

void GcCharacter::DrawTrail(McDrawableModel* piece)
{
    const MtULong first = GetBoneIndex(kTrailBone1);
    const MtULong second = GetBoneIndex(kTrailBone2);
    // The creature's two histories hold kTrailDepth matrices each.
    McFastMatrix* history1 = mBlurMatrixList[0].data();
    McFastMatrix* history2 = mBlurMatrixList[1].data();
    if (first == kNoBone || second == kNoBone || mBlurMatrixList[0].empty() || mBlurMatrixList[1].empty()) {
        DrawOverBones(piece, 0.0f);
        return;
    }
    history1[sTrailRing] = mMatrixList[first];
    history2[sTrailRing] = mMatrixList[second];
    const McFastMatrix current1 = mMatrixList[first];
    const McFastMatrix current2 = mMatrixList[second];
    for (int pass = 0; pass < 4; ++pass) {
        SetTranslation(history1[pass], current1);
        SetTranslation(history2[pass], current2);
        mMatrixList[first] = history1[pass];
        mMatrixList[second] = history2[pass];
        DrawOverBones(piece, 0.0f);
    }
    sTrailRing = (sTrailRing + 1) % kTrailDepth;
}
