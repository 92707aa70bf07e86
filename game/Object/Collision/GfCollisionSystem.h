#pragma once
// Base of the collision systems: the owner's identity and kind, its volume, and up to five
// contact records filled by each primary pass. The base search tests the owner's volume against
// every other registered object's main volume; the derived systems announce the contacts.

#include "Object/Collision/GfCollisionObject.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Octree/GfCollisionModel.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypedBase.h"

#include <array>
#include <memory>

class GcMoveInterpreter;

class GcCollisionSystem : public MxReferenceCountable, public MxTypedBase {
    MR_DECLARE_TYPE_INFO(GcCollisionSystem)

public:
    static constexpr MtUInt16 kMaxEvents = 5;

    // No identity, disabled, no records (the type registry's form).
    GcCollisionSystem() = default;
    // Enabled for the owner, with the first contact record ready.
    GcCollisionSystem(McIdentifier id, _GcCollisionObjectType type);

    virtual void SetPosition(const McPoint3d& position);
    // Places the volume once until mAlreadyTransformed is cleared.
    virtual void Transform(McFastMatrix* matrix);
    // Records up to five contacts of this pass: with the other registered objects (characters
    // other than the hero not with each other), then for the hero with pickups, trigger boxes
    // and trigger planes as the flags ask, then with point projectiles. True when there is at
    // least one. A disabled system, or a dying creature's, keeps its records and reports none.
    virtual bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags);
    // Chooses a response for each recorded contact from the other party (a creature, a shield,
    // a moveable object's or a trigger plane's settings), applies it to the mover, the owner's
    // motion or the object, and hands each contact to the event manager. 1 after a response, 0 when disabled
    // or nothing collided; with nothing collided it also counts towards ending the hero's push.
    virtual MtLong Respond(GcMoveInterpreter& mover, double step, bool collided);
    // The volume's segment test from start toward end; with a triangle model, a segment that
    // meets the volume hits where it meets the model.
    virtual bool CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit);

    // Moves the volume there with no motion history.
    void ResetPosition(const McPoint3d& position);
    // One point-projectile test into the next free record.
    bool CollisionWithPointProjectiles(GcMoveInterpreter* mover);
    // Draws the volume (debugging).
    void Render();

    bool mEnabled = false;
    _GcCollisionObjectType mObjectType = kNoObjectType;
    McIdentifier mObjectID;
    McAutoRefPtr<GcCollisionObject> mCollisionObject;
    std::array<std::unique_ptr<GcCollisionEvent>, kMaxEvents> mCollisionEvents;
    MtUInt16 mCollisionEventCount = 0;
    bool mAlreadyTransformed = false;
    // Per record: the other object's placed top for a contact with another object, else 0.
    std::array<float, kMaxEvents> mTopPoint{};
    bool mRenderObject = false;

    // Calls with nothing collided while the hero pushes; shared by every system.
    inline static MtInt16 sPushRelease = 0;
    // The hero's pushes of a resting object before the push animation starts; shared likewise.
    inline static MtInt16 sPushStart = 0;

    // Takes the model over and links it to the motion system of the moveable object registered
    // under mObjectID, when there is one.
    void SetCollisionModel(GcCollisionModel* model);
    std::unique_ptr<GcCollisionModel> mCollisionModel;

private:
    // The record at the count, made when the slot is still empty.
    GcCollisionEvent& NextEvent();
};
