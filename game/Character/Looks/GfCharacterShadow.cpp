// The kind of ground shadow a character casts.
#include "Area/GfGraphicsOptions.h"
#include "Character/GfCharacter.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "overlay/Hud/GfSprite.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

namespace {

constexpr McIdentifier kShadowSpriteType{MrFourCC("shdw")};
constexpr float kFirstSpriteSize = 2.5f;

} // namespace

void GcCharacter::SetShadowType(GeShadowType type)
{
    // Remembered before any lowering, so ChooseShadowAgain can grant more once the detail level
    // allows it.
    mAskedShadowType = type;
    const unsigned char detail = GcGraphicsOptions::GetShadowDetail();
    if (detail == 0)
        type = NO_SHADOW;
    else if (type == MODEL_SHADOW && (!mpShadowModel || !GcShadow::IsCapable() || detail == 1))
        type = SPRITE_SHADOW;
    if (type == mShadowType)
        return;

    // The old shadow's resources go before the new type is built; NO_SHADOW has none to release.
    if (mShadowType == SPRITE_SHADOW) {
        GcNoLightDirector::Remove(mControllerID, kNoIdentifier);
        mShadowSprite = nullptr;
    } else if (mShadowType == MODEL_SHADOW) {
        mShadowMatrixList.clear();
    }
    mShadowType = type;

    if (type == SPRITE_SHADOW) {
        {
            // The shadow's picture is the game's own, not the character's.
            McCurrentBlockFileScope noArchive(nullptr);
            mShadowSprite = new GcSprite(kFirstSpriteSize, kFirstSpriteSize, 0.0f, 0.0f, 0.0f,
                                         McFixedStringTemplate<255>("Root/Data/Art/shadow0000"));
        }
        // Shown only when the director accepts it; the sprite is kept and turned either way.
        if (GcNoLightDirector::AddSprite(*mShadowSprite, mControllerID, kShadowSpriteType))
            GcNoLightDirector::Show(mControllerID, kNoIdentifier);
        // Camera facing goes off so that the pitch of 90 degrees, which lays the picture flat,
        // holds.
        mShadowSprite->FaceCamera(false);
        mShadowSprite->EnableAlphaChannel(true);
        mShadowSprite->Pitch(90.0f);
    } else if (type == MODEL_SHADOW) {
        // Without a model or hierarchy the count is 0 and the list empty, yet the type stays
        // MODEL_SHADOW.
        const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel ? mpModel->GetModelHierarchy() : nullptr;
        const MtULong count = hierarchy ? hierarchy->GetNumBones() : 0;
        mShadowMatrixList.assign(count, McFastMatrix::Identity());
        mShadowMatrixCount = count;
    }
}

// Runs the original request through the present detail level again; PlaceShadow follows because
// SetShadowType may have just made a new sprite.
void GcCharacter::ChooseShadowAgain()
{
    SetShadowType(mAskedShadowType);
    PlaceShadow();
}
