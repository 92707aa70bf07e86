// The shadow type a character asks for, as far as the detail level grants it.
#include "Area/GfGraphicsOptions.h"
#include "Character/GfCharacter.h"
#include "platform/d3d/MfD3DMath.h"

// A request is only ever lowered: detail 0 turns each type into NO_SHADOW, and MODEL_SHADOW
// becomes SPRITE_SHADOW at detail 1 or without mpShadowModel.
void GcCharacter::SetShadowType(GeShadowType type)
{
    const unsigned char detail = GcGraphicsOptions::GetShadowDetail();
    GeShadowType granted = type;
    if (detail == 0)
        granted = NO_SHADOW;
    else if (type == MODEL_SHADOW && (!mpShadowModel || detail == 1))
        granted = SPRITE_SHADOW;
    // Compares the granted type, not the asked one: MODEL_SHADOW asked at detail 1 while
    // SPRITE_SHADOW is set ends here.
    if (granted == mShadowType)
        return;
    if (mShadowType == MODEL_SHADOW)
        mShadowMatrixList = nullptr;
    mShadowType = granted;
    if (granted != MODEL_SHADOW || !mpModel)
        return;
    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
    const MtULong count = hierarchy ? hierarchy->GetNumBones() : 0;
    // One matrix per bone, or an empty array when there is no hierarchy.
    mShadowMatrixList = std::make_unique<McFastMatrix[]>(count);
    for (MtULong i = 0; i < count; ++i)
        D3DUtil_SetIdentityMatrix(mShadowMatrixList[i].mMatrix);
}
