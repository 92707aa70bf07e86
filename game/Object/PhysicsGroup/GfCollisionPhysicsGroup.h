#pragma once
// The collision-physics group: everything the collision pass tests a mover against apart from
// the world geometry. It keeps, in insertion order, the collision physics of every shown
// object, the pickups, point projectiles, trigger boxes and trigger planes of the loaded areas
// and the named start positions; it carries out area switches behind a screen transition; and
// its one process instance runs first in every frame.
//
// While sLockOut is set (the object group walks the registries), additions and removals are
// queued and merged by CheckForNewAdditions; toggles and tests act on the live entries at once.
// Lookups take the first live entry with an identifier; duplicates are allowed.

#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfCollisionTypes.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"
#include "ProjectilesAndTools/Projectiles/GfProjectile.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfVector.h"
#include "overlay/Hud/GfScreenTransition.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class GcCollisionSystem;
class GcMoveInterpreter;

// The group's identifier as the owner of area objects.
inline constexpr McIdentifier kCollisionPhysicsGroup{MrFourCC("clPh")};

// The area's default entry point.
inline constexpr McIdentifier kDefaultStartPosition{MrFourCC("str0")};
inline constexpr McIdentifier kDefaultLookPosition{MrFourCC("lok0")};

// mAdd is read in queued entries only: true for an addition, false for a removal. The
// registration keeps the physics alive: a removal during a pass leaves it live until the merge.
struct _GcCollisionPhysicsPair {
    McIdentifier mID{kNoIdentifier};
    McAutoRefPtr<GcCollisionPhysics> mPhysics;
    bool mAdd = false;
};

struct _GcPickUpPair {
    McIdentifier mID{kNoIdentifier};
    McPoint3d mPosition;
    bool mOn = false;
    bool mAdd = false;
    // Seconds since the pickup was last switched off.
    double mOffTime = 0.0;
};

struct _GtPointProjectile {
    McAutoRefPtr<GcProjectile> mProjectile;
    bool mOn = false;
    bool mAdd = false;
    MtUInt8 mTag = 0;
};

struct _GcTriggerBox {
    McIdentifier mID{kNoIdentifier};
    McAutoRefPtr<GcBoundingPoly> mBox;
    bool mOn = false;
    // The mover is inside the box.
    bool mEntered = false;
    bool mAdd = false;
};

struct _GcTriggerPlaneStruct {
    McIdentifier mID{kNoIdentifier};
    McAutoRefPtr<GcTriggerPlane> mPlane;
    bool mOn = false;
    bool mAdd = false;
    // The area a crossing switches to (none: the plane switches nothing), where the hero is
    // placed there and what it faces.
    McIdentifier mNextArea{kNoIdentifier};
    McIdentifier mStartPosition{kNoIdentifier};
    McIdentifier mLookPosition{kNoIdentifier};
    // The portal's two sprites (registered with the unlit director) once the plane is dressed
    // as a portal; its light is 'prtl'.
    McIdentifier mPortal1{kNoIdentifier};
    McIdentifier mPortal2{kNoIdentifier};
};

struct _GtStartPosition {
    McIdentifier mID{kNoIdentifier};
    McPoint3d mPosition;
    // Only positions that are on are used for placing.
    bool mOn = false;
};

// A transition is requested or running.
extern bool sSpinMask;

class GcCollisionPhysicsGroup : public McProcess {
public:
    // The states the screen transition reports.
    enum GtFadeState : MtUInt8 {
        kFadeIn = 0,
        kFadeOut = 1,
        kFadedOut = 2,
        kNoFade = 3,
    };

    // Makes a new screen transition for the area switches.
    GcCollisionPhysicsGroup();

    // The per-frame pass: script event 44, the transition step with step, the merge of the
    // queues, and pickups back 15 seconds after they were switched off (coins, arrows and
    // pickups numbered 50 to 99 excepted). Always ready.
    bool Process(double time, double step) override;

    // The collision-physics registry.

    static void AddCollisionPhysics(GcCollisionPhysics* physics, McIdentifier id);
    static void RemoveCollisionPhysics(McIdentifier id);
    // Queued additions are not seen.
    static GcCollisionPhysics* GetCollisionPhysics(McIdentifier id);
    // Applies the queues in the order physics, pickups, point projectiles, trigger boxes,
    // trigger planes, each in the order queued.
    static void CheckForNewAdditions();
    // Empties every list and queue; the area-switch state stays.
    static void ResetNodes();
    // Whether a switched-off pickup comes back by itself: not coins ('e' first or 't' second),
    // arrows ("ar"), nor pickups numbered 50 to 99 (the third character 5 to 9).
    static bool PickUpComesBack(McIdentifier id);

