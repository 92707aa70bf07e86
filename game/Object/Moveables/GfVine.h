#pragma once
// A vine: a skinned, animated strand that hangs in an area. The hero catches it by the hand,
// slides up it one bone every 0.4 s to the hold bone, swings on it and lets go with a launch
// velocity. A resting vine stands paused at 1 s of its swing and plays only while and after it
// is caught; a swinging vine plays all the time; a tethered vine cannot be caught and stands
// paused at 0 s, a target for rays around its hold bone. Owned by the model director.

#include "Character/MoveList/GfZorvZirivuv.h"
#include "Object/Collision/GfCollisionSphereSystem.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastMatrix.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderNodeGroup.h"

#include <array>
#include <vector>

class GcVine : public McRenderNodeGroup {
public:
    // The mesh bone the hero holds, where hand slides end and the tether sits.
    static constexpr MtULong kHoldBoneIndex = 5;
    static constexpr double kVineHangTime1 = 1.0;
    static constexpr double kVineHangTime2 = 3.0;
    static constexpr double kVineTetheredTime1 = 0.0;
    static constexpr McIdentifier kVineSwing{MrFourCC("vi04")};
    static constexpr MtULong kNoBone = 0xFFFFFFFF;
    // What a catch answers: the hero's yaw offset from the vine.
    static constexpr float kCaught = 1.5707964f;

    // Loads model and swing animation from "Root/Data/Characters/Vine.blk", sets the start
    // pose of the kind and registers the tweakable values; the current block archive is the
    // one before when it returns.
    GcVine(const char* name, McIdentifier id, bool tethered, bool swinging, float swingRate);
    // Withdraws the tweakable values.
    ~GcVine() override;

    void LoadVineBlockHeader();
    void SetTweakable();
    // The tether position at the hold bone, once the bones have been posed.
    void InitTethered();
    void Release() { mHeld = false; }

    // Slide, animation control and pose, before the hero acts. Always true.
    bool PreProcess(double time, double step);
    void Animate(double time, double step);
    bool Process(double time, double step) override { return McRenderNodeGroup::Process(time, step); }
    int Render() override;

    // A hand at point catches the vine: pi/2, and the vine turns to the hero, plays and is
    // held; otherwise 0 and nothing changes.
    float CollisionWith(const McPoint3d& point, const McVector& direction);
    // Where the hero holds the vine, blended between two bones while the hand slides; null
    // before the first catch. Fetch it again every frame.
    McFastMatrix* GetHoldMatrix();
    // Length 40, along the hold point's movement over the last pose ((0, 0, 40) without one).
    void GetSwingMotion(McVector& motion);
    McPoint3d& GetTetheredPosition() { return mTetherPosition; }
    // Whether the segment meets a tethered vine's sphere (hit receives the point); false for
    // any other vine, and before the sphere is made, hit untouched.
    bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit);
    // Degrees, wrapped into [-180, 180]; only the yaw.
    void SetOrientation(float degrees);
    // The grab test reaches from position up 12 units.
    void SetPosition(const McPoint3d& position);

    McFixedStringTemplate<32> mName;
    McAutoRefPtr<McDrawableModel> mpModel;
    // One per bone; after Animate in the mesh's bone order and world matrices.
    std::vector<McFastMatrix> mMatrixList;
    // For vine bone i, the mesh bone of that name or kNoBone; empty without a hierarchy.
    std::vector<MtULong> mBoneMap;
    double mCurrentTime = 0.0;
    McPoint3d mGrabMin;
    McPoint3d mGrabMax;
    MtULong mHoldBone = kNoBone;
    McFastMatrix mHoldMatrix;
    float mHoldBlend = 1.0f;
    double mClimbTime = 0.0;
    bool mHeld = false;
    bool mTethered;
    bool mSwinging;
    float mSwingRate;
    bool mNeedsTether;
    McPoint3d mTetherPosition;
    // The tether sphere, made once at the hold bone's first position.
    McAutoRefPtr<GcCollisionSphereSystem> mCollisionSystem;
    double mLastAnimTime = 0.0;
    McPoint3d mHoldPosition;
    McAutoRefPtr<McModelHierarchy> mAnimHierarchy;
    bool mSwapHierarchy = false;
    McIdentifier mCurrentAnimation = kVineSwing;
    McAutoRefPtr<GcZorvZirivuv> mZirivuv;
    McPoint3d mPosition;
    // Radians; only the yaw changes.
    McPoint3d mEulerAngles;
    McBlockFile mBlockFile;

    // The names of the vine's bones, in the order of the swing animation's hierarchy.
    static const std::array<MtULong, 8> mNonBipBones;

protected:
    void InitializeModel();
    void InitializeAnimations();

private:
    // A vine needs its model, bone map and the bones up to the hold bone to pose, draw and be
    // caught.
    bool CanAnimate() const { return mpModel && mMatrixList.size() > kHoldBoneIndex; }
};
