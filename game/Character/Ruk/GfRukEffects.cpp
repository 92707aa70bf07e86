// What the hero registers at construction and takes back at destruction: its footprint and
// ripple sprites, its shot light (and Vask's sword light), and its particle effects.
#include "Character/Ruk/GfRuk.h"

#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

namespace {

constexpr McIdentifier kVask{MrFourCC("vask")};
constexpr McIdentifier kVyra{MrFourCC("vyra")};
constexpr McIdentifier kYsel{MrFourCC("ysel")};
constexpr McIdentifier kFootprintID{MrFourCC("foot")};
constexpr McIdentifier kRippleID{MrFourCC("ripl")};
constexpr McIdentifier kSwordLightID{MrFourCC("swrd")};
constexpr McIdentifier kSurfMaskID{MrFourCC("surf")};
constexpr MtULong kWeaponClass = 37;
constexpr MtULong kSmokeClass = 14;
constexpr MtULong kBubblesClass = 13;
constexpr MtULong kSurfClass = 38;

// Gives a sprite its own identifier by counting up from the first. The destructor rebuilds the
// same identifiers, so both sides must use the same first value and the same limit.
McIdentifier Slot(McIdentifier first, MtULong slot)
{
    return McIdentifier(first.mIdentifier + slot);
}

McIdentifier Hash(const char* name)
{
    return McIdentifier(MrHashString(_McBaseString(name)));
}

struct GtHeroColour {
    McIdentifier mHero;
    MtUInt8 mRed, mGreen, mBlue;
};
constexpr GtHeroColour kShotColours[] = {
    {McIdentifier(MrFourCC("uvno")), 232, 255, 40}, {kVyra, 40, 255, 201},
    {McIdentifier(MrFourCC("drav")), 255, 176, 65}, {kYsel, 56, 214, 246},
    {McIdentifier(MrFourCC("fenu")), 232, 255, 40}, {kVask, 255, 29, 0},
};

// Scales the bytes to the range 0 to 1: vask's 255, 29, 0 becomes about 1, 0.114, 0 with full
// alpha. A hero that is not in the table gets black.
McRGBAFloats ShotColour(McIdentifier hero)
{
    for (const GtHeroColour& colour : kShotColours)
        if (colour.mHero == hero)
            return {colour.mRed / 255.0f, colour.mGreen / 255.0f, colour.mBlue / 255.0f, 1.0f};
    return kBlackRGBAFloats;
}

// A started emitter of the class at the origin, by handle; its words are written after its
// class's init list has run.
MtULong StartEmitter(MtULong classId, std::initializer_list<std::pair<MtULong, MtULong>> words)
{
    GcEmitter* emitter = GcEmitter::Create(classId);
    emitter->Set(kZeroPoint3d, true, nullptr);
    for (const auto& [word, value] : words)
        if (word < emitter->GetDataWords())
            emitter->Data()[word] = value;
    // The hero keeps handles instead of pointers, so each later use looks the emitter up again and
    // can find that it is gone.
    return emitter->GetHandle();
}

void Release(MtULong& handle)
{
    if (GcEmitter* emitter = GcEmitter::FromHandle(handle))
        GcEmitter::Release(&emitter, true);
    // Zero is also what SetUpEmitters stores for an emitter the hero does not have, so a released
    // one looks the same as one never made.
    handle = 0;
}

// Each byte is widened before its shift, so that alpha does not run into the sign bit of an int.
// Red 255 with alpha 96 gives 0x600000FF, which a little-endian machine stores in the order named
// below.
MtULong Colour(MtUInt8 red, MtUInt8 green, MtUInt8 blue, MtUInt8 alpha)
{
    // The bytes in memory order red, green, blue, alpha.
    return MtULong(red) | MtULong(green) << 8 | MtULong(blue) << 16 | MtULong(alpha) << 24;
}

} // namespace

GcEmitter* GcRuk::EmitterOf(MtULong handle)
{
    return GcEmitter::FromHandle(handle);
}