    // Pickups: points the hero collects.

    static void AddPickUp(const McPoint3d& position, McIdentifier id, bool on);
    // False when no live pickup has the identifier.
    static bool RemovePickUp(McIdentifier id);
    // Switching off restarts the pickup's timer. False when no live pickup has the identifier.
    static bool TogglePickUpOnOff(McIdentifier id, bool on);
    // The first pickup (on, not ignored by the mover) within 2.0 of the volume fills the event
    // slot (made for the mover when empty); true then.
    static bool CollisionWithPickUps(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                     std::unique_ptr<GcCollisionEvent>& slot);

    // Point projectiles: projectiles that run their own hit test. Entries hold a reference.

    static void AddPointProjectile(GcProjectile* projectile, bool on, MtUInt8 tag);
    static bool RemovePointProjectile(McIdentifier id);
    // The projectile's own entry, whatever other entries share its identifier.
    static bool RemovePointProjectile(const GcProjectile* projectile);
    // Whether the projectile is registered, or its registration waits for the end of the pass.
    static bool HasPointProjectile(const GcProjectile* projectile);
    static bool TogglePointProjectileOnOff(McIdentifier id, bool on);
    // False, outputs untouched, when no live entry has the identifier.
    static bool GetPointProjectilePos(McIdentifier id, McPoint3d& position, McPoint3d& oldPosition);
    // The first projectile (on, not ignored) whose own test hits the system fills the slot
    // (made for moverID when empty); never with a null mover.
    static bool CollisionWithPointProjectiles(McIdentifier moverID, GcMoveInterpreter* mover,
                                              GcCollisionSystem* system,
                                              std::unique_ptr<GcCollisionEvent>& slot);

    // Trigger boxes: boxes that report the hero entering and leaving them.

    // A box fires once when the volume is wholly inside it and once when wholly outside again;
    // a box the volume straddles fires nothing and hides the boxes after it in this call.
    static bool CollisionWithTriggerBoxes(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                          std::unique_ptr<GcCollisionEvent>& slot);

    // The box between the two corners.
    static void AddTriggerBox(const McPoint3d& a, const McPoint3d& b, McIdentifier id, bool on, bool entered);
    static void RemoveTriggerBox(McIdentifier id);
    static void ToggleTriggerBoxOnOff(McIdentifier id, bool on);
    static void ToggleTriggerBoxEntered(McIdentifier id, bool entered);

    // Trigger planes, their destinations and portals.

    static void AddTriggerPlane(const McPoint3d& c0, const McPoint3d& c1, const McPoint3d& c2,
                                const McPoint3d& c3, const McVector& facing, McIdentifier id,
                                McIdentifier nextArea, McIdentifier startPosition, McIdentifier lookPosition,
                                bool on);
    // Takes a portal's visuals away at once, the entry at the merge while sLockOut is set.
    static void RemoveTriggerPlane(McIdentifier id);
    // Shows or hides a portal's visuals with the plane.
    static void ToggleTriggerPlaneOnOff(McIdentifier id, bool on);
    // Dresses the plane as a portal 2 units below the area object 'prtl': two sprites back to
    // back, square to the x axis or, turned, to the z axis, an emitter of the current area and a
    // light. Without 'prtl' the plane stays plain and the release log says so.
    static void SetPortal(McIdentifier id, const _McBaseString& spriteName, bool turned);
    static void SetTriggerPlaneDestination(McIdentifier id, McIdentifier nextArea, McIdentifier startPosition,
                                           McIdentifier lookPosition);
    static void TurnOnNextArea(McIdentifier id, McIdentifier nextArea);
    static void TurnOffNextArea(McIdentifier id);
    // None when no live plane has the identifier.
    static McIdentifier GetIDNextArea(McIdentifier id);
    static GcTriggerPlane* GetTriggerPlane(McIdentifier id);
    // The first plane (on, not ignored) the volume hits fills the slot with a front or back
    // hit; a plane with a next area also requests the area switch (fade time 0.7 s).
    static bool CollisionWithTriggerPlanes(GcMoveInterpreter& mover, GcCollisionObject* volume,
                                           McVector forward, std::unique_ptr<GcCollisionEvent>& slot);
    // Removes every live plane at once, with its portal sprites; pending entries stay.
    static void ClearAllTriggerPlanes();

