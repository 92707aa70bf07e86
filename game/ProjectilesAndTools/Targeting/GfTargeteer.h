#pragma once
// What the game aims with: a position, an aim direction, a cone and a range. Asked for a target,
// it gathers the candidates of the candidate list that are in range, carry a filter bit, are in
// plain sight and lie in its cone, and picks the one nearest the aim line or the nearest one
// (automatic targeting); or it watches one fixed target named by identifier.
//
// Position and direction are its own (set by value) or followed: a point or vector that its
// owner keeps up to date, such as a move interpreter's or the camera's; a followed object is
// kept alive for as long as it is followed.
//
// Status codes: 0 done, 1 no target, 2 the named object was not found, 4 a followed point or
// vector was replaced by an own one.

#include "ProjectilesAndTools/Targeting/GfTargetObject.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfQuaternion.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"
#include "script/osi/MfOSIClassName.h"

#include <optional>
#include <vector>

class GcTargeteer : public MxReferenceCountable {
public:
    enum GtTargeteerTargetSelectionModes : MtUInt8 { kTargetNearAimVector = 0, kTargetNearDistance = 1 };

    static constexpr MtULong kDone = 0;
    static constexpr MtULong kNoTarget = 1;
    static constexpr MtULong kNotFound = 2;
    static constexpr MtULong kReplacedFollowed = 4;

    // Init's state, with the aim rotation at rest.
    GcTargeteer();

    // Back to the state after construction (the aim rotation keeps its value): no candidates,
    // a 20-degree cone, own aim (0, 0, 1) and position (0, 0, 0), range 100, owner 0, nearest
    // to the aim line, automatic, no fixed target. Always 0.
    MtULong Init();

    // By value: written into the own point (0), or an own point takes the followed one's place
    // (4; the followed point is left as it was). The direction is normalised afterwards.
    MtULong SetPosition(float x, float y, float z);
    MtULong SetDirection(float x, float y, float z);
    // Follows the point (vector, not normalised); owner, when given, is kept alive meanwhile.
    // Always 0.
    MtULong SetPositionPtr(McPoint3d* position, MxReferenceCountable* owner = nullptr);
    MtULong SetDirectionPtr(McVector* direction, MxReferenceCountable* owner = nullptr);
    // Follows the position (forward vector) of the move interpreter of the character (flag
    // true) or moveable object (false) of that identifier: 0, or 4 when a followed one was
    // replaced; 2, changing nothing, when there is none.
    MtULong SetPositionPtrByID(McIdentifier id, bool character);
    MtULong SetDirectionPtrByID(McIdentifier id, bool character);
    // Follows the game camera's eye point and look-at vector; 2, as a notice, in every case.
    MtULong SyncPositionDirectionToCamera();
    MtULong SetObjectID(McIdentifier id);
    // The cone's full opening in degrees; the half-opening is kept, in radians.
    MtULong SetConeAngle(float degrees);
    // Every mode other than 0 chooses by distance; the long form reads its low 8 bits.
    MtULong SetSelectionMode(GtTargeteerTargetSelectionModes mode);
    MtULong SetSelectionMode(MtULong mode);
    MtULong SetMaxRange(float range);
    // A change of setting drops the fixed target.
    MtULong SetAutoTarget(bool on);
    // Aims from a copy of position along a copy of direction, for owner, with a cone of
    // coneAngle degrees in all, then gathers the candidates. The flag word is not used. 0, or 4
    // when a followed point or vector was replaced.
    MtULong BatchSet(const McPoint3d& position, const McVector& direction, McIdentifier owner,
                     float coneAngle, MtULong flags, GtTargeteerTargetSelectionModes mode, float range);

    // Fixes the target (refused with 1 while automatic): with all true the hero ('cnt1') itself
    // or a copy of the first listed record of the identifier, else the first gathered candidate
    // of it. Nothing found: a placeholder '????' at the origin, and 1.
    MtULong SetTarget(McIdentifier id, bool all);
    // The chosen (automatic) or fixed target into out; 1, out untouched, without one.
    MtULong GetTarget(GcTargetObject* out);
    // Whether the fixed target is within range and in plain sight in the cone; false without one.
    bool CurrentTargetIsInSights();
    // From the sighting point to the target's centre (normalised on request); without a target
    // the aim direction as stored, and 1.
    MtULong GetVectorToTarget(McVector* out, bool normalise);
    float GetVectorXToTarget();
    float GetVectorYToTarget();
    float GetVectorZToTarget();
    // The target's centre; without one, where the aim meets the world within range, or the end
    // of the range, and 1.
    MtULong GetTargetPosition(McPoint3d* out);
    float GetTargetPositionX();
    float GetTargetPositionY();
    float GetTargetPositionZ();
    // '????' without a target.
    McIdentifier GetTargetObjectID();
    // Whether the listed record of id, an object other than the owner, carries filter bit 1
    // (tool) or bit 2. Range, sight and cone play no part; the hero's record is never found.
    bool CheckObjectAndFlags(McIdentifier id, bool tool) const;
    // The sighting point: the position moved by the (zero) offset in the aim's frame.
    McPoint3d GetEffectivePosition() const;

    const McPoint3d* GetPosition() const { return mpPosition; }
    const McVector* GetDirection() const { return mpAimDirection; }
    const std::vector<GcTargetObject>& GetCandidates() const { return mCurrentCandidates; }

    float mTargetConeAngle = 0.0f;
    McQuaternion mQuatDirection;
    McPoint3d mOffsetFromPosition;
    float mMaxRange = 100.0f;
    McIdentifier mObjectID{0};
    MtUInt8 mTargetSelectionMode = kTargetNearAimVector;
    bool mAutoTarget = true;

protected:
    // Gathers the candidates afresh: the hero's record first (unless this is the hero's own
    // targeteer), then the list in order, the owner's record skipped. Always 0.
    MtULong UpdateCandidateTargets();
    // A clear octree ray from the stored position to the record's centre, then the cone.
    bool IsInSights(const GcTargetObject& record) const;
    // mQuatDirection from the aim direction. Always 0.
    MtULong SyncQuaternionDirectionWithVector();

private:
    // The fixed target: the hero's record, looked up on every use (so that it moves with the
    // hero's decoy and is never read once the list dropped it), or an own copy.
    struct GtFixedTarget {
        bool mIsRuk = false;
        GcTargetObject mCopy;
    };

    void Examine(GcTargetObject& record, const McVector& aim, const McPoint3d& from);
    // The fixed target's record, or null. A copy whose object has left the list is dropped.
    GcTargetObject* FixedTarget();
    MtULong OwnPosition(const McPoint3d& value);
    MtULong OwnDirection(const McVector& value);
    MtULong Follow(McIdentifier id, bool character, bool position);

    std::vector<GcTargetObject> mCurrentCandidates;
    std::optional<GtFixedTarget> mCurrentTarget;
    McVector* mpAimDirection = &mOwnDirection;
    McPoint3d* mpPosition = &mOwnPosition;
    McVector mOwnDirection{0.0f, 0.0f, 1.0f};
    McPoint3d mOwnPosition;
    // What a followed point or vector lives in.
    McAutoRefPtr<MxReferenceCountable> mPositionOwner;
    McAutoRefPtr<MxReferenceCountable> mDirectionOwner;
};

OSI_SCRIPT_CLASS(GcTargeteer);