void GcRuk::AddGroundSprites()
{
    // The footprint picture is read from the disk, not from whichever archive is current.
    {
        // The inner braces end this scope before the ripples are made, so that it covers the
        // footprints alone.
        McCurrentBlockFileScope noArchive(nullptr);
        footprintIndex = 0;
        for (MtULong i = 0; i < sMaxFootprints; ++i) {
            const McAutoRefPtr<GcSprite> sprite = new GcSprite;
            sprite->SetTexture(_McBaseString("Root/Data/Art/footprint"));
            sprite->FaceCamera(false);
            sprite->EnableAlphaChannel(true);
            sprite->mDoTransparency = true;
            // The hero keeps no pointer to the sprite; from here on it is reached through the
            // director by its identifier.
            GcNoLightDirector::AddSprite(*sprite, Slot(kFootprintID, i), kNoIdentifier);
        }
    }
    rippleIndex = 0;
    for (MtULong i = 0; i < sMaxRipples; ++i) {
        const McAutoRefPtr<GcSprite> sprite = new GcSprite;
        sprite->SetTexture(_McBaseString("Root/Data/Art/ripple"));
        sprite->FaceCamera(false);
        sprite->Pitch(90.0f);
        sprite->EnableAlphaChannel(true);
        sprite->mDoTransparency = true;
        GcNoLightDirector::AddSprite(*sprite, Slot(kRippleID, i), kNoIdentifier);
    }
}

// What is added here for one hero must be removed for the same hero in the destructor, which
// repeats the test for vask before it takes the sword light away.
void GcRuk::AddLights()
{
    constexpr auto kDistanceSquared = MeAttenuationAlgorithm(2);
    GcLightDirector::AddPointLight(sProjLightID, ShotColour(mCharacterID), 1.0f, kZeroPoint3d, kLS_Projectile,
                                   kDistanceSquared, 45.0f);
    if (mCharacterID == kVask) {
        GcLightDirector::AddPointLight(kSwordLightID, kWhiteRGBAFloats, 1.0f, kZeroPoint3d, kLS_Sword,
                                       kDistanceSquared, 45.0f);
        GcLightDirector::Show(kSwordLightID);
        AddMask(kSurfMaskID, "surf");
    }
}

// Starts the emitters that last as long as the hero and keeps their handles. Their data words are
// raw 32-bit values, so an identifier goes in as it is and a float as its bit pattern.
void GcRuk::SetUpEmitters()
{
    mpWeaponEmitters.fill(0);
    // Spaces six emitters evenly from 0.5 to 2.5, a step of 2 / 5 = 0.4: word 18 gets 0.5, 0.9,
    // 1.3, 1.7, 2.1 and 2.5. Other heroes keep zeros, and the loops over this array then rely on
    // FromHandle giving null for 0.
    if (mCharacterID == kVask)
        for (MtULong n = 0; n < 6; ++n)
            mpWeaponEmitters[n] = StartEmitter(
                kWeaponClass, {{16, kCont1.mIdentifier},
                               {17, Hash("Bip01_R_Hand").mIdentifier},
                               {18, std::bit_cast<MtULong>(0.5f + float(n) * (2.5f - 0.5f) / 5.0f)}});
    mpSpeedEmitters.fill(0);
    mpSmokeEmitter = StartEmitter(kSmokeClass, {{25, 0}, {26, kCont1.mIdentifier}});
    mpBubblesEmitter = StartEmitter(kBubblesClass, {{25, 0}, {26, kCont1.mIdentifier}});
    // Cleared before the early return, so that a hero without surf effects holds zeros and not
    // leftover values.
    mpSurfEmitter1 = mpSurfEmitter2 = 0;
    if (mCharacterID != kVyra && mCharacterID != kYsel && mCharacterID != kVask)
        return;
    mpSurfEmitter1 =
        StartEmitter(kSurfClass, {{18, 0}, {25, kCont1.mIdentifier}, {26, Hash("Bip01_L_Foot").mIdentifier}});
    mpSurfEmitter2 =
        StartEmitter(kSurfClass, {{18, 0}, {25, kCont1.mIdentifier}, {26, Hash("Bip01_R_Foot").mIdentifier}});
    for (GcEmitter* surf : {EmitterOf(mpSurfEmitter1), EmitterOf(mpSurfEmitter2)}) {
        // Halves what the class's init list put there, so 2.0 becomes 1.0. Since it scales the
        // current value, it must run once for each new emitter; a second pass would leave a
        // quarter.
        if (mCharacterID == kYsel)
            for (MtULong word : {12, 19, 20, 21, 22, 23, 24})
                surf->SetDataFloat(word, surf->GetDataFloat(word) * 0.5f);
        // More than 14 words means that both 13 and 14 exist. Both get pure red, the first with an
        // alpha of 96 and the second fully transparent.
        if (mCharacterID == kVask && surf->GetDataWords() > 14) {
            surf->Data()[13] = Colour(255, 0, 0, 96);
            surf->Data()[14] = Colour(255, 0, 0, 0);
        }
    }
}

