#include "tools/sample/MfSampleHero.h"

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "tools/collision/MfSpheresWriter.h"
#include "tools/formats/MfAnimationEventTableWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/sample/MfSampleCharacter.h"

#include <string>

namespace {

constexpr MtULong kHeroKind = 0x66656E75;  // "fenu"
constexpr MtULong kIdle = 0x69646C65;      // "idle"
constexpr MtULong kWalk = 0x77616C6B;      // "walk"
constexpr MtULong kJump = 0x6A756D70;      // "jump"
constexpr MtULong kFall = 0x66616C6C;      // "fall"
constexpr MtULong kLand = 0x6C616E64;      // "land"
constexpr MtULong kHang = 0x68616E67;      // "hang"
constexpr MtULong kLetGo = 0x6C303230;     // "l020"
constexpr MtULong kShoot = 0x73686F74;     // "shot"
constexpr MtULong kStamp = 0x6F303139;     // "o019"
constexpr MtULong kCont1 = 0x636E7431;     // "cnt1", the hero's events
constexpr MtULong kLeftStep = 0x456C7374;  // "Elst"
constexpr MtULong kRightStep = 0x45727374; // "Erst"
constexpr MtULong kStampDown = 0x45737470; // "Estp"
// The feet's numbers in the game's table of biped bones.
constexpr MtULong kRightFootBone = 10;
constexpr MtULong kLeftFootBone = 11;

// The key flags the key mapper raises for the default bindings.
constexpr MtULong kKeyJump = 0x1;
constexpr MtULong kDirectionKeys[] = {0x400, 0x800, 0x1000, 0x2000};
// The attack key with ammunition left: the hero shoots.
constexpr MtULong kKeyShoot = 0x80;
// The space bar outside a talk.
constexpr MtULong kKeyUse = 0x4;
// The move aims the right arm at the reticle and fires the elemental shot.
constexpr MtUInt16 kAimAndShoot = 0x0008;
// Walking and jumping follow the keys, turned by the hero's heading.
constexpr MtUInt16 kSteerByHeading = 0x0002;
constexpr float kWalkSpeed = 10.0f;
constexpr float kJumpSpeed = 12.0f;

// A split taken at once, or with repeat at the end of the move.
MtMoveListSplit Now(MtULong keys, MtULong to)
{
    return {keys, to, 0.0f, 0.0f, -1.0f, 0};
}
MtMoveListSplit AtEnd(MtULong keys, MtULong to)
{
    return {keys, to, 0.0f, 0.0f, 0.0f, 0};
}

std::vector<MtUInt8> MoveList()
{
    MtMoveListEntry idle;
    idle.mAnimID = kIdle;
    idle.mLinkedAnimationID = kIdle;
    idle.mForceable = 0;
    idle.mSplits.push_back(Now(kKeyJump, kJump));
    for (MtULong key : kDirectionKeys)
        idle.mSplits.push_back(Now(key, kWalk));
    idle.mSplits.push_back(Now(kKeyShoot, kShoot));
    idle.mSplits.push_back(Now(kKeyUse, kStamp));

    MtMoveListEntry walk;
    walk.mAnimID = kWalk;
    walk.mLinkedAnimationID = kIdle;
    walk.mForceable = 16;
    walk.mAnimFlags = kSteerByHeading;
    walk.mHorzVelocity = kWalkSpeed;
    walk.mSplits.push_back(Now(kKeyJump, kJump));
    // The attack key stops the walk and shoots, as it does standing.
    walk.mSplits.push_back(Now(kKeyShoot, kShoot));
    for (MtULong key : kDirectionKeys)
        walk.mSplits.push_back(AtEnd(key, kWalk));

    MtMoveListEntry jump;
    jump.mAnimID = kJump;
    jump.mLinkedAnimationID = kFall;
    jump.mAnimFlags = kSteerByHeading;
    jump.mHorzVelocity = kWalkSpeed;
    jump.mVertVelocity = kJumpSpeed;

    MtMoveListEntry fall;
    fall.mAnimID = kFall;
    fall.mLinkedAnimationID = kFall;
    fall.mForceable = 2;

    MtMoveListEntry land;
    land.mAnimID = kLand;
    land.mLinkedAnimationID = kIdle;
    land.mForceable = 9;
    // Hanging on a vine, forced when the hand catches one. Letting go drops into "l020", which
    // carries the hero on along the keys, out of the vine's reach, and lands.
    MtMoveListEntry hang;
    hang.mAnimID = kHang;
    hang.mLinkedAnimationID = kHang;
    hang.mForceable = 51;

    MtMoveListEntry letGo;
    letGo.mAnimID = kLetGo;
    letGo.mLinkedAnimationID = kLand;
    letGo.mAnimFlags = kSteerByHeading;
    letGo.mHorzVelocity = kWalkSpeed;
    // Standing, the attack key shoots for as long as it is held.
    MtMoveListEntry shoot;
    shoot.mAnimID = kShoot;
    shoot.mLinkedAnimationID = kIdle;
    shoot.mAnimFlags = kAimAndShoot;
    shoot.mSplits.push_back(AtEnd(kKeyShoot, kShoot));
    // Standing, the space bar stamps the ground; a mud boss roaming underground at half its life
    // hears the stamp and rises.
    MtMoveListEntry stamp;
    stamp.mAnimID = kStamp;
    stamp.mLinkedAnimationID = kIdle;
    return MrMoveListImage(kHeroKind, {idle, walk, jump, fall, land, hang, letGo, shoot, stamp}, {});
}

// A footstep a quarter and three quarters into the half-second walk, each naming its foot: the
// ground under it takes the print or raises the dust. The stamp's right foot comes down 0.8
// seconds into its move, late enough for the mud boss to take it for the stamp that forces it up.
std::vector<MtUInt8> AnimationEvents()
{
    MtAnimationEventRow left;
    left.mEventObject = kCont1;
    left.mAnimationID = kWalk;
    left.mAnimationEventType = kLeftStep;
    left.mEventTime = 0.125;
    left.mVars[0] = kLeftFootBone;
    MtAnimationEventRow right = left;
    right.mAnimationEventType = kRightStep;
    right.mEventTime = 0.375;
    right.mVars[0] = kRightFootBone;
    MtAnimationEventRow stamp = right;
    stamp.mAnimationID = kStamp;
    stamp.mAnimationEventType = kStampDown;
    stamp.mEventTime = 0.8;
    return MrAnimationEventTableImage({left, right, stamp});
}

} // namespace

