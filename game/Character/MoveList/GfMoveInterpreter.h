#pragma once
// What every moving thing (character or moveable object) holds and the rest of the game reads:
// its identifiers, position (with the previous, the first and the last accepted one), Euler
// angles and the forward vector made from them, velocity and motion, the collision filter, a
// timed straight-line move, the skeletal animation player, and the binding of the position to
// the tweak service. World coordinates, y up; a yaw of 0 faces +z, positive yaw turns toward
// +x, positive pitch tilts down. Angles are kept in radians and given in degrees.

#include "Character/MoveList/GfZorvZirivuv.h"
#include "Object/Events/GfCollisionTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfQuaternion.h"
#include "foundation/MfVector.h"
#include "render/MfTimePoint.h"

#include <vector>

class GcMoveInterpreter : public MxReferenceCountable {
public:
    GcMoveInterpreter(McIdentifier objectID, McIdentifier areaID);
    // Withdraws the tweak entries on the position before its storage goes.
    ~GcMoveInterpreter() override;

    // Sets the player for animations below path, replacing any previous one. Always true.
    bool CreateZirivuv(const char* path, McIdentifier id);
    // Applies a holder's motion once and forgets the holder. Always true.
    bool PreProcess(double time, double delta);
    void UpdateForwardVector();
    McVector GetForwardVector() const { return mForwardVector; }

    // Starts a move from the current position to target over duration seconds of game time;
    // the derived class advances it with AdvanceInterpolation.
    void Interpolate(const McPoint3d& target, double duration);
    // Back to the start of a running move, without an event.
    void CancelInterpolate();
    // Ends the move where it is, without an event.
    void StopInterpolate() { mInterpObj = false; }

    void AddIgnoreCollisionsWith(const McIdentifier& id) { mIgnoreCollisionsWith.push_back(id); }
    // Removes one entry equal to id.
    void RemoveIgnoreCollisionsWith(McIdentifier id);
    void AddIgnoreIgnoreCollisionsWith(McIdentifier id) { mIgnoreIgnoreCollisionsWith.push_back(id); }
    // In ignore-all mode: moveable objects other than the exceptions, never the hero; otherwise
    // whatever stands in the ignore list.
    bool IgnoreCollisionsWith(const McIdentifier& id, _GcCollisionObjectType kind) const;

    // Back to the previous or the first position; nothing while that is at the origin.
    void ResetPosition();
    void ResetInitPosition();

    // Forwarded to the player; without a player they do nothing and nothing is done.
    void LoadAnimation(McIdentifier anim);
    void SwitchAnimation(McIdentifier anim, bool b1, bool b2);
    void ActivateAnimation(McIdentifier anim);
    bool AnimationDone() const;

    // The flag is not read here.
    virtual void SetPosition(const McPoint3d& position, bool flag);
    // Yaw in degrees, wrapped to -180..180.
    virtual void SetOrientation(float yawDegrees);
    // Pitch, yaw and roll in degrees, unwrapped.
    virtual void SetOrientation(const McPoint3d& anglesDegrees);
    virtual void SetOrientation(const McVector&) {}
    virtual void SetOrientation(const McQuaternion&) {}
    virtual void PlayDefault(bool flag) = 0;
    // Registers "<name> X", "<name> Y" and "<name> Z" on the position with the tweak service.
    virtual void SetTweakable(const McFixedStringTemplate<255>& name);
    // Accepts a position the tweak service wrote; true when there was one.
    virtual bool UpdateTweaks();

    McIdentifier mObjectID;
    McIdentifier mAreaID;
    McPoint3d mOldPosition;
    McPoint3d mPosition;
    McPoint3d mOldTweakPos;
    McPoint3d mEulerAngles;
    float mScale = 1.0f;
    McVector mVelocity;
    McVector mMotion;
    McVector mForwardVector;
    McVector mOrientation;
    float mLength = 0.0f;
    double mFallStart;
    GcMoveInterpreter* mHolder = nullptr;
    bool mInAir = false;
    bool mStopMovement = false;
    bool mHasDefaultResponse = false;
    bool mInitResetPosition = false;
    McPoint3d mInitPosition;
    bool mIgnoreAllCollisions = false;
    std::vector<McIdentifier> mIgnoreIgnoreCollisionsWith;
    std::vector<McIdentifier> mIgnoreCollisionsWith;
    McAutoRefPtr<GcZorvZirivuv> mZirivuv;
    McIdentifier mZirivuvID;
    bool mInterpObj = false;
    McTimePoint mInterpStart;
    McTimePoint mInterpEnd; // its time is the duration
    McVector mInterpVec;
    McPoint3d mInterpStartPos;

protected:
    // One step of a running move at game time now: at or past the end the end point, the move
    // over, no motion and "OnEvent" 12 with the object; before it the point along the line;
    // with no time elapsed no motion.
    void AdvanceInterpolation(double now);

private:
    bool mTweaked = false;
};

// Equal within 0.00001 on every axis.
bool GrSamePoint(const McPoint3d& a, const McPoint3d& b);
