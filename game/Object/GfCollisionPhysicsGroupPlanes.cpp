// The group's trigger planes: their registry, destinations and portal visuals, and the test that
// starts an area switch.
#include "Character/GfMoveInterpreter.h"
#include "Directors/GfLightDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/GfCollisionPhysicsGroup.h"
#include "Object/GfCollisionPhysicsGroupQueue.h"

namespace Queue = GcCollisionPhysicsGroupQueue;

namespace {

// One light identifier serves the portals of all planes, so showing, hiding or removing it through
// one plane acts on the same light the others use.
constexpr McIdentifier kPortalLight{MrFourCC("prtl")};
constexpr float kPlaneFadeTime = 0.7f;

// Takes both sprites of a portal out of the director. Callers test mPortal1 first, which stands
// for the pair.
void RemovePortalSprites(const _GcTriggerPlaneStruct& plane)
{
    GcNoLightDirector::Remove(plane.mPortal1, kNoIdentifier);
    GcNoLightDirector::Remove(plane.mPortal2, kNoIdentifier);
}

} // namespace

// Builds the entry on the stack and moves it into the registry through the queue helper, which
// also gets the locked-out list. No portal identifiers are set here.
void GcCollisionPhysicsGroup::AddTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2,
                                              const McPoint3d& c3, const McVector& facing, McIdentifier id,
                                              McIdentifier nextArea, McIdentifier startPosition,
                                              McIdentifier lookPosition, bool on)
{
    _GcTriggerPlaneStruct entry;
    entry.mID = id;
    entry.mPlane = new GcTriggerPlane(c0, c1, c2, c3, facing);
    entry.mOn = on;
    entry.mNextArea = nextArea;
    entry.mStartPosition = startPosition;
    entry.mLookPosition = lookPosition;
    Queue::Add(sTriggerPlanes, sLockedOutTriggerPlanes, std::move(entry));
}

// Looks the entry up first because its sprite identifiers are needed to take the visuals down;
// once the entry is gone they can't be found. An unknown id does nothing.
void GcCollisionPhysicsGroup::RemoveTriggerPlane(McIdentifier id)
{
    const _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    if (!plane)
        return;
    if (plane->mPortal1 != kNoIdentifier) {
        RemovePortalSprites(*plane);
        GcLightDirector::Remove(kPortalLight);
    }
    Queue::Remove(sTriggerPlanes, sLockedOutTriggerPlanes,
                  [id](const _GcTriggerPlaneStruct& entry) { return entry.mID == id; });
}

// The flag is what CollisionWithTriggerPlanes tests, so it is set even for a plane with no portal.
// The sprites and the light follow only when there is one.
void GcCollisionPhysicsGroup::ToggleTriggerPlaneOnOff(McIdentifier id, bool on)
{
    _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    if (!plane)
        return;
    plane->mOn = on;
    if (plane->mPortal1 == kNoIdentifier)
        return;
    if (on) {
        GcNoLightDirector::Show(plane->mPortal1, kNoIdentifier);
        GcNoLightDirector::Show(plane->mPortal2, kNoIdentifier);
        GcLightDirector::Show(kPortalLight);
    } else {
        GcNoLightDirector::Hide(plane->mPortal1, kNoIdentifier);
        GcNoLightDirector::Hide(plane->mPortal2, kNoIdentifier);
        GcLightDirector::Hide(kPortalLight);
    }
}

void GcCollisionPhysicsGroup::SetTriggerPlaneDestination(McIdentifier id, McIdentifier nextArea,
                                                         McIdentifier startPosition,
                                                         McIdentifier lookPosition)
{
    if (_GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id)) {
        plane->mNextArea = nextArea;
        plane->mStartPosition = startPosition;
        plane->mLookPosition = lookPosition;
    }
}

// Changes the area alone; the start and look positions stay as AddTriggerPlane or
// SetTriggerPlaneDestination left them.
void GcCollisionPhysicsGroup::TurnOnNextArea(McIdentifier id, McIdentifier nextArea)
{
    if (_GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id))
        plane->mNextArea = nextArea;
}

void GcCollisionPhysicsGroup::TurnOffNextArea(McIdentifier id)
{
    // With no next area the plane still reports contacts, but CollisionWithTriggerPlanes no longer
    // starts a switch for it.
    TurnOnNextArea(id, kNoIdentifier);
}

// Returns kNoIdentifier both for an unknown plane and for a plane without a destination, so
// callers can't tell the two apart.
McIdentifier GcCollisionPhysicsGroup::GetIDNextArea(McIdentifier id)
{
    const _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    return plane ? plane->mNextArea : kNoIdentifier;
}

GcTriggerPlane* GcCollisionPhysicsGroup::GetTriggerPlane(McIdentifier id)
{
    const _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    return plane ? plane->mPlane : nullptr;
}

// Tests the volume against the planes in registry order and stops at the first contact, so where
// planes overlap the earlier entry wins. Planes that are off, or that the mover ignores, are
// passed over.
bool GcCollisionPhysicsGroup::CollisionWithTriggerPlanes(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                                         McVector forward,
                                                         std::unique_ptr<GcCollisionEvent>& slot)
{
    for (const _GcTriggerPlaneStruct& plane : sTriggerPlanes) {
        if (!plane.mOn || mover.IgnoreCollisionsWith(plane.mID, kNoObjectType))
            continue;
        _GcCollisionType type = kNoCollision;
        if (!volume->CollisionWith(plane.mPlane, forward, type))
            continue;
        // The record is made on the first contact and reused afterwards. When nothing is met, slot
        // is left untouched.
        if (!slot)
            slot = std::make_unique<GcCollisionEvent>(mover.mObjectID);
        slot->mCollisionType = type;
        slot->mObjectCollided = plane.mID;
        if (plane.mNextArea != kNoIdentifier) {
            // This holds the plane's identifier, not the area's. GetIDNextArea turns it into the
            // destination, and the start and look positions are in the same entry.
            sNewArea = plane.mID;
            SpinMask(kPlaneFadeTime);
        }
        return true;
    }
    return false;
}

void GcCollisionPhysicsGroup::ClearAllTriggerPlanes()
{
    // The sprites are held by the director and not by the list, so they are removed while the
    // entries still name them.
    for (const _GcTriggerPlaneStruct& plane : sTriggerPlanes)
        if (plane.mPortal1 != kNoIdentifier)
            RemovePortalSprites(plane);
    sTriggerPlanes.clear();
}
