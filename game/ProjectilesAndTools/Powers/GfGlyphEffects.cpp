// The earthquake, the shock wave and the hurricane: blows, throws and spins for the creatures
// around the hero.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Projectiles/GfRukHit.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>

namespace {

// Upper limits of the damage bands, both exclusive: a distance of exactly 7 already falls in the
// middle band.
constexpr float kNearBand = 7.0f, kMiddleBand = 11.666667f;
constexpr MtULong kCreatureEffectClass = 28, kRingClass = 29;
// Written as byte offset over word size, because the emitter's data block is indexed in 32-bit
// words: bytes 48 and 104 are words 12 and 26.
constexpr MtULong kEffectTargetWord = 48 / 4, kRingRadiusWord = 104 / 4;
constexpr float kWaveHeight = 2.0f;
constexpr McIdentifier kHydra{MrFourCC("hydr")}, kWind{MrFourCC("wind")};
constexpr McIdentifier kFirstWhirlwind{MrFourCC("wl00")};
const char* const kWhirlwindArt = "Root/data/art/spriteanims/whirlwind/whrlwnd";

float Reach(const McPoint3d& from, const GcCharacter& creature)
{
    return MrDistanceBetweenPoints(from, creature.mMoveInterpreter->mPosition, true);
}

GcAnimSprite* Wave()
{
    // Looked up afresh at each use and null when nothing is registered or the object is of another
    // kind, so callers test the result.
    McRenderNode* node = GcNoLightDirector::Get(GcGlyph::kShockWaveID, kNoIdentifier);
    return node ? dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

const GcCollisionObject* Volume(const GcCharacter& creature)
{
    // The cast is static, so slot 0 of the array must hold a collision system. Null comes back
    // when the physics, the system or its object is absent.
    const GcCollisionPhysics* physics = creature.mCollisionPhysics;
    const GcCollisionSystem* main =
        physics ? static_cast<GcCollisionSystem*>(physics->mSystemArray[0]) : nullptr;
    return main ? static_cast<GcCollisionObject*>(main->mCollisionObject) : nullptr;
}

} // namespace

// Passes the scaled damage through the hero's own mRukDamage and leaves it changed. Callers
// therefore save the value before their loop, hand in that saved value so that multiples don't
// compound, and restore it afterwards. With damage 10, a creature at 5 takes 30, one at 8 takes 20
// and one at 12 takes 10.
void GcGlyph::BandHit(GcCharacter& creature, float distance, MtUInt16 damage)
{
    const MtUInt16 times = distance < kNearBand ? 3 : distance < kMiddleBand ? 2 : 1;
    GcGame::sRuk->mRukDamage = MtUInt16(damage * times);
    GrRukHitCreature(creature, 1.0f);
}

void GcGlyph::CreatureEffect(McIdentifier creature)
{
    GcEmitter* effect = GcEmitter::Create(kCreatureEffectClass);
    effect->Set(kZeroPoint3d, true, nullptr);
    // The block's size is tested first, so that an effect with fewer words is not written past its
    // end.
    if (effect->GetDataWords() > kEffectTargetWord)
        effect->Data()[kEffectTargetWord] = creature.mIdentifier;
}

void GcGlyph::Ring(float radius) const
{
    GcEmitter* ring = GcEmitter::Create(kRingClass);
    // mStartPos was raised by kWaveHeight in ShockWave; taking that off again puts the ring at the
    // height of the hero's position.
    ring->Set(mStartPos - McPoint3d(0.0f, kWaveHeight, 0.0f), true, nullptr);
    ring->SetDataFloat(kRingRadiusWord, radius);
}

// Does all its work in this one call and then clears mActive; mDuration only sets how long the
// camera shakes.
void GcGlyph::EarthQuake()
{
    if (GcGame::sCamera)
        GcGame::sCamera->ShakeCamera(mDuration, 0.3f);
    GcRuk& hero = *GcGame::sRuk;
    const McPoint3d at = hero.mMoveInterpreter->mPosition;
    const MtUInt16 damage = hero.mRukDamage;
    for (GcCharacter* creature : ShownCharacters()) {
        const float distance = Reach(at, *creature);
        // Written as a negated test so that a distance that is not a number is skipped too.
        if (!(distance < kGlyphRadius))
            continue;
        BandHit(*creature, distance, damage);
        creature->Shake(1.0f);
        CreatureEffect(creature->mControllerID);
    }
    hero.mRukDamage = damage;
    mActive = false;
}

void GcGlyph::LoadShockWave()
{
    // Width and height are diameters, hence twice the radius.
    McAutoRefPtr<GcAnimSprite> wave = new GcAnimSprite(
        "shock wave", 2.0f * mCurRadius, 2.0f * mCurRadius, 25, 1, 0.0f, 0.0f, 0.0f,
        _McBaseString("Root/data/art/spriteanims/shockwave/shock"), false, false, 0.0f, true);
    wave->FaceCamera(false);
    wave->Pitch(90.0f);
    GcNoLightDirector::AddAnimSprite(*wave, kShockWaveID, kShockWaveID);
}

void GcGlyph::ShockWave()
{
    mCurRadius = 0.25f;
    // The centre is fixed here, so the wave doesn't follow a hero who walks on.
    mStartPos = GcGame::sRuk->mMoveInterpreter->mPosition + McPoint3d(0.0f, kWaveHeight, 0.0f);
    GcNoLightDirector::Show(kShockWaveID, kNoIdentifier);
    if (GcAnimSprite* wave = Wave()) {
        wave->SetPosition(mStartPos);
        // Each wave starts small, not at the size the last one ended with.
        wave->SetDimensions(2.0f * mCurRadius, 2.0f * mCurRadius);
        // Undoes the fade that the previous wave ended with.
        wave->SetTransparency(255);
    }
    Ring(1.0f);
}

// Grows the radius evenly, by kGlyphRadius over mDuration, and strikes the creatures the front
// passes in this step.
void GcGlyph::ProcessShockWave(double step)
{
    if (double(mDuration) < mTimer) {
        mActive = false;
        GcNoLightDirector::Hide(kShockWaveID, kNoIdentifier);
        return;
    }
    const float before = mCurRadius;
    mCurRadius += float(double(kGlyphRadius) * step / double(mDuration));
    if (GcAnimSprite* wave = Wave()) {
        wave->SetDimensions(2.0f * mCurRadius, 2.0f * mCurRadius);
        if (mCurRadius > 31.5f) {
            // Fades from radius 31.5, where the factor gives 0.9 and the result is 255, through
            // about 128 at 33.25 to about 0 at 35. The clamp keeps a larger radius from wrapping
            // round in the 8-bit cast.
            const MtLong fade = 255 - MtLong((mCurRadius * 0.028571429f - 0.9f) * 2550.0f);
            wave->SetTransparency(MtUInt8(fade < 0 ? 0 : fade));
        }
    }
    // The ring time outlives a wave. When a new wave's timer starts below it, it is pulled back,
    // or no ring would appear until the timer caught up.
    if (mTimer < sLastRingTime)
        sLastRingTime = mTimer;
    if (sLastRingTime + 0.1 < mTimer) {
        sLastRingTime = mTimer;
        // Made one step ahead of the front: growing from 10 to 10.5 gives a ring of 11.
        Ring(mCurRadius + (mCurRadius - before));
    }
    GcRuk& hero = *GcGame::sRuk;
    const MtUInt16 damage = hero.mRukDamage;
    for (GcCharacter* creature : ShownCharacters()) {
        if (creature->mCharacterID == kHydra)
            continue;
        const float distance = Reach(mStartPos, *creature);
        // Only creatures between the old and the new radius are struck, which ties the blow to the
        // moment the front arrives.
        if (!(before <= distance && distance <= mCurRadius))
            continue;
        BandHit(*creature, distance, damage);
        const McPoint3d away = creature->mMoveInterpreter->mPosition - mStartPos;
        const float length = std::sqrt(away.mX * away.mX + away.mY * away.mY + away.mZ * away.mZ);
        // The length test guards the divisions below for a creature standing exactly at the
        // centre.
        if (creature->mMotionSystem && length > 0.0f) {
            // The push weakens with distance. For an offset of (3, 0, 4) the length is 5, so the
            // velocity is 0.6 of the push along x, 0.8 along z and a fixed 0.75 upward.
            const float push = kGlyphRadius - distance;
            creature->mMotionSystem->SetVelocity(push * away.mX / length, push * 0.75f,
                                                 push * away.mZ / length);
        }
        CreatureEffect(creature->mControllerID);
    }
    hero.mRukDamage = damage;
}

void GcGlyph::LoadHurricane()
{
    // Brings the whirlwind frames into the texture cache for the whirlwinds to come.
    McAutoRefPtr<GcAnimSprite> preload =
        new GcAnimSprite("hurricane", 1.0f, 1.0f, 24, 1, 0.0f, 0.0f, 0.0f, _McBaseString(kWhirlwindArt),
                         false, false, 0.0f, true);
    LoadCloud();
}

// The spin and the blow fall once, here; the later steps only run the cloud until the time is up.
void GcGlyph::Hurricane()
{
    mParticleCount = 0;
    const McPoint3d at = GcGame::sRuk->mMoveInterpreter->mPosition;
    for (GcCharacter* creature : ShownCharacters()) {
        if (creature->mCharacterID == kWind || !(Reach(at, *creature) < kGlyphRadius))
            continue;
        creature->Spin(2.0f, 6.0f);
        GrRukHitCreature(*creature, 1.0f);
        const GcCollisionObject* volume = Volume(*creature);
        // A creature without a volume has been spun and hit by now, but gets no whirlwind, since
        // the sprite is sized from the volume.
        if (!volume)
            continue;
        // A volume with top 4 and radius 1 gives a sprite 10 high and 8 wide, placed 5 above the
        // creature's position.
        const float height = 6.0f + volume->mTop;
        const McPoint3d& c = creature->mMoveInterpreter->mPosition;
        McAutoRefPtr<GcAnimSprite> whirlwind =
            new GcAnimSprite("hurricane", 8.0f * volume->mRadius, height, 24, 1, c.mX, c.mY + 0.5f * height,
                             c.mZ, _McBaseString(kWhirlwindArt), false, false, 0.0f, true);
        // Identifiers run on from 'wl00' by plain addition. The count rises only when a sprite is
        // added, so they have no gaps and ProcessHurricane can remove them by counting.
        const McIdentifier id(kFirstWhirlwind.mIdentifier + mParticleCount);
        GcNoLightDirector::AddAnimSprite(*whirlwind, id, id);
        GcNoLightDirector::Show(id, id);
        ++mParticleCount;
    }
    Cloud();
}

void GcGlyph::ProcessHurricane(double step)
{
    if (double(mDuration) < mTimer) {
        mActive = false;
        for (MtUInt16 i = 0; i < mParticleCount; ++i)
            GcNoLightDirector::Remove(McIdentifier(kFirstWhirlwind.mIdentifier + i), kNoIdentifier);
        GcTransDirector::Hide(kStormCloudID, kNoIdentifier);
        return;
    }
    ProcessCloud(step);
}
