// The fire boss's place in its arena: perches, turning, the glide between perches, the drop
// of the arena floor, the intro and the death.
#include "Character/Bosses/GfBossArena.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfFirePlatforms.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPerchHeight = -55.0f;
constexpr float kDroppedHeight = -27.0f;
// The chunks first sink to kDroppedHeight with the rest of the floor; PinDroppedFloor then sets
// them 12 units lower, at this height.
constexpr float kChunkHeight = -39.0f;
constexpr float kGlideSpeed = 45.0f;
constexpr McIdentifier kCenter{MrFourCC("cntr")};
constexpr McIdentifier kGlyphPad{MrFourCC("gpad")};
constexpr McIdentifier kFirstPiece{MrFourCC("pa01")};
constexpr McIdentifier kAmmo{MrFourCC("am00")};
// Adding an index of 0 to 7 steps the last character, so the chunks run from 'ch00' to 'ch07'.
constexpr MtULong kFirstChunk = MrFourCC("ch00");
constexpr MtULong kChunks = 8;

McIdentifier Pillar(MtInt8 spikeNum)
{
    return McIdentifier(MrFourCC("tip0") + MtULong(spikeNum));
}

// Heading in degrees from a to b, measured from +Z toward +X.
float Bearing(const McPoint3d& a, const McPoint3d& b)
{
    // The x difference is the first argument, so a point straight along +Z gives 0 and one
    // straight along +X gives 90; the height plays no part.
    return std::atan2(b.mX - a.mX, b.mZ - a.mZ) * kDegreesPerRadian;
}

McPoint3d Head(const GcCharacter& character)
{
    static const McIdentifier head(MrHashString(_McBaseString("Bip01_Head")));
    McPoint3d at = character.mMoveInterpreter ? character.mMoveInterpreter->mPosition : McPoint3d();
    // The point already holds the character's position, so a lookup that writes nothing still
    // leaves a usable answer.
    character.GetBonePosition(head, &at);
    return at;
}

bool DropArrived()
{
    // An arena without the piece cannot tell: the drop counts as arrived, so the fight starts.
    McPoint3d at;
    // 'pa01' is the gauge for the whole floor, since Drop sends all parts off in one call. The
    // floor comes down from above, hence the test for at or below.
    return !GrBossArenaPosition(kFirstPiece, at) || at.mY <= kDroppedHeight;
}

// Keeps x and z, takes the height.
void PlaceAtHeight(McIdentifier id, float height)
{
    if (GcMoveableObj* object = GrBossArenaObject(id)) {
        McPoint3d at = object->mMoveInterpreter->mPosition;
        at.mY = height;
        GrBossArenaPlace(*object, at);
    }
}

// Only starts the glide and returns; DropArrived is polled afterwards to learn when the floor is
// down.
void SinkTo(GcMoveableObj& object, float height)
{
    McPoint3d at = object.mMoveInterpreter->mPosition;
    at.mY = height;
    object.Interpolate(at, 4.0);
}

} // namespace

// Turns at once when now is set, otherwise hands TurnBy the angle still missing. The stored Euler
// angle is in radians while bearings are in degrees, hence the conversion: a heading of 30 and a
// target of 90 ask for a turn of 60.
void GcFireBoss::FacePoint(const McPoint3d& point, bool now)
{
    if (!mMoveInterpreter)
        return;
    const float target = Bearing(mMoveInterpreter->mPosition, point);
    if (now) {
        SetOrientation(target);
        return;
    }
    TurnBy(target - mMoveInterpreter->mEulerAngles.mY * kDegreesPerRadian);
}

void GcFireBoss::FaceRuk(bool now)
{
    if (GcRuk* hero = Hero())
        FacePoint(hero->mMoveInterpreter->mPosition, now);
}

void GcFireBoss::FaceCenter(bool now)
{
    McPoint3d at;
    if (GrBossArenaPosition(kCenter, at))
        FacePoint(at, now);
}

// Aims at the pillar of mCurSpikePos itself, not at the perch that GetSpikePos works out behind
// it.
void GcFireBoss::FaceNext(bool now)
{
    McPoint3d at;
    if (GrBossArenaPosition(Pillar(mCurSpikePos), at))
        FacePoint(at, now);
}

