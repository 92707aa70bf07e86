// The collision-physics registry, the merge of the queues and the group's per-frame pass.
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"

#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroupQueue.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <type_traits>

namespace Queue = GcCollisionPhysicsGroupQueue;

// Runs the group's share of each frame and holds the registry of collision physics. A pass tells
// the script, steps the area transition, folds the queued changes into the live lists and then
// ages the switched-off pickups, so a pickup that was waiting in the queue is timed from the pass
// that merges it. The lists and the lock-out flag are static, so one flag decides for all callers
// whether a change is applied or queued.
bool sSpinMask = false;

namespace {

constexpr MtULong kEveryFrameEvent = 44;
constexpr double kPickUpReturnTime = 15.0;

} // namespace

GcCollisionPhysicsGroup::GcCollisionPhysicsGroup()
{
    // The transition is a static member, so making another group replaces the one in use.
    sScreenTrans = new GcScreenTransition;
}

void GcCollisionPhysicsGroup::ScriptEvent(MtULong event, std::initializer_list<MtULong> arguments)
{
    // Without a script machine the event is dropped. The copy below does not check its length
    // against the array of three, so callers may pass three arguments at most.
    if (!GcGame::sVM)
        return;
    McOSIVariant a[3];
    std::transform(arguments.begin(), arguments.end(), a, [](MtULong value) { return CreateVariant(value); });
    GcGame::sVM->Call("OnEvent", CreateVariant(event), a[0], a[1], a[2]);
}

bool GcCollisionPhysicsGroup::PickUpComesBack(McIdentifier id)
{
    // Takes byte i counted from the top: i = 1 shifts right by 16. With the bytes 'a', 'm', '5',
    // '0' the third is '5' and the answer is false; with '4' in its place it is true.
    const auto c = [id](int i) { return char(MtUInt8(id.mIdentifier >> (24 - 8 * i))); };
    if (c(0) == 'e' || c(1) == 't' || (c(2) >= '5' && c(2) <= '9'))
        return false;
    return !(c(0) == 'a' && c(1) == 'r');
}

bool GcCollisionPhysicsGroup::Process(double, double step)
{
    ScriptEvent(kEveryFrameEvent);
    ProcessTransition(step);
    CheckForNewAdditions();
    for (_GcPickUpPair& pickUp : sPickUpObjects) {
        if (pickUp.mOn || !PickUpComesBack(pickUp.mID))
            continue;
        // The timer is not reset on return, because switching off zeroes it. With a step of 0.5
        // the pickup is back on the thirtieth pass.
        pickUp.mOffTime += step;
        if (pickUp.mOffTime >= kPickUpReturnTime) {
            pickUp.mOn = true;
            GcNoLightDirector::Show(pickUp.mID, kNoIdentifier);
        }
    }
    return true;
}

void GcCollisionPhysicsGroup::AddCollisionPhysics(GcCollisionPhysics* physics, McIdentifier id)
{
    Queue::Add(sCollisionObjects, sLockedOutCollisionObjects, _GcCollisionPhysicsPair{id, physics, false});
}

void GcCollisionPhysicsGroup::RemoveCollisionPhysics(McIdentifier id)
{
    // A removal during the lock-out first takes back a queued addition of the identifier, so
    // an object shown and hidden within one pass is not registered after it.
    if (sLockOut) {
        // Searching backwards finds the latest addition. If a removal was queued before it, only
        // the addition is taken back and the removal still applies.
        const auto queued =
            std::find_if(sLockedOutCollisionObjects.rbegin(), sLockedOutCollisionObjects.rend(),
                         [id](const _GcCollisionPhysicsPair& pair) { return pair.mAdd && pair.mID == id; });
        if (queued != sLockedOutCollisionObjects.rend()) {
            // The base of a reverse iterator lies one element further on, hence the step before
            // converting.
            sLockedOutCollisionObjects.erase(std::next(queued).base());
            return;
        }
    }
    Queue::Remove(sCollisionObjects, sLockedOutCollisionObjects,
                  [id](const _GcCollisionPhysicsPair& pair) { return pair.mID == id; });
}

GcCollisionPhysics* GcCollisionPhysicsGroup::GetCollisionPhysics(McIdentifier id)
{
    // An object whose removal is still queued is found too.
    const _GcCollisionPhysicsPair* pair = Queue::Find(sCollisionObjects, id);
    return pair ? pair->mPhysics : nullptr;
}

void GcCollisionPhysicsGroup::CheckForNewAdditions()
{
    Queue::Merge(sCollisionObjects, sLockedOutCollisionObjects,
                 [](const _GcCollisionPhysicsPair& pair) { RemoveCollisionPhysics(pair.mID); });
    Queue::Merge(sPickUpObjects, sLockedOutPickUpObjects,
                 [](const _GcPickUpPair& pickUp) { RemovePickUp(pickUp.mID); });
    // Removal goes by pointer here, because several projectiles may share an identifier.
    Queue::Merge(sPointProjectiles, sLockedOutPointProjectiles, [](const _GtPointProjectile& projectile) {
        RemovePointProjectile(static_cast<const GcProjectile*>(projectile.mProjectile));
    });
    Queue::Merge(sTriggerBoxes, sLockedOutTriggerBoxes,
                 [](const _GcTriggerBox& box) { RemoveTriggerBox(box.mID); });
    Queue::Merge(sTriggerPlanes, sLockedOutTriggerPlanes,
                 [](const _GcTriggerPlaneStruct& plane) { RemoveTriggerPlane(plane.mID); });
}

void GcCollisionPhysicsGroup::ResetNodes()
{
    // An entry may hold the last reference to what it registers, whose clean-up removes it from
    // the list: each list is empty before its entries go.
    const auto empty = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
    // Both lists go before the hero is registered again, or its new entry would be lost with them.
    for (auto* list : {&sCollisionObjects, &sLockedOutCollisionObjects})
        empty(*list);
    // The hero outlives the area: the next area's creatures must still meet it.
    if (GcRuk* hero = GcGame::sRuk; hero && hero->mCollisionPhysics)
        AddCollisionPhysics(hero->mCollisionPhysics, hero->mControllerID);
    for (auto* list : {&sPickUpObjects, &sLockedOutPickUpObjects})
        empty(*list);
    for (auto* list : {&sPointProjectiles, &sLockedOutPointProjectiles})
        empty(*list);
    for (auto* list : {&sTriggerBoxes, &sLockedOutTriggerBoxes})
        empty(*list);
    for (auto* list : {&sTriggerPlanes, &sLockedOutTriggerPlanes})
        empty(*list);
    // Start positions are plain records without references, so clearing in place is enough.
    sStartPositions.clear();
}
