// The three rain storms: 100 drops falling in a ring around the hero that hurt, stun, freeze or
// burn the creatures they pass through.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Projectiles/GfRukHit.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr McIdentifier kFirstDrop{MrFourCC("rn00")};
constexpr McIdentifier kStoneNear{MrFourCC("stnr")};
// Drops are released in groups of ten per step, so that the storm builds up instead of falling as
// one sheet.
constexpr MtUInt16 kDropsPerFrame = 10;
// Drops start 35 above the hero and count as out of range 20 below him or 2 above the starting
// height.
constexpr float kRingHeight = 35.0f, kBandBelow = 20.0f, kBandAbove = 2.0f;
constexpr float kDegree = 0.017453292f;
constexpr MtULong kFireClass = 30, kPuffClass = 22;
// A byte offset; divided by 4 at its use, it is word 17 of the emitter's data.
constexpr MtULong kPuffColourByte = 68;

McIdentifier Drop(MtUInt16 i)
{
    return McIdentifier(kFirstDrop.mIdentifier + i);
}

const char* DropArt(GcGlyph::GeGlyph3 type)
{
    return type == GcGlyph::kG3_StoneRain   ? "Root/data/art/particles/srain"
           : type == GcGlyph::kG3_HailStorm ? "Root/data/art/particles/hrain"
                                            : "Root/data/art/particles/frain";
}

MtULong PuffColour(GcGlyph::GeGlyph3 type)
{
    // Red, green, blue, alpha, as the bytes lie in the block.
    const MtUInt8 stone[4] = {100, 64, 32, 255}, hail[4] = {255, 255, 255, 128}, fire[4] = {0, 0, 0, 255};
    const MtUInt8* c = type == GcGlyph::kG3_StoneRain ? stone : type == GcGlyph::kG3_HailStorm ? hail : fire;
    MtULong word = 0;
    // Runs from the last byte to the first so that red ends in the lowest byte, which a
    // little-endian machine stores first. Stone gives 0xFF204064.
    for (int i = 3; i >= 0; --i)
        word = word << 8 | c[i];
    return word;
}

GcSprite* DropSprite(MtUInt16 i)
{
    McRenderNode* node = GcNoLightDirector::Get(Drop(i), kNoIdentifier);
    return node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// A point of the ring: a tenth-degree angle and a radius of 2 to 35 around the hero.
McPoint3d RingPoint(const McPoint3d& hero, float top, float& angle)
{
    angle = float(MrRandom(kDefaultChannel) % 3601) * 0.1f * kDegree;
    // The remainder is made positive before 20 is added, giving 20 to 350 and so 2.0 to 35.0. The
    // radius, not the area, is drawn evenly, so drops fall more densely near the hero. The angle
    // needs no such care, as sine and cosine accept any sign.
    const float radius = float(std::labs(MrRandom(kDefaultChannel) % 331) + 20) * 0.1f;
    return McPoint3d(hero.mX + radius * std::sin(angle), top, hero.mZ + radius * std::cos(angle));
}

} // namespace

void GcGlyph::LoadRain()
{
    // Loads the drop art once, so that the storm's drops find it in the texture cache.
    McAutoRefPtr<GcSprite> art = new GcSprite(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, _McBaseString(DropArt(mType)));
    LoadCloud();
}

// Registers the drop under its index without showing it; ShowDrop finds it later by the same
// identifier.
void GcGlyph::MakeDrop(MtUInt16 i, const McPoint3d& hero)
{
    float angle = 0.0f;
    const McPoint3d at = RingPoint(hero, hero.mY + kRingHeight, angle);
    const auto sizeClass = MtUInt8(MrRandom(kDefaultChannel) % 11);
    const MtLong r = MrRandom(kDefaultChannel);
    // Remainders 0 to 8 make a small drop of 0.10 to 1.00, other values a large one of 1.50 to
    // 3.50. The gap between the ranges lets StepDrop tell the two kinds apart by width alone.
    const float size =
        sizeClass <= 8 ? float(std::labs(r % 91) + 10) * 0.01f : float(std::labs(r % 201) + 150) * 0.01f;
    McAutoRefPtr<GcSprite> drop =
        new GcSprite(size, size, at.mX, at.mY, at.mZ, _McBaseString(DropArt(mType)));
    drop->EnableAlphaChannel(true);
    drop->Roll(angle);
    GcNoLightDirector::AddSprite(*drop, Drop(i), kNoIdentifier);
}

void GcGlyph::ShowDrop(MtUInt16 i)
{
    GcNoLightDirector::Show(Drop(i), kNoIdentifier);
    // In a fire storm each even drop also carries a flame. mpEmitters must already have its full
    // size, which Rain sees to.
    if (mType != kG3_FireStorm || i % 2 != 0)
        return;
    if (GcSprite* drop = DropSprite(i)) {
        mpEmitters[i] = GcEmitter::Create(kFireClass);
        mpEmitters[i]->Set(drop->GetPosition(), true, nullptr);
    }
}

void GcGlyph::Rain()
{
    mParticleCount = kDropsPerFrame;
    if (GcGame::sCamera)
        GcGame::sCamera->ShakeCamera(mDuration, 0.2f);
    const McPoint3d hero = GcGame::sRuk->mMoveInterpreter->mPosition;
    if (mType == kG3_FireStorm)
        mpEmitters.assign(kMaxRainParticles, nullptr);
    // All drops are made at the start but only the first ten shown. Making comes first because
    // ShowDrop looks the sprites up.
    for (MtUInt16 i = 0; i < kMaxRainParticles; ++i)
        MakeDrop(i, hero);
    for (MtUInt16 i = 0; i < mParticleCount; ++i)
        ShowDrop(i);
    Cloud();
}