void GcFireBoss::RukFaceBoss()
{
    if (GcRuk* hero = Hero(); hero && mMoveInterpreter)
        hero->SetOrientation(Bearing(hero->mMoveInterpreter->mPosition, mMoveInterpreter->mPosition));
}

// Walks around the ring of six spike positions: from 5, an amount of 3 gives 8 and wraps to 2;
// from 2, an amount of -3 gives -1 and wraps to 5. Only one lap is corrected, so the amount must
// lie between -6 and 6.
MtInt8 GcFireBoss::GetSpikeNum(MtInt8 amount) const
{
    int s = mCurSpikePos + amount;
    if (s > 6)
        s -= 6;
    else if (s < 1)
        s += 6;
    return MtInt8(s);
}

// The perch lies 10 units outside the pillar, on the line that runs from the opposite pillar
// through it. With the pillar at x 20 and its opposite at x -20, both at the same z, the perch is
// at x 30. The pillar's own height is ignored in favour of kPerchHeight.
void GcFireBoss::GetSpikePos(MtInt8 spikeNum, McPoint3d& pos)
{
    // A pillar the arena lacks leaves pos where it was.
    McPoint3d pillar;
    if (!GrBossArenaPosition(Pillar(spikeNum), pillar))
        return;
    MtInt8 opposite = MtInt8(spikeNum + 3);
    if (opposite > 6)
        opposite = MtInt8(opposite - 6);
    // Starting from the pillar itself makes the difference zero when the opposite pillar is
    // absent, which selects the +Z fallback below instead of a division by zero.
    McPoint3d across = pillar;
    GrBossArenaPosition(Pillar(opposite), across);
    McVector d(pillar.mX - across.mX, 0.0f, pillar.mZ - across.mZ);
    const float length = std::sqrt(d.mX * d.mX + d.mZ * d.mZ);
    d = length > 0.00001f ? McVector(d.mX / length, 0.0f, d.mZ / length) : McVector(0.0f, 0.0f, 1.0f);
    pos = pillar;
    pos.mX += 10.0f * d.mX;
    pos.mZ += 10.0f * d.mZ;
    pos.mY = kPerchHeight;
}

// Works in two phases. A call with init set only stores the flat unit direction to the perch and
// returns false; later calls advance along it until one returns true. The direction is not worked
// out again on the way, so those calls must keep the same spikeNum.
bool GcFireBoss::MoveTo(double step, MtInt8 spikeNum, bool init)
{
    if (!mMoveInterpreter)
        return false;
    McPoint3d cur = mMoveInterpreter->mPosition;
    // When the pillar is absent GetSpikePos leaves this untouched, so the distance is zero and the
    // next moving step reports arrival on the spot.
    McPoint3d target = cur;
    GetSpikePos(spikeNum, target);
    const float distance = MrDistanceBetweenPoints(cur, target, true);
    if (init) {
        mMoveVector = McVector(target.mX - cur.mX, 0.0f, target.mZ - cur.mZ);
        if (distance > 0.0f) {
            const float length = std::sqrt(mMoveVector.mX * mMoveVector.mX + mMoveVector.mZ * mMoveVector.mZ);
            mMoveVector = length > 0.00001f ? McVector(mMoveVector.mX / length, 0.0f, mMoveVector.mZ / length)
                                            : McVector(0.0f, 0.0f, 1.0f);
        }
        return false;
    }
    const float glide = kGlideSpeed * float(step);
    // A remainder shorter than one step is closed by landing exactly on the perch, so the boss
    // cannot overshoot and circle back. At 45 units a second, a step of 0.1 covers 4.5 units. Only
    // this landing applies the perch height; the steps before it keep the current one.
    if (distance < glide) {
        SetPosition(target);
        return true;
    }
    cur.mX += mMoveVector.mX * glide;
    cur.mZ += mMoveVector.mZ * glide;
    SetPosition(cur);
    return false;
}

