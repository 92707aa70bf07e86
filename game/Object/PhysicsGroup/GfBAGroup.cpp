/*
 * Steps the registered objects, hives and creatures, with the hero last, through shared phases:
 * one phase is finished for all of them before the next begins. While Process holds sLock, Add and
 * Remove write to the queue of their kind instead of the registry; once the lock is down,
 * CheckForNew replays the queues and carries out a requested area switch. All state is static, so
 * members can register before a group object exists.
 */
#include "Object/PhysicsGroup/GfBAGroup.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTimer.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>

void (*GcBAGroup::sAreaSwitcher)(McIdentifier, McIdentifier, McIdentifier) = &GcAreaDirector::SwitchAreas;

namespace {

// The hero's first step on the wall clock, before there is a previous stamp.
constexpr double kFirstRealStep = 0.033333333333;

// The registry, made empty when there is none yet.
template <class T> T* Made(std::unique_ptr<T>& registry)
{
    if (!registry)
        registry = std::make_unique<T>();
    return registry.get();
}

} // namespace

// What was shown before the group existed (the script's set-up may load an area before the
// game makes its groups) is kept, and run from the first pass.
GcBAGroup::GcBAGroup()
{
    Made(sObjects);
    Made(sHives);
    Made(sCreatures);
    Made(sLockedOutObjects);
    Made(sLockedOutCreatures);
    Made(sLockedOutHives);
}

// No member is destroyed here; only the hero's count is released, after the plain pointer that
// relies on it. Later removals find no registry and do nothing, while an add makes a new one.
GcBAGroup::~GcBAGroup()
{
    sCharacter = nullptr;
    sCharacterRef = nullptr;
    sObjects.reset();
    sHives.reset();
    sCreatures.reset();
    sLockedOutObjects.reset();
    sLockedOutCreatures.reset();
    sLockedOutHives.reset();
}

