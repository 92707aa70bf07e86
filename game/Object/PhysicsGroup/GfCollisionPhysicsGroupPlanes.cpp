// The group's trigger planes: their registry, destinations and portals, and the test that
// starts an area switch.
#include "Area/GfGameUtils.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroupQueue.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

namespace Queue = GcCollisionPhysicsGroupQueue;

namespace {

// One code names two things: the area object whose position marks where a portal stands, and the
// point light created there.
constexpr McIdentifier kPortalLight{MrFourCC("prtl")};
// These codes double as a flag. A record's mPortal1 stays kNoIdentifier until SetPortal stores
// this value, and the toggling and removing code tests that field to know whether there are
// sprites to handle.
constexpr McIdentifier kPortal1{MrFourCC("prt1")};
constexpr McIdentifier kPortal2{MrFourCC("prt2")};
constexpr float kPlaneFadeTime = 0.7f;
constexpr float kPortalDrop = 2.0f;
constexpr float kPortalSize = 15.0f;
constexpr MtUInt16 kPortalFrames = 12;
constexpr MtUInt16 kPortalPassesPerFrame = 5;
constexpr MtUInt8 kPortalTransparency = 200;
constexpr MtULong kPortalEmitterClass = 6;
// The class's functions read the portal's turn from this data word, in radians.
constexpr MtULong kPortalAngleWord = 3;
constexpr float kPortalLightRange = 45.0f;
constexpr MeAttenuationAlgorithm kPortalAttenuation{2};

// Takes away the two sprites only; the light goes by its own identifier in RemoveTriggerPlane.
void RemovePortalSprites(const _GcTriggerPlaneStruct& plane)
{
    GcNoLightDirector::Remove(plane.mPortal1, kNoIdentifier);
    GcNoLightDirector::Remove(plane.mPortal2, kNoIdentifier);
}

void AddPortalSprite(McIdentifier id, const char* name, const McPoint3d& at, const _McBaseString& art,
                     float degrees)
{
    // The local reference holds the sprite while it is set up and handed to the director.
    const McAutoRefPtr<GcAnimSprite> sprite =
        new GcAnimSprite(name, kPortalSize, kPortalSize, kPortalFrames, kPortalPassesPerFrame, at.mX, at.mY,
                         at.mZ, art.c_str(), true, false, 0.0f, true);
    // The two sides of a portal differ by their yaw, so the sprite must keep its own turn instead
    // of following the camera.
    sprite->FaceCamera(false);
    sprite->Yaw(degrees);
    sprite->SetTransparency(kPortalTransparency);
    GcNoLightDirector::AddAnimSprite(*sprite, id, id);
    GcNoLightDirector::Show(id, kNoIdentifier);
}

} // namespace

// While sLockOut is set the new plane waits in the queue, and the lookups here search the live
// list only. Until the merge, toggling it, giving it a portal or changing its destination
// therefore does nothing. Duplicate identifiers are not refused; lookups by identifier take the
// first live entry.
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

// Under lock-out the portal disappears at once, but the plane itself stays in the live list, and
// can still be hit if it is on, until the queued removal is merged.
void GcCollisionPhysicsGroup::RemoveTriggerPlane(McIdentifier id)
{
    const _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    if (!plane)
        return;
    // The portal has to go before the entry: without lock-out, Queue::Remove erases the record
    // that plane points into, and the pointer must not be used after that.
    if (plane->mPortal1 != kNoIdentifier) {
        RemovePortalSprites(*plane);
        GcLightDirector::Remove(kPortalLight);
    }
    Queue::Remove(sTriggerPlanes, sLockedOutTriggerPlanes,
                  [id](const _GcTriggerPlaneStruct& entry) { return entry.mID == id; });
}

// Changes the live record in place, even during lock-out. An off plane is passed over by
// CollisionWithTriggerPlanes, and its portal, if it has one, is hidden but kept for the next
// switch-on.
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