// Starts the drop, but only while the hero stands within 4.5 units of the glyph pad; otherwise
// nothing changes. It sets the floor moving, and PreProcess and DropState watch for its arrival.
void GcFireBoss::Drop()
{
    GcRuk* hero = Hero();
    McPoint3d pad;
    // Written as a negated "within reach", so a distance that is not a number also refuses the
    // drop.
    if (!hero || !GrBossArenaPosition(kGlyphPad, pad) ||
        !(MrDistanceBetweenPoints(hero->mMoveInterpreter->mPosition, pad, true) <= 4.5f))
        return;
    RequestAnimation(McIdentifier(MrFourCC("dr02")));
    if (mWatchesHeroSplit)
        GcCharacterMoveInterpreter::StopCheckAnimDone(McIdentifier(MrFourCC("t036")));
    mWatchesHeroSplit = false;
    mState = FE_Drop;
    mInitState = true;
    // Arms PinDroppedFloor for this drop; left true, the floor would not be fixed at its final
    // heights.
    mDropPinned = false;
    for (MtULong i = 0; i < kChunks; ++i) {
        const McIdentifier chunk(kFirstChunk + i);
        if (GcMoveableObj* object = GrBossArenaObject(chunk)) {
            SinkTo(*object, kDroppedHeight);
            // Both the boss and the hero stop colliding with the chunks, whereas for the platform
            // pieces below only the boss does.
            if (mMoveInterpreter)
                mMoveInterpreter->AddIgnoreCollisionsWith(chunk);
            hero->mMoveInterpreter->AddIgnoreCollisionsWith(chunk);
        }
    }
    for (const McIdentifier piece : GrFirePlatformPieces()) {
        if (GcMoveableObj* object = GrBossArenaObject(piece)) {
            SinkTo(*object, kDroppedHeight);
            if (mMoveInterpreter)
                mMoveInterpreter->AddIgnoreCollisionsWith(piece);
        }
    }
    if (GcMoveableObj* center = GrBossArenaObject(kCenter))
        SinkTo(*center, kDroppedHeight);
    GcAreaDirector::Hide(kGlyphPad, kNoIdentifier);
    // The hero gets control back in DropState when no intro is due, otherwise at the end of
    // IntroState.
    hero->SetInputState(kNoInput);
    GcStaticSoundsPtrArray::PlayTableSound(1038, false, false);
}

// Puts each part at its exact final height, because DropArrived looks at one piece and says
// nothing about how far the others have come. The flag is set first and keeps PreProcess and
// DropState from doing this twice for one drop.
void GcFireBoss::PinDroppedFloor()
{
    mDropPinned = true;
    for (MtULong i = 0; i < kChunks; ++i) {
        if (GcMoveableObj* chunk = GrBossArenaObject(McIdentifier(kFirstChunk + i))) {
            chunk->SetupMoveable(1.0f, 0.8f, false, false, false, 30.0f);
            PlaceAtHeight(McIdentifier(kFirstChunk + i), kChunkHeight);
        }
    }
    for (const McIdentifier piece : GrFirePlatformPieces())
        PlaceAtHeight(piece, kDroppedHeight);
    PlaceAtHeight(kCenter, kDroppedHeight);
}

bool GcFireBoss::PreProcess(double time, double step)
{
    const bool result = GcCharacter::PreProcess(time, step);
    // Pinned once, whichever of this pass and the drop state first sees the floor arrive.
    if (mState == FE_Drop && !mDropPinned && DropArrived())
        PinDroppedFloor();
    return result;
}

void GcFireBoss::DropState()
{
    if (!DropArrived())
        return;
    if (!mDropPinned)
        PinDroppedFloor();
    // The intro branch leaves mInitState alone: Drop set it and nothing here clears it, so
    // IntroState begins with its set-up pass.
    if (mNeedsIntro) {
        mState = FE_Intro;
    } else {
        if (GcRuk* hero = Hero())
            hero->SetInputState(kNormalInput);
        mState = FE_Delay;
        mInitState = true;
        mStage = 0;
    }
    GcStaticSoundsPtrArray::PlayTableSound(446, false, false);
}

