/*
 * Creates the rock boss, prepares it for the fight and sends rays either to its shown target or to
 * its body. The constructor rests the AI and watches the animations whose ends move the fight on.
 * SetUp then places the boss, adds the target and, only if that worked, registers the events,
 * makes the boulders and leaves a step pending. Life and meter are not filled here, so Reset has
 * to follow before the boss can be fought.
 */
#include "Character/Bosses/GfRockBoss.h"

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfBossTarget.h"
#include "Character/Bosses/GfScriptedBoss.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfEventManager.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

constexpr McIdentifier kTarget{MrFourCC("targ")};
constexpr float kArenaFallOutHeight = -73.0f;
// The fight waits for the ends of these animations, so one missing here could leave the boss stuck
// in its state.
constexpr McIdentifier kWatched[] = {MrFourCC("rk04"), MrFourCC("rk08"), MrFourCC("rk09"), MrFourCC("rk10"),
                                     MrFourCC("rk11"), MrFourCC("rk13"), MrFourCC("rk03")};

McIdentifier TargetBone()
{
    return MrHashString(McFixedStringTemplate<15>("Dummy02"));
}

} // namespace

GcRockBoss* GcRockBoss::CreateRockBoss(const char* name, McIdentifier controllerID)
{
    return GrCreateScriptedBoss<GcRockBoss>("GcRockBoss", name, controllerID);
}

GcRockBoss::GcRockBoss(const char* name, McIdentifier characterID, McIdentifier controllerID)
    : GcCharacter(name, characterID, characterID, kAIInput, controllerID, nullptr)
{
    GrRestBossAI(*this);
    for (McIdentifier animation : kWatched)
        GcCharacterMoveInterpreter::CheckAnimDone(animation);
    if (GcGame::sRuk && GcGame::sRuk->mMotionSystem)
        GcGame::sRuk->mMotionSystem->mDroppedToHellPos = kArenaFallOutHeight;
}

GcRockBoss::~GcRockBoss()
{
    mHealthMeter.Remove();
}

bool GcRockBoss::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit)
{
    if (mCurMask)
        return mCurMask->CastRay(from, to, hit);
    return GcCharacter::CastRay(from, to, hit);
}

void GcRockBoss::AddTarget(McIdentifier target)
{
    // The mask is made current before it is attached to the bone; with no mask neither happens,
    // and SetUp notices that from the count.
    if (GcMask* mask = GrAddBossTarget(*this, target, TargetBone(), true)) {
        SwitchMask(target);
        GrAttachBossTarget(*this, *mask, TargetBone());
    }
}

void GcRockBoss::SetUp(float x, float y, float z, float yaw)
{
    mMoveInterpreter->ForceAnim(kIdleSlot);
    SetPosition(x, y, z);
    SetOrientation(yaw);
    SetShadowType(MODEL_SHADOW);
    // The evil value is set to 0 only on the first set-up, because the flag raised just below
    // blocks it afterwards.
    if (!mPermanentEvil && mpModel)
        mpModel->SetEvil(0.0f);
    mPermanentEvil = true;
    // AddTarget returns nothing, so a mask count that has not grown is the sign of failure. The
    // boss has been placed by then, but no events or boulders follow.
    const size_t masks = mMasks.size();
    AddTarget(kTarget);
    if (mMasks.size() == masks)
        return;
    // A second set-up replaces the first one's registrations rather than doubling them.
    GcEventManager::RemoveHandler(this);
    GcEventManager::RegisterHandler(this, kAnimationEventType, kAllEventObjects);
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, mControllerID);
    GcEventManager::RegisterHandler(this, kMorphEventType, mControllerID);
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, kCont1);
    // AddTarget left the target shown. Hiding it again keeps rays on the body until the roar shows
    // it.
    SwitchMask(kNoIdentifier);
    GcCandidateTargetsArray::SetTargetFilterFlags(kTarget, 2);
    for (const char* floor : {"flr1", "flr2", "flr3", "flr4", "flr5", "flr6", "flr7", "flr8", "flr9"})
        mMoveInterpreter->AddIgnoreCollisionsWith(
            McMLOSIFoundation::StringToIdentifier(_McBaseString(floor)));
    const McIdentifier boulders[] = {kBoulder1, kBoulder2, kBoulder3};
    // KickBoulder finds a boulder by the identifier given here. Assigning to a slot releases the
    // boulder it held before.
    for (size_t i = 0; i < mBoulders.size(); ++i)
        mBoulders[i] = new GcVectorProjectile(boulders[i], nullptr, nullptr, 45.0f, 1.0f, 100.0, 0.0f, 0,
                                              kMoveableObjProj);
    if (mAIController)
        mAIController->mOverridden = true;
    // The state is RE_Start from construction, so the next Process can run the start step.
    mRockFlags |= kRockStep;
}
