/*
 * Runs a creature hive from spawning to destruction. Process drives it each frame: it spawns a
 * creature once the timer has run, blinks the model after a hit and turns to Die when life is used
 * up. Projectile events reach HandleEvent and from there Hurt, which lowers life and toggles the
 * alert. The creatures are held by identifier in mDroneIDs and looked up in the model director
 * when needed, so one that has gone is simply skipped. A dead hive waits for its last creature
 * before it sends the script the final event.
 */
#include "Character/Bosses/GfHive.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Audio/Gf3DSound.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/GfScriptEvents.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

MR_DEFINE_TYPE_INFO(GcHive, GcMoveableObj)

GcHive* GcHive::Exactly(MxReferenceCountable* object)
{
    // The null test has to come first, since typeid on a dereferenced null pointer throws.
    return object && typeid(*object) == typeid(GcHive) ? static_cast<GcHive*>(object) : nullptr;
}

namespace {

// Wherever the hive is linked, its script class is.
const bool theScriptClassLinked = (GrLinkHiveScript(), true);

constexpr GeScriptEvents kHiveDestroyed{51};
constexpr MtULong kHiveSoundPriority = 0xFFFF;
constexpr MtUInt8 kAmbientSound = 1;
constexpr MtUInt8 kPositionedSound = 3;

// The last character of the current level's identifier: levels 1 and 2 give 15, 3 and 4 give
// 30, 5 and 6 give 45; any other level keeps the table's life.
MtInt16 LevelLife(MtInt16 life)
{
    const McFixedStringTemplate<5> level = MrAsString(GcAreaDirector::sLevelID);
    const char last = level.length() ? level.c_str()[level.length() - 1] : '\0';
    if (last < '1' || last > '6')
        return life;
    // Integer division pairs the levels: '4' gives 3 / 2 = 1, then 15 * 2 = 30.
    return MtInt16(15 * ((last - '1') / 2 + 1));
}

McAutoRefPtr<Gc3DSound> MakeSound(const char* path, MtUInt8 variety)
{
    McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
    sound->InitThisSound(_McBaseString(path), variety, kHiveSoundPriority, true, true);
    return sound;
}

// Takes the reference itself so that the owner's pointer ends up null; a second call, such as the
// destructor's, then does nothing.
void DropSound(McAutoRefPtr<Gc3DSound>& sound)
{
    if (!sound)
        return;
    if (sound->IsPlaying())
        sound->Stop();
    sound->CleanupBeforeKill();
    sound = nullptr;
}

bool InCutScene()
{
    return GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
}

// The tenths digit of a time.
int Tenths(float seconds)
{
    // For example, 0.37 gives 3.
    return int((seconds - std::floor(seconds)) * 10.0f);
}

// The heading in degrees of the direction (dx, dz), from +z toward +x; 0 for no direction.
float Heading(float dx, float dz)
{
    constexpr float kPi = 3.14159265f;
    float a = 0.0f;
    if (dz > 0.0f)
        a = std::atan(dx / dz);
    else if (dz < 0.0f)
        a = dx < 0.0f ? std::atan(dx / dz) - kPi : std::atan(dx / dz) + kPi;
    else if (dx != 0.0f)
        a = dx > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    return a * 57.29578f;
}

} // namespace

GcHive::GcHive() = default;

// mMaxLife copies mLife after the level has adjusted it, which relies on mLife being declared
// first. Reset later restores that adjusted value.
GcHive::GcHive(const char* name, const char* dir, McIdentifier objID, McIdentifier creatureID,
               const McPoint3d& spawnPoint, MtInt16 life, MtUInt8)
    : GcMoveableObj(name, objID, kNoIdentifier, dir), mLife(LevelLife(life)), mMaxLife(mLife),
      mCreatureTarget(spawnPoint), mCreatureID(creatureID)
{
    mID = objID;
    mSound = MakeSound("Root/Data/Sounds/HiveSounds.wav", kPositionedSound);
    mSound->SetPosition(mCreatureTarget);
    mSound->Play(true, false);
    Init();
}

GcHive::GcHive(const char* name, McIdentifier objID, McIdentifier creatureID, const McPoint3d& spawnPoint,
               MtUInt8)
    : GcMoveableObj(name, objID), mLife(-1), mMaxLife(-1), mCreatureTarget(spawnPoint),
      mCreatureID(creatureID)
{
    mID = objID;
    Init();
}

// The event registration made in Init is not withdrawn here; CleanUp does that and has to run
// earlier.
GcHive::~GcHive()
{
    for (MtUInt8 slot = 0; slot < mNumCreatures; ++slot)
        GcModelDirector::Remove(mDroneIDs[slot]);
    mDroneIDs.clear();
    DropSound(mSound);
}