// A set-up pass followed by three timed stages. mMoveTimer is zeroed at each change, so the limits
// 2.0, 3.0 and 3.5 count from the start of their own stage and add up to 8.5. Missing hero or
// camera skips only their own steps, and the stages still advance.
void GcFireBoss::IntroState()
{
    GcRuk* hero = Hero();
    GcZorvCamera* camera = GcGame::sCamera;
    if (mInitState) {
        FaceRuk(true);
        mHealthMeter.InitMeter(int(mLife));
        RequestAnimation(McIdentifier(MrFourCC("dr04")));
        mInitState = false;
        mMoveTimer = 0.0;
        if (hero) {
            hero->mMoveInterpreter->ForceAnim(kIdleSlot);
            if (hero->mMotionSystem)
                hero->mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
        }
        RukFaceBoss();
        GcHudDirector::Show(mBossText1);
        GcHudDirector::Show(mBossText2);
        PlayMusic();
        mStage = 0;
        if (camera)
            camera->SetCameraAIMode(0);
        return;
    }
    if (mStage == 0 && mMoveTimer >= 2.0) {
        RequestAnimation(McIdentifier(MrFourCC("dr06")));
        GcStaticSoundsPtrArray::PlayTableSound(442, false, false);
        mMoveTimer = 0.0;
        mStage = 1;
        if (camera && hero) {
            McPoint3d eye = Head(*hero);
            // The first shot looks over the hero: the eye sits 3 units above his head and is aimed
            // at the boss's head.
            eye.mY += 3.0f;
            camera->Interpolate(eye, Head(*this), 1.0);
        }
    } else if (mStage == 1 && mMoveTimer >= 3.0) {
        if (hero) {
            hero->mMoveInterpreter->mSplitAnimationID = McIdentifier(MrFourCC("t076"));
            hero->mMoveInterpreter->mSplitTime = -1.0;
        }
        mMoveTimer = 0.0;
        mStage = 2;
        if (camera && hero) {
            const McPoint3d heroHead = Head(*hero);
            const McPoint3d bossHead = Head(*this);
            // The second shot looks back at the hero from a point 5 percent of the way to the
            // boss's head; with the heads 20 units apart, the eye is 1 unit from his.
            const McPoint3d eye(0.95f * heroHead.mX + 0.05f * bossHead.mX,
                                0.95f * heroHead.mY + 0.05f * bossHead.mY,
                                0.95f * heroHead.mZ + 0.05f * bossHead.mZ);
            camera->Interpolate(eye, heroHead, 1.0);
        }
    } else if (mStage == 2 && mMoveTimer >= 3.5) {
        if (hero)
            hero->SetInputState(kNormalInput);
        if (camera)
            camera->SetCameraAIMode(11);
        GcHudDirector::Hide(mBossText1);
        GcHudDirector::Hide(mBossText2);
        mNeedsIntro = false;
        mInitState = true;
        mStage = 0;
        // Depends on the numeric order of GeFireState: adding or moving states there changes where
        // the intro leads.
        mState = GeFireState(mState + 2);
        if (camera)
            camera->mFollowDistance = 15.0f;
        McPoint3d at;
        if (GrBossArenaPosition(kCenter, at)) {
            // The pinned center lies at -27, so the ammo appears at -22. Sprite, pickup and Show
            // share the identifier kAmmo and must keep doing so to stay one item.
            at.mY += 5.0f;
            const McAutoRefPtr<GcAnimSprite> ammo = new GcAnimSprite(
                "am00", 1.0f, 1.0f, 13, 1, at.mX, at.mY, at.mZ, kAmmoPath6, true, false, 0.0f, true);
            GcNoLightDirector::AddAnimSprite(*ammo, kAmmo, McIdentifier(MrFourCC("boss")));
            GcCollisionPhysicsGroup::AddPickUp(at, kAmmo, true);
            GcNoLightDirector::Show(kAmmo, kNoIdentifier);
        }
    }
}

void GcFireBoss::DeadState()
{
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr15")));
        GcStaticSoundsPtrArray::PlayTableSound(442, false, false);
        mMdFade = false;
        // The factor is 1 / 3.3, so the fade uses up the whole of mTrans in the same 3.3 that the
        // timer test below waits for: from 1.0 the speed is about -0.303.
        mFadeSpeed = -mTrans * 0.3030303f;
        mMoveTimer = 0.0;
        mInitState = false;
        mStage = 0;
        return;
    }
    // Hiding ends the boss's processing; the stage keeps a boss that is not registered from
    // closing the fight twice.
    if (mStage != 0 || !(mMoveTimer > double(3.3f)))
        return;
    mStage = 1;
    LeaveForTheElder();
}

void GcFireBoss::InitConversation()
{
    BaseInitConversation();
    // This height is 3.4 above kDroppedHeight. The elder is placed before the conversation is
    // forced.
    PlaceElder(McPoint3d(2.0f, -23.6f, -4.0f));
    if (GcGame::sCamera)
        GcGame::sCamera->mFollowDistance = 5.0f;
    ForceElderConversation();
}
