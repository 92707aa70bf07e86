#pragma once
// The base of every projectile: a point (with an optional body radius) that a derived class
// moves each frame step. The step sweeps the move against the level's octree and the nearby
// moveable objects; the collision pass sweeps it against a character's or object's volume
// through CheckCollisions. Its end takes two steps: Kill marks it, the next Process cleans it
// up (out of the collision-physics group), after which it may be launched again.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfVector.h"

class GcCollisionSystem;

class GcProjectile : public McProcess {
public:
    // The four body sweeps beside the centre line; the horizontal offsets are r times the
    // horizontal part of the direction, so they vanish for a vertical flight.
    enum GeSide : MtUInt8 { kRightSide, kLeftSide, kTopSide, kBottomSide };

    // The step: the clean-up alone while marked; otherwise the move, the main-geometry test
    // (a hit calls MainGeometryRespond) and AcceptPosition, which runs on a hit frame too. A
    // step that is not a number, infinite or negative moves nothing. Always true.
    bool Process(double time, double step) override;
    // Writes the new mPosition; mOldPosition holds the position before the step.
    virtual void CalcPosition(double time, double step) = 0;
    // Hands the accepted position to the art.
    virtual void AcceptPosition() = 0;
    // The move swept against one system's volume: the centre line from the position back to
    // the previous one, then the body sweeps forward. Whose system it is, is the derived
    // class's concern.
    virtual bool CheckCollisions(GcCollisionSystem* system);
    // The script hears "OnEvent" 19 with 'wall', then the projectile is killed.
    virtual void MainGeometryRespond();
    virtual void Kill() { mRemoveMe = true; }
    virtual void CollisionRespond() { MainGeometryRespond(); }
    // Leaves the collision-physics group (its own entry only) and clears the mark.
    virtual void Cleanup();

    McIdentifier GetID() const { return mID; }
    void SetSpeed(float speed) { mSpeed = speed; }
    // The current position becomes the previous one.
    void SetPosition(float x, float y, float z);
    McPoint3d& GetPosition() { return mPosition; }
    const McPoint3d& GetPosition() const { return mPosition; }
    McPoint3d& GetOldPosition() { return mOldPosition; }
    const McPoint3d& GetOldPosition() const { return mOldPosition; }
    bool RemoveMe() const { return mRemoveMe; }

    // Registers a point projectile, switched on, with the kind stored beside it; nothing while
    // marked or registered already.
    void Launch(MtUInt8 kind);
    // The move against the static octree (the moving models set aside for the test) and the
    // nearby moveable objects other than one registered under the projectile's own identifier.
    bool CheckMainGeometry();
    bool CheckRadiusCollision(GcCollisionSystem* system, const McPoint3d& from, const McPoint3d& to,
                              McPoint3d& hit) const;
    bool CheckRadiusMainCollision(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) const;

    McIdentifier mID{kNoIdentifier};
    McPoint3d mPosition;
    McPoint3d mOldPosition;
    float mSpeed = 0.0f;
    // 0 turns the body sweeps off.
    float mCollisionRadius = 0.0f;
    bool mRemoveMe = false;

protected:
    // "OnEvent" 19: the world ('wall') was hit by this projectile, at its position.
    void TellScriptOfWallHit() const;
    // One body sweep: the move, shifted sideways, up or down by the radius.
    void GetRadiusRay(GeSide side, const McVector& move, const McVector& direction, const McPoint3d& from,
                      McPoint3d& start, McPoint3d& end) const;

private:
    // The body sweeps in the order left, right, top, bottom; true at the first that cast hits.
    template <class Cast> bool CastRadiusRays(const McPoint3d& from, const McPoint3d& to, Cast cast) const;
};

// The length tolerance below which a direction counts as none (it then becomes +z).
inline constexpr float kProjectileDirectionTolerance = 0.00001f;

// The unit direction from `from` to `to`, or +z for points that (nearly) coincide.
McVector GrProjectileDirection(const McPoint3d& from, const McPoint3d& to);