std::vector<MtUInt8> MrSampleHeroArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("fenu.x", MrSampleBodyModel("Fenu", "fenuskin.tga", MrSampleHeroFigure(), true));
    archive.Add("fenu.bhd", MrSampleBodyHierarchy(true));
    // The shadow model, on the body's bones.
    archive.Add("shdw.x", MrSampleBodyModel("FenuShadow", "fenuskin.tga", MrSampleHeroShadowFigure(), true));
    archive.Add("shdw.bhd", MrSampleBodyHierarchy(true));
    archive.Add("fenuskin.tga", MrSampleHeroSkin(), true);
    archive.Add("movelist.slb", MoveList());
    archive.Add("animevents.slb", AnimationEvents());
    // Times are in ticks of the animation format: a slow sway standing, a quick one walking, a
    // deep bow for the jump, a short one for the landing, a gentle one hanging, a quick one
    // letting go and a slow, deep one for the stamp.
    const struct {
        const char* name;
        MtUInt16 length;
        float degrees;
    } animations[] = {{"idle", 120, 5.0f}, {"walk", 30, 18.0f}, {"jump", 40, 30.0f},
                      {"fall", 60, 10.0f}, {"land", 20, 25.0f}, {"hang", 90, 8.0f},
                      {"l020", 30, 20.0f}, {"shot", 6, 6.0f},   {"o019", 60, 28.0f}};
    for (const auto& animation : animations) {
        const std::string name = animation.name;
        archive.Add(name + ".bkd", name == "hang"
                                       ? MrSampleHangAnimation(animation.length, animation.degrees)
                                       : MrSampleSwayAnimation(animation.length, animation.degrees));
        archive.Add(name + ".bhd", MrSampleBodyHierarchy(true));
    }
    archive.Add("cylinder.slb", MrCylinderImage({-0.5f, 0.0f, -0.5f}, {0.5f, 3.0f, 0.5f}));
    // Where a blow can strike the hero: its legs, its body and its head.
    const auto bone = [](const char* name) {
        return McIdentifier(MrHashString(McFixedStringTemplate<32>(name)));
    };
    archive.Add("spheres.cdx", MrWriteSpheres({{0.6f, bone("root"), {0, 0, 0.6f}},
                                               {0.6f, bone("Dummy01"), {0, 0, 0.5f}},
                                               {0.5f, bone("Dummy02"), {0, 0, 0.5f}}}));
    return archive.Bytes();
}