void GcHive::Init()
{
    mDroneIDs.resize(mMaxCreatures, kNoIdentifier);
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, mObjID);
}

void GcHive::CleanUp()
{
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, mObjID);
}

// The event's content is not read; each one counts as a hit of 5, so a hive with life 15 falls to
// three hits that land outside the flash.
bool GcHive::HandleEvent(GcEvent*)
{
    Hurt(kHitDamage);
    return true;
}

// Returns a separate list, so callers may remove creatures from the director while they walk it.
std::vector<GcCharacter*> GcHive::LiveCreatures() const
{
    std::vector<GcCharacter*> creatures;
    for (MtUInt8 slot = 0; slot < mNumCreatures; ++slot)
        if (auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mDroneIDs[slot])))
            creatures.push_back(creature);
    return creatures;
}

// Stage 0 is sent by Die, stage 1 by Process once no creature of the dead hive is left.
void GcHive::TellScript(MtLong stage) const
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kHiveDestroyed), CreateVariant(mID.mIdentifier),
                          CreateVariant(stage));
}

void GcHive::SetEmissive(bool blue)
{
    if (mpModel)
        mpModel->SetEmissive(blue ? McFastColor(0.0f, 0.0f, 1.0f, 1.0f)
                                  : McFastColor(0.0f, 0.0f, 0.0f, 1.0f));
}

bool GcHive::Process(double time, double step)
{
    if (mState == kHiveDead) {
        if (mNeedToTellScripts && LiveCreatures().empty()) {
            mNeedToTellScripts = false;
            TellScript(1);
        }
        return true;
    }
    // A life of -1 marks the spawner and is exempt from death.
    if (mLife <= 0 && mLife != -1) {
        Die();
        return true;
    }
    if (mFlashing) {
        const float old = mFlashTime;
        mFlashTime = float(double(old) + step);
        if (mFlashTime < mFlashMax) {
            const int now = Tenths(mFlashTime);
            // The colour changes only when the tenths digit does: blue from 0.1, off from 0.2,
            // blue from 0.3, and the flash ends at 0.4.
            if (Tenths(old) != now)
                SetEmissive(now % 2 == 1);
        } else {
            mFlashing = false;
            SetEmissive(false);
        }
    }
    if (step < 0.5 && !InCutScene())
        mSpawnTimer += step;
    // One creature at a time, whatever the table or the script asked for.
    mMaxCreatures = 1;
    // The count goes down only in Reset, so a filled slot is not spawned into again;
    // RecycleCreature sends its creature back out instead.
    if (mNumCreatures < mMaxCreatures && mSpawnTimer > mSpawnRate) {
        // Reset before the attempt, so a failed spawn waits a full period before the next try.
        mSpawnTimer = 0.0;
        SpawnCreature();
    }
    if (mState == kHiveAttacking) {
        GiveOrders(false);
        mAlertTime += step;
        // The hive is attacking here, so this toggle calms it.
        if (mAlertTime > kAlertTime)
            AlertCreatures();
    } else {
        GiveOrders(true);
    }
    return GcMoveableObj::Process(time, step);
}

int GcHive::Render()
{
    if (mState == kHiveDead || InCutScene())
        return -1;
    return GcMoveableObj::Render();
}

void GcHive::SpawnCreature()
{
    // mMissingKind starts as kNoIdentifier, so a hive with no kind set also stops here.
    if (mCreatureID == mMissingKind)
        return;
    const McFixedStringTemplate<5> kind = MrAsString(mCreatureID);
    McIdentifier id = kNoIdentifier;
    try {
        if (!GcModelDirector::AddCharacter(kind.c_str(), mCreatureID, kNoIdentifier, kAIInput, id, nullptr))
            return;
    } catch (const McCatchMessage& failure) {
        mMissingKind = mCreatureID;
        __MrDebugMessageRelease("Hive %s spawns nothing: creature kind %s not built: error '%s'",
                                MrAsString(mID).c_str(), kind.c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
        return;
    }
    auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
    if (!creature)
        return;
    // Placed and scaled before it is shown, so that it first appears at the spawn point.
    InitCreature(*creature);
    if (creature->mAIController)
        creature->mAIController->mHive = this;
    GcModelDirector::Show(id, kNoIdentifier);
    // SetMaxCreatures may have shrunk the list to the recorded count, leaving no room for one
    // more.
    if (mDroneIDs.size() <= mNumCreatures)
        mDroneIDs.resize(mNumCreatures + 1u, kNoIdentifier);
    mDroneIDs[mNumCreatures++] = id;
}

void GcHive::RecycleCreature(McIdentifier id)
{
    if (auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)))
        InitCreature(*creature);
}

