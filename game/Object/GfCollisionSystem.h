#pragma once
// Base of the collision systems: the owner's identity and kind, its volume, and up to five
// contact records filled by each primary pass. The base search tests the owner's volume against
// every other registered object's main volume; the derived systems announce the contacts.

#include "Object/GfCollisionEvent.h"
#include "Object/GfCollisionModel.h"
#include "Object/GfCollisionObject.h"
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
    // Records the contacts of this pass; true when there is at least one. Nothing when the
    // system is disabled.
    virtual bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags);
    // Hands the recorded contacts on; 1 after a response, 0 when disabled or nothing collided.
    virtual MtLong Respond(GcMoveInterpreter& mover, double step, bool collided);
    // The volume's segment test from start toward end; with a triangle model, a segment that
    // meets the volume hits where it meets the model.
    virtual bool CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit);

    // Moves the volume there with no motion history.
    void ResetPosition(const McPoint3d& position);

    bool mEnabled = false;
    _GcCollisionObjectType mObjectType = kNoObjectType;
    McIdentifier mObjectID;
    McAutoRefPtr<GcCollisionObject> mCollisionObject;
    std::array<std::unique_ptr<GcCollisionEvent>, kMaxEvents> mCollisionEvents;
    MtUInt16 mCollisionEventCount = 0;
    bool mAlreadyTransformed = false;

    // Takes the model over and links it to the motion system of the moveable object registered
    // under mObjectID, when there is one.
    void SetCollisionModel(GcCollisionModel* model);
    std::unique_ptr<GcCollisionModel> mCollisionModel;
};
