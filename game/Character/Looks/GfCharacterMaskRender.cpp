// The masks' share of the character's render pass: skinned over the body's bone matrices.
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"

void GcCharacter::DrawCurrentMask()
{
    if (mDied || !mCurMask || !mCurMask->mask)
        return;
    mCurMask->mask->SetTransparency(mTrans);
    DrawOverBones(mCurMask->mask, float(mCurrentTime));
}

void GcCharacter::DrawSecondMask()
{
    if (!mSecondMask || !mSecondMask->mask)
        return;
    mSecondMask->mask->SetTransparency(mTrans);
    DrawOverBones(mSecondMask->mask, 0.0f);
}