// Serves both a new creature and one sent out again, so each return to play draws a fresh scale
// and attack type.
void GcHive::InitCreature(GcCharacter& creature)
{
    creature.SetPosition(mCreatureTarget);
    // The remainder is taken before abs, giving 0 to 10 and a scale of 1.0 to 2.0, and it keeps
    // abs away from the lowest integer, which has no positive counterpart.
    creature.SetScale(float(std::abs(MrRandom(kDefaultChannel) % 11) + 10) * 0.1f);
    const MtUInt16 attack = MtUInt16(std::abs(MrRandom(kDefaultChannel) % 4));
    if (creature.mAIController && !creature.mAIController->mSLKInfo->Flying())
        creature.mAIController->mSLKInfo->SetAttackType(attack);
    float heading = 0.0f;
    // A spawner has negative life, so its creatures keep heading 0.
    if (mLife >= 0 && mMoveInterpreter) {
        const McPoint3d& at = mMoveInterpreter->mPosition;
        heading = Heading(mCreatureTarget.mX - at.mX, mCreatureTarget.mZ - at.mZ);
    }
    creature.SetOrientation(heading);
}

void GcHive::Hurt(MtUInt16 amount)
{
    if (mFlashing || mLife <= 0)
        return;
    AlertCreatures();
    // The floor of 0 matters: life 4 less 5 would be -1, the spawner's mark, and Process would not
    // let the hive die.
    mLife = MtInt16(std::max(0, int(mLife) - int(amount)));
    mFlashing = true;
    mFlashTime = 0.0f;
    mFlashMax = kFlashTime;
}

void GcHive::AlertCreatures()
{
    if (mState == kHiveDead)
        return;
    const bool alert = mState == kHiveNormal;
    mState = alert ? kHiveAttacking : kHiveNormal;
    for (GcCharacter* creature : LiveCreatures()) {
        GcCharacterAIController* ai = creature->mAIController;
        if (!ai)
            continue;
        if (alert) {
            ai->mFlags |= GcCharacterAIController::kAlerted;
            mAlertTime = 0.0;
        } else {
            ai->mFlags &= MtUInt16(~GcCharacterAIController::kAlerted);
        }
    }
}

void GcHive::Die()
{
    if (mState == kHiveDead)
        return;
    // Set before anything else, so a repeated call ends at the test above and the clean-up and
    // script event happen once.
    mState = kHiveDead;
    GcBAGroup::RemoveHive(this);
    GcCandidateTargetsArray::RemoveTarget(mID);
    GcCollisionPhysicsGroup::RemoveCollisionPhysics(mID);
    // A hive that had no sound dies silently.
    if (mSound) {
        DropSound(mSound);
        mSound = MakeSound("Root/Data/Sounds/HiveDie.wav", kAmbientSound);
        mSound->Play(false, false);
    }
    for (GcCharacter* creature : LiveCreatures()) {
        GcCharacterAIController* ai = creature->mAIController;
        if (!ai)
            continue;
        // Cuts the creature loose from the dead hive. Its identifier stays in mDroneIDs, which
        // lets Process notice when the last one is gone.
        ai->mHive = nullptr;
        if (!ai->mSLKInfo->Flying())
            ai->mSLKInfo->SetAttackType(GcCharacterAIController::kAttack_Kamikaze);
    }
    TellScript(0);
}

void GcHive::Reset()
{
    if (mState == kHiveDead)
        return;
    for (GcCharacter* creature : LiveCreatures()) {
        // A creature in the last phase of dying may still hang in the transparency node, so it is
        // detached there before its removal is requested.
        if (creature->mPainfullySlowDeath >= 1.0f && GcTransDirector::sTransNode &&
            std::find(GcTransDirector::sTransNode->begin(), GcTransDirector::sTransNode->end(), creature) !=
                GcTransDirector::sTransNode->end())
            GrDetachNode(*GcTransDirector::sTransNode, creature);
        GcModelDirector::RemoveWhenSafe(creature->mControllerID);
    }
    // The old identifiers remain in the list but lie beyond the count, where they are ignored
    // until a spawn overwrites them.
    mNumCreatures = 0;
    mState = kHiveNormal;
    mSpawnTimer = 0.0;
    mLife = mMaxLife;
}

void GcHive::SetMaxCreatures(MtUInt8 count)
{
    // Holds only until the next Process of a living hive, which sets the limit back to 1.
    mMaxCreatures = count;
    // Never fewer slots than creatures recorded, so the list keeps room for them.
    mDroneIDs.resize(std::max<size_t>(count, mNumCreatures), kNoIdentifier);
}
