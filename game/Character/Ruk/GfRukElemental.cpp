// The hero's elemental shot and its ammunition.
#include "Area/Controls/GfKeyMapper.h"
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfScriptEvents.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfTimer.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>

namespace {

constexpr GeScriptEvents kAmmoChanged{50};
constexpr MtULong kShotLoopSound = 1104;
constexpr MtUInt8 kKeyboardOnly = 2;
constexpr MtUInt16 kFirstMouseButton = 1;
constexpr McIdentifier kFenu{MrFourCC("fenu")};
constexpr McIdentifier kVask{MrFourCC("vask")};

struct GtShotArt {
    McIdentifier mHero;
    const char* mPath;
};
// Fenu and Vask fire Uvno's art.
constexpr GtShotArt kShotArts[] = {
    {McIdentifier(MrFourCC("uvno")), "Root/data/Art/particles/uvnoprojectile"},
    {McIdentifier(MrFourCC("vyra")), "Root/data/Art/particles/vyraprojectile"},
    {McIdentifier(MrFourCC("drav")), "Root/data/Art/particles/dravokprojectile"},
    {McIdentifier(MrFourCC("ysel")), "Root/data/Art/particles/yselinprojectile"},
    {kFenu, "Root/data/Art/particles/uvnoprojectile"},
    {kVask, "Root/data/Art/particles/uvnoprojectile"},
};

void TellAmmo()
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAmmoChanged),
                          CreateVariant(MtULong(GcSaver::sAmmoCount)));
}

// Gives the least number of seconds between two shots. The interval drops from 1.0 to 0.2 with the
// keyboard-only option or while the first mouse button is held.
double ShortestInterval()
{
    float x = 0.0f, y = 0.0f;
    MtUInt16 buttons = 0;
    // The position is read only because the call returns it together with the buttons; nothing
    // below uses x or y.
    GcMouseDriver::GetMouseData(x, y, buttons);
    const GcKeyMapper* mapper = GcGame::GetKeyMapper();
    const bool keyboardOnly = mapper && mapper->GetKeyOption() == kKeyboardOnly;
    return keyboardOnly || (buttons & kFirstMouseButton) ? 0.2 : 1.0;
}

// The sound belongs to a shared table, so a loop that is already playing is left alone: rapid
// shots neither restart it nor move it to another hero.
void StartShotLoop(McIdentifier hero)
{
    Gc3DSound* sound = GcStaticSoundsPtrArray::GetTableSoundPtr(kShotLoopSound);
    if (!sound || sound->IsPlayingLooping())
        return;
    sound->SyncToCharacter(hero);
    sound->SetMinDistance(5.0f);
    sound->SetMaxDistance(10.0f);
    GcStaticSoundsPtrArray::PlayTableSound(kShotLoopSound, true, false);
}

void FlashShotLight()
{
    GcLightDirector::Show(GcRuk::sProjLightID);
    if (GcLight* light = GcLightDirector::GetLight(GcRuk::sProjLightID))
        light->mFrameCounter = 0;
}

} // namespace

MtULong GcRuk::SetupElementalPower(float speed, float size, float life, float detonateRadius, MtUInt16 frames)
{
    // Fenu and Vask shoot from the left hand, the other heroes from the right.
    const char* hand = mCharacterID == kFenu || mCharacterID == kVask ? "Bip01_L_Hand" : "Bip01_R_Hand";
    // The power is given the address of the reticle's field, so without a reticle the setup is
    // skipped. The result is 0 either way.
    if (mElemental && mReticle)
        mElemental->Setup(MtLong(GetBoneIndex(McIdentifier(MrHashString(_McBaseString(hand))))),
                          &mReticle->mTargetedPosition, speed, size, double(life), detonateRadius, frames);
    return 0;
}

MtULong GcRuk::AimElementalPower()
{
    if (mElemental)
        mElemental->Aim();
    return 0;
}

void GcRuk::LaunchElementalPower()
{
    const double now = MrGetSeconds(true);
    // The comparison includes the limit: with 0.2, a call exactly 0.2 seconds after the last shot
    // is still refused. The zero test keeps the decrement below from running on an empty count.
    if (now - mElementalTimer <= ShortestInterval() || GcSaver::sAmmoCount == 0)
        return;
    --GcSaver::sAmmoCount;
    // Told after the decrement, so the script hears the count that is left.
    TellAmmo();
    StartShotLoop(mControllerID);
    // Set only for an accepted shot, so refused tries do not lengthen the wait.
    mElementalTimer = now;
    // A hero without an art of its own pays for the shot but fires nothing.
    for (const GtShotArt& art : kShotArts)
        if (art.mHero == mCharacterID && mElemental)
            mElemental->Launch(art.mPath, 0);
    FlashShotLight();
}

bool GcRuk::LaunchedElemental() const
{
    return mElemental && mElemental->AnyLaunched();
}

void GcRuk::AddAmmo(MtUInt16 count)
{
    // The sum is formed in the wider type, so it cannot wrap at 16 bits before the cap is applied.
    // With 95 shots, 10 more and a maximum of 99, the count becomes 99.
    GcSaver::sAmmoCount = MtUInt16(std::min<MtULong>(MtULong(GcSaver::sAmmoCount) + count, mMaxAmmo));
    TellAmmo();
}