bool GcBAGroup::Process(double time, double step)
{
    // This comes before the camera test, so the hero's clock is also kept up in passes that a
    // cut-scene or conversation ends early.
    if (sUseReal) {
        const double now = MrGetSeconds(true);
        double heroStep = sLastTime == 0.0 ? kFirstRealStep : now - sLastTime;
        // The hero's real time stands while the game does, and goes on from there after; a frame
        // that took seconds (a stall, a load) moves the hero by the frame's step, as the game.
        if (GcGame::GameStands()) {
            // The hero is given now - sStoodTime, so growing both by the same amount freezes the
            // clock: from 100.0 to 100.5 the stood time gains 0.5. A last time of 0.0 means no
            // earlier stamp, hence no gap to add.
            sStoodTime += sLastTime == 0.0 ? 0.0 : heroStep;
            heroStep = 0.0;
        } else if (heroStep > McProcessManager::kMaxGap) {
            // Only the excess counts as stood time: a 5 s gap over the limit with a step of 0.03
            // adds 4.97, so the clock moves on by 0.03, in agreement with heroStep.
            sStoodTime += heroStep - step;
            heroStep = step;
        }
        sLastTime = now;
        if (sCharacter)
            sCharacter->SetGroupClock(now - sStoodTime, heroStep);
    }
    // Leaving here skips CheckForNew too, so a requested area switch stays pending through this
    // pass.
    if (const GcZorvCamera* camera = GcGame::sCamera) {
        const MtUInt8 mode = camera->GetCameraAIMode();
        if (mode == GcZorvCamera::kScriptMode || mode == GcZorvCamera::kConversationMode)
            return true;
    }
    if (!sObjects)
        return true;

    // From here adds and removals are queued; a push_back or erase on the vectors walked below
    // would invalidate the loops' iterators.
    sLock = true;
    const bool creaturesPaused = McProcessManager::sCreaturePause;
    const Registry none;
    // The registries of this pass; creatures count only while they are not paused.
    const Registry& hives = *sHives;
    const Registry& objects = *sObjects;
    const Registry& creatures = creaturesPaused ? none : *sCreatures;

    // The creature pause stops hives in this phase only; the later loops still visit them.
    if (!creaturesPaused)
        for (GcBAGroupMember* hive : hives)
            hive->PreProcessInGroup(time, step);
    for (GcBAGroupMember* object : objects)
        object->PreProcessInGroup(time, step);
    for (GcBAGroupMember* creature : creatures)
        creature->PreProcessInGroup(time, step);
    if (sCharacter) {
        GcOctreeDirector::sIgnoreModel = nullptr;
        sCharacter->PreProcessInGroup(time, step);
    }

    // Placements are cleared only after all the checks. TransformSystem skips a system that is
    // already placed, so clearing inside the check loop would let a system be placed anew halfway
    // through the phase.
    GcCollisionPhysicsGroup::sLockOut = true;
    for (const Registry* kind : {&hives, &objects, &creatures})
        for (GcBAGroupMember* member : *kind)
            member->CheckCollisionsInGroup(step);
    if (sCharacter)
        sCharacter->CheckCollisionsInGroup(step);
    for (const Registry* kind : {&hives, &objects, &creatures})
        for (GcBAGroupMember* member : *kind)
            member->ClearTransformedInGroup(false);
    if (sCharacter)
        sCharacter->ClearTransformedInGroup(false);
    GcCollisionPhysicsGroup::sLockOut = false;

    for (const Registry* kind : {&hives, &objects, &creatures})
        for (GcBAGroupMember* member : *kind)
            member->AnimateInGroup(time, step);
    if (sCharacter)
        sCharacter->AnimateInGroup(time, step);

    // Hives take no part in the secondary checks.
    GcCollisionPhysicsGroup::sLockOut = true;
    for (const Registry* kind : {&objects, &creatures})
        for (GcBAGroupMember* member : *kind)
            member->CheckSecondaryCollisionsInGroup(step);
    if (sCharacter)
        sCharacter->CheckSecondaryCollisionsInGroup(step);
    for (const Registry* kind : {&objects, &creatures})
        for (GcBAGroupMember* member : *kind)
            member->ClearTransformedInGroup(true);
    if (sCharacter)
        sCharacter->ClearTransformedInGroup(true);
    GcCollisionPhysicsGroup::sLockOut = false;

    // The lock must be down first: Remove, called from Apply, would otherwise queue each removal
    // again instead of carrying it out.
    sLock = false;
    CheckForNew();
    return true;
}

void GcBAGroup::Add(Registry* registry, Queue* queue, GcBAGroupMember* member)
{
    if (!registry || !queue)
        return;
    if (sLock) {
        queue->push_back({true, member});
        return;
    }
    registry->push_back(member);
}

void GcBAGroup::Remove(Registry* registry, Queue* queue, GcBAGroupMember* member)
{
    if (!registry || !queue)
        return;
    if (sLock) {
        queue->push_back({false, member});
        return;
    }
    // Matching goes by key, not by address, and asks the member itself for it, so a member whose
    // removal is queued must stay alive until the queue is applied. A key that is not found
    // changes nothing.
    const McIdentifier key = member->GroupKey();
    const auto found = std::find_if(registry->begin(), registry->end(),
                                    [key](const GcBAGroupMember* entry) { return entry->GroupKey() == key; });
    if (found != registry->end())
        registry->erase(found);
}

void GcBAGroup::AddObject(GcBAGroupMember* object)
{
    Add(Made(sObjects), Made(sLockedOutObjects), object);
}

void GcBAGroup::AddCreature(GcBAGroupMember* creature)
{
    Add(Made(sCreatures), Made(sLockedOutCreatures), creature);
}

void GcBAGroup::AddHive(GcBAGroupMember* hive)
{
    Add(Made(sHives), Made(sLockedOutHives), hive);
}

void GcBAGroup::RemoveObject(GcBAGroupMember* object)
{
    Remove(sObjects.get(), sLockedOutObjects.get(), object);
}

void GcBAGroup::RemoveCreature(GcBAGroupMember* creature)
{
    Remove(sCreatures.get(), sLockedOutCreatures.get(), creature);
}

void GcBAGroup::RemoveHive(GcBAGroupMember* hive)
{
    Remove(sHives.get(), sLockedOutHives.get(), hive);
}

