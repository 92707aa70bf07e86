#pragma once
// A character's attack system: its attack-sphere set, tested after the primary pass against the
// objects its body touched (the candidates). Blows become combat hits with their force; a point
// projectile whose last step crosses any sphere becomes a projectile hit on the character. Its
// ray cast refines hits on the character's body.

#include "Object/Collision/GfAttackSpheres.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfCombatHitEvent.h"

class GcCollisionAttackSystem : public GcCollisionSystem {
    MR_DECLARE_TYPE_INFO(GcCollisionAttackSystem)

public:
    // Disabled, no records, no set (the type registry's form).
    GcCollisionAttackSystem() = default;
    // Enabled for the owner, with the first combat-hit record ready.
    GcCollisionAttackSystem(McIdentifier id, _GcCollisionObjectType type);

    // Loads the set from the file at path on the owner's skeleton. A missing file leaves the
    // system disabled; so does a damaged file or a sphere on a missing bone (logged). True when
    // the set was built.
    bool Init(const char* path, const GtAttackSkeleton& skeleton);
    // Re-places the spheres from their bones; the position is not used.
    void SetPosition(const McPoint3d& position) override;
    // The owner's active spheres against each candidate's spheres (a point projectile: its last
    // step against every sphere); true when a hit was recorded.
    bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags) override;
    // Tells the script and the event manager of every record below the candidate count, then
    // empties the pass. Always 1.
    MtLong Respond(GcMoveInterpreter& mover, double step, bool collided) override;
    // The sphere hit nearest start, active or not.
    bool CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit) override;

    GcAttackSpheres* Spheres() const
    {
        return static_cast<GcAttackSpheres*>(static_cast<GcCollisionObject*>(mCollisionObject));
    }

    McIdentifier mCandidates[kMaxEvents];
    MtUInt16 mNumCandidates = 0;
    // Record i belongs to candidate i; made by the first blow for it and kept.
    std::array<std::unique_ptr<GcCombatHitEvent>, kMaxEvents> mHitEvents;

private:
    // Record slot, made on first use.
    GcCombatHitEvent& Record(MtUInt16 slot);
};
