#pragma once
// The collision physics of a character, moveable object or shield: a main system that is its
// body (cylinder, prism or sphere) and, for characters, an attack system of bone spheres. It
// places them from the owner's mover, runs the primary pass (the body against every registered
// object) and the secondary pass (the attack spheres against what the body touched), and tells
// the script of point-projectile hits. Registration with the collision-physics group is the
// showing director's business.

#include "Object/Collision/GfAttackSpheres.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "foundation/MfAutoRefPtr.h"

class GcMoveInterpreter;

// The system flags: the main system's kind (one at most), an attack system, and what else the
// primary pass tests.
enum _GcCollisionFlags : MtUInt8 {
    kCylinderSystem = 0x01,
    kPolySystem = 0x02,
    kSphereSystem = 0x04,
    kAttackSystem = 0x08,
    kCollideTriggerBoxes = 0x10,
    kCollideTriggerPlanes = 0x20,
    kCollidePickUps = 0x40,
    kCollidePointProjectiles = 0x80,
};

// Creation flags of Init and ChangeMainSystem. The polygon kinds stand alone.
inline constexpr MtULong kCreateCylinder = 0x001;
inline constexpr MtULong kCreatePolyBox = 0x002;
inline constexpr MtULong kCreatePolyFile = 0x004;
inline constexpr MtULong kCreateAttackSpheres = 0x200;
inline constexpr MtULong kCreateSphere = 0x400;

class GcCollisionPhysics : public MxReferenceCountable {
public:
    explicit GcCollisionPhysics(GcMoveInterpreter* mover);
    ~GcCollisionPhysics() override;

    // Builds the systems the creation flags ask for, between the owner's local corners min and
    // max. A prism file is read from "<directory>/<id>/collide.cdx" (by default the character
    // folder) and a file that cannot be read leaves the object without a main system; every
    // character also asks for "spheres.cdx" (directory/spheres.cdx, by default in the character
    // folder), hung on the skeleton, and has no attack system without the file or the skeleton.
    // A directory too long for a path raises the length error.
    void Init(_GcCollisionObjectType type, McIdentifier id, const McPoint3d& min, const McPoint3d& max,
              MtULong creationFlags, const char* directory, const GtAttackSkeleton* skeleton = nullptr);
    // Takes over the system in the slot the flag names (0x08: the attack slot, else the main
    // slot), dropping the one there.
    void AddCollisionSystem(GcCollisionSystem* system, _GcCollisionFlags flag);
    // Places slot index (0 or 1) once per pass: the main system by the mover's scale, Euler
    // angles and position, the attack system from its bones.
    void TransformSystem(MtUInt16 index);
    void ResetPosition(const McPoint3d& position);
    // The primary pass: the main system's contacts, projectile hits told to the script, the
    // front, top and bottom contacts kept for the secondary pass, then the response.
    void CheckCollisions(double step);
    // The secondary pass: the attack spheres against the objects the body touched.
    void CheckSecondaryCollisions(double step);
    // The system of exactly that kind (0x01, 0x02, 0x04 or 0x08), or null.
    GcCollisionSystem* GetCollisionSystem(_GcCollisionFlags flag) const;
    // A main system of another kind (0x001, 0x400 or 0x002) between min and max (by default the
    // cube around the current one); nothing for the kind it already is.
    void ChangeMainSystem(MtULong creationFlag, const McPoint3d* min, const McPoint3d* max);
    // The main system's volume (centre, radius, top), or null without one.
    const GcCollisionObject* MainVolume() const;

    McAutoRefPtr<GcCollisionSystem> mSystemArray[2];
    float mScale = 1.0f;
    MtULong mFlags = 0;
    McIdentifier mObjectID;
    _GcCollisionObjectType mObjectType = kNoObjectType;
    McAutoRefPtr<GcMoveInterpreter> mMoveInterpreter;
    // The main system's records of the last primary pass's body contacts; not owned.
    GcCollisionEvent* mCollisionEvents[GcCollisionSystem::kMaxEvents] = {};
    MtUInt16 mNumCollisions = 0;
};