// Gives a live plane its two sprites, an emitter and a light, all at one point. The plane must
// already be in the live list, and the current area must hold a moveable object under kPortalLight
// with a move interpreter, since the portal's position comes from there.
void GcCollisionPhysicsGroup::SetPortal(McIdentifier id, const _McBaseString& spriteName, bool turned)
{
    _GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id);
    if (!plane)
        return;
    // The cast gives null both for a missing object and for one of another type, so a single test
    // covers both.
    const auto* marker = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(kPortalLight));
    if (!marker || !marker->mMoveInterpreter) {
        __MrDebugMessageRelease("Portal %s not set: no area object 'prtl'", MrAsString(id).c_str());
        return;
    }
    // Stored only after the checks have passed, so a failed call does not mark the plane as having
    // a portal.
    plane->mPortal1 = kPortal1;
    plane->mPortal2 = kPortal2;
    McPoint3d point = marker->mMoveInterpreter->mPosition;
    point.mY -= kPortalDrop;
    // The second sprite is half a turn from the first: turned gives yaws of 90 and -90 degrees,
    // otherwise 0 and -180.
    const float degrees = turned ? 90.0f : 0.0f;
    AddPortalSprite(kPortal1, "portal1", point, spriteName, degrees);
    AddPortalSprite(kPortal2, "portal2", point, spriteName, degrees - 180.0f);

    GcEmitter* emitter = GcEmitter::Create(kPortalEmitterClass);
    emitter->Set(point, true, nullptr);
    GcEmitterLoader::Add(GcAreaDirector::sCurAreaID, emitter);
    // The factor is pi / 180, as the data word is in radians: 90 degrees becomes about 1.5708.
    emitter->SetDataFloat(kPortalAngleWord, degrees * 0.017453292f);

    GcLightDirector::AddPointLight(kPortalLight, kWhiteRGBAFloats, 1.0f, point, kLS_Local, kPortalAttenuation,
                                   kPortalLightRange);
    GcLightDirector::Show(kPortalLight);
}

// The record is read again when the screen is covered, so a change made after the plane was
// crossed but before that moment still decides where the switch leads.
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

// Only the area changes; the start and look positions stay as they were.
void GcCollisionPhysicsGroup::TurnOnNextArea(McIdentifier id, McIdentifier nextArea)
{
    if (_GcTriggerPlaneStruct* plane = Queue::Find(sTriggerPlanes, id))
        plane->mNextArea = nextArea;
}

// The plane stays on and still reports hits; without a next area a hit no longer requests a
// switch.
void GcCollisionPhysicsGroup::TurnOffNextArea(McIdentifier id)
{
    TurnOnNextArea(id, kNoIdentifier);
}

// kNoIdentifier is the answer both for an unknown plane and for a plane that leads nowhere.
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

// Tests the planes in list order and stops at the first hit, so at most one plane is reported per
// call. Planes that are off, or that the mover ignores, are skipped before the geometry test.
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
        // An event already in the slot is reused; one is allocated only when the slot is empty.
        if (!slot)
            slot = std::make_unique<GcCollisionEvent>(mover.mObjectID);
        slot->mCollisionType = type;
        slot->mObjectCollided = plane.mID;
        if (plane.mNextArea != kNoIdentifier) {
            // This holds the plane's identifier, not the area's. GetNextAreaID and SwitchAtBlack
            // look the plane up to get the destination. SpinMask then raises the flag that lets
            // ProcessTransition run the fade, so the switch itself comes later.
            sNewArea = plane.mID;
            SpinMask(kPlaneFadeTime);
        }
        return true;
    }
    return false;
}

// Empties the live list at once, whatever sLockOut says, and leaves the queue alone: a plane
// waiting to be added still arrives with the merge.
void GcCollisionPhysicsGroup::ClearAllTriggerPlanes()
{
    for (const _GcTriggerPlaneStruct& plane : sTriggerPlanes)
        if (plane.mPortal1 != kNoIdentifier)
            RemovePortalSprites(plane);
    sTriggerPlanes.clear();
}