// Moves one drop and applies it to the creatures it passes. Returns true when the drop has left
// its range too late to be sent round again; a missing sprite also counts as finished, so it can't
// hold up the storm's end.
bool GcGlyph::StepDrop(MtUInt16 i, double step, const McPoint3d& hero, float yaw)
{
    GcSprite* drop = DropSprite(i);
    if (!drop)
        return true;
    const float size = drop->GetWidth();
    const float half = 0.5f * size;
    // Fall speed is this rate times the size: a drop of size 1 falls at 60, one of size 2 at 40.
    const float rate = size < 1.5f ? -60.0f : -20.0f;
    McPoint3d at = drop->GetPosition();
    const float before = at.mY;
    at.mY = float(before + double(rate * size) * step);
    const float top = hero.mY + kRingHeight;
    bool finished = false;
    // The upper limit catches drops left too high when the hero descends, and the last test
    // catches a height that is not finite.
    if (at.mY < hero.mY - kBandBelow || at.mY > top + kBandAbove || !std::isfinite(at.mY)) {
        // Up to 2 before the end a drop re-enters at a new point of the ring; after that it falls
        // on and is reported as finished.
        if (mTimer < double(mDuration) - 2.0) {
            float angle = 0.0f;
            at = RingPoint(hero, top, angle);
        } else
            finished = true;
    }
    drop->SetPosition(size, size, at.mX, at.mY, at.mZ);
    if (mType == kG3_FireStorm && i % 2 == 0 && mpEmitters[i])
        mpEmitters[i]->SetPosition(at);

    const McPoint3d fromHero = at - hero;
    // Puffs when the drop crosses the hero's height in this step, on the side he faces, for even
    // drops only. At yaw 0 a drop at z +5 from him puffs and one at -5 doesn't. A drop just sent
    // back to the top fails the height test.
    if (before >= hero.mY && hero.mY > at.mY &&
        std::sin(yaw) * fromHero.mX + std::cos(yaw) * fromHero.mZ > 0.0f && i % 2 == 0) {
        GcEmitter* puff = GcEmitter::Create(kPuffClass);
        puff->Set(McPoint3d(at.mX, before, at.mZ), true, nullptr);
        if (puff->GetDataWords() > kPuffColourByte / 4)
            puff->Data()[kPuffColourByte / 4] = PuffColour(mType);
    }

    for (GcCharacter* creature : ShownCharacters()) {
        if (creature->mControllerID == kStoneNear || creature->mCharacterID == kStoneNear)
            continue;
        const GcCollisionPhysics* physics = creature->mCollisionPhysics;
        const GcCollisionSystem* main =
            physics ? static_cast<GcCollisionSystem*>(physics->mSystemArray[0]) : nullptr;
        if (!main || !main->mCollisionObject)
            continue;
        const McPoint3d& c = creature->mMoveInterpreter->mPosition;
        const float radius = main->mCollisionObject->mRadius, height = main->mCollisionObject->mTop;
        // Tests the whole stretch fallen, so a fast drop can't skip a creature between steps. With
        // half 0.5, a fall from 10 to 8 covers 10.5 to 7.5 and meets a creature spanning 6 to 8.
        if (!(c.mY <= before + half && at.mY - half <= c.mY + height &&
              MrDistanceBetweenPoints(at, c, true) < half + radius))
            continue;
        // Hail only freezes; the other two storms strike a blow first and then stun or burn.
        if (mType == kG3_HailStorm)
            creature->Freeze(5.0f);
        else {
            GrRukHitCreature(*creature, 1.0f);
            if (mType == kG3_StoneRain)
                creature->AIStun(3.0);
            else
                creature->Burn(2.0f);
        }
    }
    return finished;
}

void GcGlyph::ProcessRain(double step)
{
    // With ten shown by Rain, nine steps bring out the rest of a hundred.
    for (MtUInt16 n = 0; n < kDropsPerFrame && mParticleCount < kMaxRainParticles; ++n)
        ShowDrop(mParticleCount++);
    GcRuk& hero = *GcGame::sRuk;
    const McPoint3d at = hero.mMoveInterpreter->mPosition;
    const float yaw = hero.mMoveInterpreter->mEulerAngles.mY;
    const MtUInt16 damage = hero.mRukDamage;
    // Drops hit with half as much damage again, cut to a whole number: 11 becomes 16. The hero's
    // own value is put back after the loop, so the increase doesn't build up from step to step.
    hero.mRukDamage = MtUInt16(float(damage) * 1.5f);
    // Counted anew in each step, since finished drops keep being stepped and report again.
    MtUInt16 finished = 0;
    for (MtUInt16 i = 0; i < mParticleCount; ++i)
        finished = MtUInt16(finished + (StepDrop(i, step, at, yaw) ? 1 : 0));
    hero.mRukDamage = damage;
    ProcessCloud(step);
    // Ends early once every shown drop is finished, and at the latest 0.75 after the duration.
    if (mTimer > double(mDuration) + 0.75 || finished >= mParticleCount) {
        mActive = false;
        EndRain();
        GcTransDirector::Hide(kStormCloudID, kNoIdentifier);
    }
}

void GcGlyph::EndRain()
{
    // Every registration, shown or not, so that the next storm registers its own drops.
    for (MtUInt16 i = 0; i < kMaxRainParticles; ++i)
        GcNoLightDirector::Remove(Drop(i), kNoIdentifier);
    // Taken by reference because Release is given the address of the slot itself. For storms
    // without flames the list is empty.
    for (GcEmitter*& fire : mpEmitters)
        if (fire)
            GcEmitter::Release(&fire, true);
    mpEmitters.clear();
}
