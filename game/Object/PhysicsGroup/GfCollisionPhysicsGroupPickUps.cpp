// The group's pickups, point projectiles and trigger boxes.
#include "Area/GfGame.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroupQueue.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <algorithm>
#include <string_view>

namespace Queue = GcCollisionPhysicsGroupQueue;

namespace {

// Maintains the pickups, point projectiles and trigger boxes and tests a mover against them.
// Additions and removals pass through the queue helpers, while toggles and position lookups touch
// live entries only. The three tests share one path: walk the live list in order, pass over
// entries that are off or ignored by the mover, and describe the first hit in the caller's event
// slot. Boxes also carry state from call to call, which decides whether entering or leaving is
// looked for next.
constexpr float kPickUpRadius = 2.0f;
constexpr char kAmmoPickup[] = "am";
constexpr MtUInt16 kAmmoPerPickUp = 10;

// Only the first two characters count: "am07" matches, "arm1" does not. The view points into the
// converted string, so it is used within this one expression and not stored.
bool IsAmmoPickUp(McIdentifier id)
{
    return std::string_view(McMLOSIFoundation::IdentifierToString(id).c_str()).starts_with(kAmmoPickup);
}

// The event of the slot, made for the mover when the slot is empty.
GcCollisionEvent& Event(std::unique_ptr<GcCollisionEvent>& slot, McIdentifier mover)
{
    // A slot that already holds an event is reused: the mover argument is then ignored, and fields
    // the caller does not set keep their earlier values.
    if (!slot)
        slot = std::make_unique<GcCollisionEvent>(mover);
    return *slot;
}

// Entries store no identifier of their own, so each projectile is asked for its own. The result
// points into the vector and is good only until the list changes.
_GtPointProjectile* FindProjectile(McIdentifier id)
{
    for (_GtPointProjectile& entry : GcCollisionPhysicsGroup::sPointProjectiles)
        if (entry.mProjectile->GetID() == id)
            return &entry;
    return nullptr;
}

} // namespace

void GcCollisionPhysicsGroup::AddPickUp(const McPoint3d& position, McIdentifier id, bool on)
{
    // The off time starts at zero, so a pickup added switched off begins its wait at once and, if
    // it is of a kind that returns, appears without ever having been taken.
    Queue::Add(sPickUpObjects, sLockedOutPickUpObjects, _GcPickUpPair{id, position, on, false, 0.0});
}

bool GcCollisionPhysicsGroup::RemovePickUp(McIdentifier id)
{
    return Queue::Remove(sPickUpObjects, sLockedOutPickUpObjects,
                         [id](const _GcPickUpPair& pickUp) { return pickUp.mID == id; });
}

bool GcCollisionPhysicsGroup::TogglePickUpOnOff(McIdentifier id, bool on)
{
    _GcPickUpPair* pickUp = Queue::Find(sPickUpObjects, id);
    if (!pickUp)
        return false;
    // Switching off one that is already off starts its wait again. Switching on leaves the timer
    // alone, since it is read only while the pickup is off.
    pickUp->mOn = on;
    if (!on)
        pickUp->mOffTime = 0.0;
    return true;
}

bool GcCollisionPhysicsGroup::CollisionWithPickUps(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                                   std::unique_ptr<GcCollisionEvent>& slot)
{
    for (const _GcPickUpPair& pickUp : sPickUpObjects) {
        if (!pickUp.mOn || mover.IgnoreCollisionsWith(pickUp.mID, kNoObjectType))
            continue;
        // The volume's test fills in the type, which is passed on to the event unchanged.
        _GcCollisionType type = kNoCollision;
        if (!volume->CollisionWith(pickUp.mPosition, kPickUpRadius, type))
            continue;
        GcCollisionEvent& event = Event(slot, mover.mObjectID);
        event.mObjectCollided = pickUp.mID;
        event.mCollisionType = type;
        // The ammunition is credited at the moment of the hit, provided there is a hero. The
        // pickup itself stays on here.
        if (GcGame::sRuk && IsAmmoPickUp(pickUp.mID))
            GcGame::sRuk->AddAmmo(kAmmoPerPickUp);
        return true;
    }
    return false;
}

void GcCollisionPhysicsGroup::AddPointProjectile(GcProjectile* projectile, bool on, MtUInt8 tag)
{
    // Null is turned away here because the searches and the hit test dereference each entry's
    // projectile unchecked.
    if (projectile)
        Queue::Add(sPointProjectiles, sLockedOutPointProjectiles,
                   _GtPointProjectile{projectile, on, false, tag}, true);
}

bool GcCollisionPhysicsGroup::RemovePointProjectile(McIdentifier id)
{
    return Queue::Remove(sPointProjectiles, sLockedOutPointProjectiles,
                         [id](const _GtPointProjectile& entry) { return entry.mProjectile->GetID() == id; });
}

bool GcCollisionPhysicsGroup::RemovePointProjectile(const GcProjectile* projectile)
{
    return Queue::Remove(
        sPointProjectiles, sLockedOutPointProjectiles,
        [projectile](const _GtPointProjectile& entry) { return entry.mProjectile == projectile; });
}