// The loops use references and pointers to the members, so that the zero Release writes reaches
// the hero's own handles. A list of plain values would hold copies, and the members would keep the
// old handles.
void GcRuk::CleanUpEmitters()
{
    for (MtULong& handle : mpWeaponEmitters)
        Release(handle);
    for (MtULong& handle : mpSpeedEmitters)
        Release(handle);
    for (MtULong* handle :
         {&mpSmokeEmitter, &mpBubblesEmitter, &mpSurfEmitter1, &mpSurfEmitter2, &mpSplashingEmitter})
        Release(*handle);
}

// Restarts whichever emitters still exist; RukIsAlive calls it when the hero comes back. Handles
// are passed by value because they do not change here.
void GcRuk::ResetEmitters()
{
    const auto restart = [](MtULong handle) {
        if (GcEmitter* emitter = EmitterOf(handle))
            emitter->Reset(true);
    };
    for (MtULong handle : mpWeaponEmitters)
        restart(handle);
    for (MtULong handle : mpSpeedEmitters)
        restart(handle);
    for (MtULong handle :
         {mpSmokeEmitter, mpBubblesEmitter, mpSurfEmitter1, mpSurfEmitter2, mpSplashingEmitter})
        restart(handle);
}

namespace {

bool IsOneOf(MtULong effect, std::initializer_list<MtULong> numbers)
{
    return std::find(numbers.begin(), numbers.end(), effect) != numbers.end();
}

bool IsWeaponEffect(MtULong effect)
{
    return IsOneOf(effect, {3, 5, 9, 13, 15, 19, 23, 28, 30});
}

} // namespace

// Sorts an effect number into one of three groups: 7 starts a pair of class 20 at the hands, 8 a
// pair of class 21, and 9 shows the weapon emitters. A number in none of the lists, such as 4,
// does nothing.
void GcRuk::EmitterBegin(MtULong effect, MtULong)
{
    MtULong handClass = 0;
    if (IsOneOf(effect, {1, 7, 11, 17, 21, 26}))
        handClass = 20;
    else if (IsOneOf(effect, {2, 8, 12, 18, 22, 27}))
        handClass = 21;
    if (handClass != 0) {
        // A pair that runs until its class ends it; the hero keeps neither.
        for (const char* hand : {"Bip01_L_Hand", "Bip01_R_Hand"}) {
            McPoint3d at;
            GetBonePosition(Hash(hand), &at);
            GcEmitter* emitter = GcEmitter::Create(handClass);
            emitter->Set(at, true, nullptr);
            // The words are written after Set, as in StartEmitter, and one test covers both, since
            // more than 21 words means that 20 and 21 exist. They name the hero and the hand.
            if (emitter->GetDataWords() > 21) {
                emitter->Data()[20] = kCont1.mIdentifier;
                emitter->Data()[21] = Hash(hand).mIdentifier;
            }
        }
    } else if (IsWeaponEffect(effect)) {
        // Nothing is created here: the weapon emitters were started in SetUpEmitters and are only
        // shown, and EmitterEnd hides them again.
        for (MtULong handle : mpWeaponEmitters)
            if (GcEmitter* emitter = EmitterOf(handle))
                emitter->Show(true);
    }
}

// Has work only for weapon effects; the hand pairs end by themselves and the hero holds no handle
// to them.
void GcRuk::EmitterEnd(MtULong effect, MtULong)
{
    if (IsWeaponEffect(effect))
        for (MtULong handle : mpWeaponEmitters)
            if (GcEmitter* emitter = EmitterOf(handle))
                emitter->Show(false);
}

// Takes back by identifier or handle what construction registered with the directors, which would
// otherwise keep entries for a hero that no longer exists.
GcRuk::~GcRuk()
{
    // A hero made without construction (tests) registered nothing.
    if (!mShield)
        return;
    // A hero dropped without its clean-up still takes its reticle off the scheduler and its joke
    // key out, both of which would otherwise reach into it.
    if (mReticle && !mReticle->mDestroyed) {
        // Skipped when the reticle is already marked destroyed, so a hero that did get its
        // clean-up does not repeat it here.
        mReticle->CleanUp();
        if (gProcessManager)
            gProcessManager->RemoveProcess(mReticle, McProcessManager::kPriority2);
    }
    RemoveJokeKey();
    GcLightDirector::Remove(sProjLightID);
    if (mCharacterID == kVask)
        GcLightDirector::Remove(kSwordLightID);
    // The limits and first identifiers match those in AddGroundSprites; changing them in one place
    // alone would leave sprites registered or ask for some that were never added.
    for (MtULong i = 0; i < sMaxFootprints; ++i)
        GcNoLightDirector::Remove(Slot(kFootprintID, i), kNoIdentifier);
    for (MtULong i = 0; i < sMaxRipples; ++i)
        GcNoLightDirector::Remove(Slot(kRippleID, i), kNoIdentifier);
    CleanUpEmitters();
}
