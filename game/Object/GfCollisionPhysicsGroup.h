#pragma once
// The collision-physics group as far as an area's tables reach it: the area's trigger boxes and
// planes, its pickup points and its named start positions, each switched on or off, and the
// state of the area-switch fade. The group keeps its own copies of every corner and identifier.
// It also holds the collision physics of every shown object by identifier, in registration
// order; the collision pass tests a mover against them.

#include "Object/GfCollisionTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfVector.h"

#include <vector>

// The group's identifier as the owner of area objects.
inline constexpr McIdentifier kCollisionPhysicsGroup{MrFourCC("clPh")};

struct _GcTriggerBoxStruct {
    McIdentifier mID;
    McPoint3d mMax;
    McPoint3d mMin;
    bool mOn;
    bool mEntered;
};

struct _GcTriggerPlaneStruct {
    McIdentifier mID;
    McPoint3d mCorners[4];
    McVector mNormal;
    bool mOn;
    McIdentifier mNextArea;
    McIdentifier mStartPos;
    McIdentifier mLookPos;
};

struct _GcPickUpStruct {
    McIdentifier mID;
    McPoint3d mPos;
    bool mOn;
};

class GcCollisionPhysics;

// One registration: not owned; whoever shows the object removes it before the physics goes.
struct _GcCollisionPhysicsPair {
    McIdentifier mID;
    GcCollisionPhysics* mPhysics;
};

struct _GcStartPositionStruct {
    McIdentifier mID;
    McPoint3d mPos;
    bool mOn;
};

class GcCollisionPhysicsGroup : public McProcess {
public:
    // The fade state while no area-switch fade runs.
    static constexpr MtUInt8 kNoFade = 3;

    bool Process(double time, double step) override;

    static void AddTriggerBox(const McPoint3d& max, const McPoint3d& min, McIdentifier id, bool on,
                              bool entered);
    static void AddTriggerPlane(const McPoint3d& c1, const McPoint3d& c2, const McPoint3d& c3,
                                const McPoint3d& c4, const McVector& normal, McIdentifier id,
                                McIdentifier nextArea, McIdentifier startPos, McIdentifier lookPos, bool on);
    static void AddPickUp(const McPoint3d& pos, McIdentifier id, bool on);
    static void AddStartPosition(McIdentifier id, const McPoint3d& pos, bool on);

    // Each acts on the first entry with the identifier and does nothing when there is none.
    static void ToggleTriggerBoxOnOff(McIdentifier id, bool on);
    static void ToggleTriggerPlaneOnOff(McIdentifier id, bool on);
    static void TogglePickUpOnOff(McIdentifier id, bool on);
    static void RemoveTriggerBox(McIdentifier id);
    static void RemoveTriggerPlane(McIdentifier id);
    // True when a pickup was removed.
    static bool RemovePickUp(McIdentifier id);

    static void ToggleStartPositionsOnOff(bool on);
    static void RemoveStartPositions();

    // Identifiers need not be unique; lookups and removal take the first match.
    static void AddCollisionPhysics(GcCollisionPhysics* physics, McIdentifier id);
    static void RemoveCollisionPhysics(McIdentifier id);
    static GcCollisionPhysics* GetCollisionPhysics(McIdentifier id);
    // The current and previous position of the registered point projectile id; false, both
    // left alone, when there is none.
    static bool GetPointProjectilePos(McIdentifier id, McPoint3d& position, McPoint3d& oldPosition);

    // Empties every list of area objects.
    static void ResetNodes();

    inline static MtUInt8 sFadeState = kNoFade;
    inline static std::vector<_GcTriggerBoxStruct> sTriggerBoxes;
    inline static std::vector<_GcTriggerPlaneStruct> sTriggerPlanes;
    inline static std::vector<_GcPickUpStruct> sPickUps;
    inline static std::vector<_GcStartPositionStruct> sStartPositions;
    inline static std::vector<_GcCollisionPhysicsPair> sCollisionObjects;
};