bool GcCollisionPhysicsGroup::HasPointProjectile(const GcProjectile* projectile)
{
    const auto own = [projectile](const _GtPointProjectile& entry) {
        return entry.mProjectile == projectile;
    };
    // Starts from the live list and then replays the queue without stopping at the first match. A
    // live projectile with a queued removal counts as absent; with a removal and then an addition
    // queued, it counts as present.
    bool registered = std::any_of(sPointProjectiles.begin(), sPointProjectiles.end(), own);
    // The queue's last word on the projectile holds.
    for (const _GtPointProjectile& entry : sLockedOutPointProjectiles)
        if (own(entry))
            registered = entry.mAdd;
    return registered;
}

bool GcCollisionPhysicsGroup::TogglePointProjectileOnOff(McIdentifier id, bool on)
{
    // A projectile still waiting in the queue is not found and cannot be toggled yet.
    _GtPointProjectile* entry = FindProjectile(id);
    if (!entry)
        return false;
    entry->mOn = on;
    return true;
}

bool GcCollisionPhysicsGroup::GetPointProjectilePos(McIdentifier id, McPoint3d& position,
                                                    McPoint3d& oldPosition)
{
    const _GtPointProjectile* entry = FindProjectile(id);
    if (!entry)
        return false;
    position = entry->mProjectile->GetPosition();
    oldPosition = entry->mProjectile->GetOldPosition();
    return true;
}

bool GcCollisionPhysicsGroup::CollisionWithPointProjectiles(McIdentifier moverID, GcMoveInterpreter* mover,
                                                            GcCollisionSystem* system,
                                                            std::unique_ptr<GcCollisionEvent>& slot)
{
    // The mover is needed for its ignore rules, so without one nothing is tested.
    if (!mover)
        return false;
    for (const _GtPointProjectile& entry : sPointProjectiles) {
        const McIdentifier id = entry.mProjectile->GetID();
        // The order matters: the projectile's own test runs only for entries that are on and not
        // ignored.
        if (!entry.mOn || mover->IgnoreCollisionsWith(id, kNoObjectType) ||
            !entry.mProjectile->CheckCollisions(system))
            continue;
        GcCollisionEvent& event = Event(slot, moverID);
        event.mObjectCollided = id;
        event.mObjectCollidedType = kPointProjectile;
        event.mCollisionType = kPointProjectileCollision;
        return true;
    }
    return false;
}

void GcCollisionPhysicsGroup::AddTriggerBox(const McPoint3d& a, const McPoint3d& b, McIdentifier id, bool on,
                                            bool entered)
{
    // The entered flag sets which crossing is reported first: false waits for the volume to come
    // in, true for it to go out.
    Queue::Add(sTriggerBoxes, sLockedOutTriggerBoxes,
               _GcTriggerBox{id, McAutoRefPtr<GcBoundingPoly>(new GcBoundingPoly(b, a)), on, entered, false});
}

void GcCollisionPhysicsGroup::RemoveTriggerBox(McIdentifier id)
{
    Queue::Remove(sTriggerBoxes, sLockedOutTriggerBoxes,
                  [id](const _GcTriggerBox& box) { return box.mID == id; });
}

void GcCollisionPhysicsGroup::ToggleTriggerBoxOnOff(McIdentifier id, bool on)
{
    if (_GcTriggerBox* box = Queue::Find(sTriggerBoxes, id))
        box->mOn = on;
}

void GcCollisionPhysicsGroup::ToggleTriggerBoxEntered(McIdentifier id, bool entered)
{
    // Changes which crossing the next test looks for, without raising an event.
    if (_GcTriggerBox* box = Queue::Find(sTriggerBoxes, id))
        box->mEntered = entered;
}

bool GcCollisionPhysicsGroup::CollisionWithTriggerBoxes(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                                        std::unique_ptr<GcCollisionEvent>& slot)
{
    for (_GcTriggerBox& box : sTriggerBoxes) {
        if (!box.mOn || mover.IgnoreCollisionsWith(box.mID, kNoObjectType))
            continue;
        // The flag is set anew on each call because it follows the box's state: exit while the
        // mover is inside, solid while it is outside.
        box.mBox->mFlags = box.mEntered ? GcBoundingPoly::kPolyExit : GcBoundingPoly::kPolySolid;
        _GcCollisionType type = kNoCollision;
        if (!box.mBox->CollisionWith(volume, type))
            continue;
        // The event is made before the crossing is confirmed, so a filled slot does not by itself
        // mean that a box fired; the return value tells.
        GcCollisionEvent& event = Event(slot, mover.mObjectID);
        event.mCollisionType = type;
        const bool leaving = type == kExitTriggerBoxCollision;
        // A reported direction that does not fit the box's state is no crossing, and the search
        // goes on.
        if (leaving != box.mEntered)
            continue;
        // For a box not yet entered, a volume wholly inside gives the enter type and sets
        // mEntered. Later calls look for the exit, and once the volume is wholly outside mEntered
        // is cleared again. The exit type needs no assignment, as the test has already reported
        // it.
        if (leaving ? box.mBox->CheckFullyExternal(volume) : box.mBox->CheckFullyInternal(volume)) {
            if (!leaving)
                event.mCollisionType = kEnterTriggerBoxCollision;
            event.mObjectCollided = box.mID;
            box.mEntered = !leaving;
            return true;
        }
        // Straddling the boundary: nothing fires, and the later boxes wait for the next call.
        event.mCollisionType = kNoCollision;
        // The event stays in the slot, with its type and object set back to none.
        event.mObjectCollided = kNoIdentifier;
        return false;
    }
    return false;
}