    // Area-switch requests, carried out by the transition step of a later pass.

    // Requests a transition whose halves take seconds each; a running one keeps its time.
    static void SpinMask(float seconds);
    // Requests a switch to area at its default entry point.
    static void SwitchAreaWithTransition(McIdentifier area);
    // The area of the pending switch: the crossed plane's next area, else the script's request.
    static McIdentifier GetNextAreaID();

    // Start positions and placing.

    static void AddStartPosition(McIdentifier id, const McPoint3d& position, bool on);
    // The first record's position, on or off; the origin when there is none.
    static McPoint3d GetStartPosition(McIdentifier id);
    static void RemoveStartPositions();
    static void ToggleStartPositionsOnOff(bool on);
    // Moves the hero to the start position and turns it to face the look position (only those
    // that are on); with the look found the saver keeps both identifiers. Nothing without a hero.
    static void SetRukPosition(McIdentifier startID, McIdentifier lookID);
    // The same for a character of the model director; the saver is not told.
    static void SetCharacterPosition(McIdentifier characterID, McIdentifier startID, McIdentifier lookID);
    // The heading in degrees from one point towards another in the x-z plane, from +z towards
    // +x: atan2(dx, dz); 0 for points that coincide in x and z.
    static float GetOrientation(const McPoint3d& from, const McPoint3d& to);

    // Switches to area at once: no transition, no save, no forced animation.
    static void SwitchAreas(McIdentifier area, McIdentifier startID, McIdentifier lookID);

    inline static std::vector<_GcCollisionPhysicsPair> sCollisionObjects;
    inline static std::vector<_GcCollisionPhysicsPair> sLockedOutCollisionObjects;
    inline static std::vector<_GcPickUpPair> sPickUpObjects;
    inline static std::vector<_GcPickUpPair> sLockedOutPickUpObjects;
    inline static std::vector<_GtPointProjectile> sPointProjectiles;
    inline static std::vector<_GtPointProjectile> sLockedOutPointProjectiles;
    inline static std::vector<_GcTriggerBox> sTriggerBoxes;
    inline static std::vector<_GcTriggerBox> sLockedOutTriggerBoxes;
    inline static std::vector<_GcTriggerPlaneStruct> sTriggerPlanes;
    inline static std::vector<_GcTriggerPlaneStruct> sLockedOutTriggerPlanes;
    inline static std::vector<_GtStartPosition> sStartPositions;
    inline static bool sLockOut = false;

    inline static McAutoRefPtr<GcScreenTransition> sScreenTrans;
    inline static GtFadeState sFadeState = kNoFade;
    // Seconds for each half of the next transition.
    inline static double sFadeTime = 0.7;
    // The style of the switches' transitions: drawn at random for each one, unless a test holds
    // one style to see it through a switch.
    inline static MtUInt8 sFadeStyle = GcScreenTransition::kRandomStyle;
    // The plane whose crossing requested the pending switch, by identifier: its entry's
    // destination is read when the switch runs (which clears this), and a plane gone by then
    // requests nothing.
    inline static std::optional<McIdentifier> sNewArea;
    // The area a switch requested by a plane went to, until the transition ends; the area's
    // own planes may carry the crossed plane's identifier.
    inline static std::optional<McIdentifier> sNewAreaSwitchedTo;
    // The area of a switch requested through SwitchAreaWithTransition.
    inline static McIdentifier sNextArea{kNoIdentifier};

protected:
    // The transition step of the per-frame pass.
    static void ProcessTransition(double step);
    // Carries out the pending switch while the screen is covered.
    static void SwitchAtBlack();
    // Places the hero at the start and look positions of the current area.
    static void PlaceRuk(McIdentifier startID, McIdentifier lookID);
    // Whether a switch is pending.
    static bool SwitchPending();
    // Raises "OnEvent" with the event and up to three integer arguments; the rest are empty.
    static void ScriptEvent(MtULong event, std::initializer_list<MtULong> arguments = {});
};

// Referenced from the program so that a static link keeps the script class.
void GrLinkCollisionPhysicsGroupScript();