void GcBAGroup::SetCharacter(GcBAGroupMember* hero, MxReferenceCountable* counted)
{
    if (hero == sCharacter)
        return;
    // Both pointers are one object seen through two bases: counted keeps it alive, hero receives
    // the phase calls.
    sCharacterRef = counted;
    sCharacter = hero;
}

// Acts at once even under sLock, so it must not be called from a member during a pass, whose loops
// walk these vectors. Queued changes are dropped as well.
void GcBAGroup::ResetNodes()
{
    for (Registry* registry : {sObjects.get(), sHives.get(), sCreatures.get()})
        if (registry)
            registry->clear();
    for (Queue* queue : {sLockedOutObjects.get(), sLockedOutCreatures.get(), sLockedOutHives.get()})
        if (queue)
            queue->clear();
}

void GcBAGroup::ClearObjectsAndHives()
{
    Clear(sObjects.get(), sLockedOutObjects.get());
    Clear(sHives.get(), sLockedOutHives.get());
}

void GcBAGroup::ClearCreatures()
{
    Clear(sCreatures.get(), sLockedOutCreatures.get());
}

// During a pass only the current entries are marked for removal, behind earlier requests: with A
// and B registered and C already queued, the queue reads add C, remove A, remove B, which leaves
// C.
void GcBAGroup::Clear(Registry* registry, Queue* queue)
{
    if (!registry)
        return;
    if (!sLock) {
        registry->clear();
        return;
    }
    // A pass is under way: the removals wait for its end.
    for (GcBAGroupMember* member : Registry(*registry))
        Remove(registry, queue, member);
}

void GcBAGroup::Apply(Registry* registry, Queue* queue)
{
    if (!registry || !queue)
        return;
    // Taken out first: a removal below acts at once and must not see its own queue.
    const Queue pending = std::move(*queue);
    queue->clear();
    // Request order decides the result: add then remove of a new member leaves it out, while
    // remove then add of a registered one moves it to the end of the visiting order.
    for (const _GcMemberPair& pair : pending) {
        if (pair.mAdd)
            registry->push_back(pair.mMember);
        else
            Remove(registry, queue, pair.mMember);
    }
}

void GcBAGroup::CheckForNew()
{
    Apply(sObjects.get(), sLockedOutObjects.get());
    Apply(sCreatures.get(), sLockedOutCreatures.get());
    Apply(sHives.get(), sLockedOutHives.get());
    if (!sSwitchAreas)
        return;
    // The registries are already up to date when the switcher runs.
    sAreaSwitcher(sWhichArea, sWhichStart, sWhichLook);
    sSwitchAreas = false;
    sWhichArea = sWhichStart = sWhichLook = kNoIdentifier;
}

void GcBAGroup::SetSwitchAreas(McIdentifier area, McIdentifier start, McIdentifier look)
{
    sSwitchAreas = true;
    sWhichArea = area;
    sWhichStart = start;
    sWhichLook = look;
}

void GcBAGroup::UseRealTimeForRuk(bool on)
{
    // Only the change from off to on restarts the clock; a repeated call with true leaves the
    // running stamps alone.
    if (on && !sUseReal) {
        sLastTime = 0.0;
        sStoodTime = 0.0;
    }
    sUseReal = on;
    if (!on && sCharacter)
        sCharacter->SetGroupClock(0.0, 0.0);
}

namespace {

void ScriptSwitchAreas(McIdentifier area, McIdentifier start, McIdentifier look)
{
    GcBAGroup::SetSwitchAreas(area, start, look);
}

const struct GcBAGroupScriptClass {
    GcBAGroupScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&GcBAGroup::SetNearDistance>(system, "GcBAGroup", "SetNearDistance");
        MrOSIRegisterMethod<&ScriptSwitchAreas>(system, "GcBAGroup", "SetSwitchAreas");
        MrOSIRegisterMethod<&GcBAGroup::UseRealTimeForRuk>(system, "GcBAGroup", "UseRealTimeForRuk");
    }
} theBAGroupScriptClass;

} // namespace
