#pragma once
// A world object of an area that is not a character: a scene node with a drawn model, a move
// interpreter (position, animations, straight-line moves, the responses characters meet), a
// motion system (physics) and, once set up, collision physics whose main system carries an
// exact triangle model of the mesh. It fades, can be armed to shake and fall, can blend morph
// targets in place of its model, and is run by the object group while it is shown. Its director registers it
// and shows it; scripts reach it as the class "GcMoveableObj".

#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfVector.h"
#include "render/MfFastMatrix.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIClassName.h"

class GcCollisionModel;
class GcCollisionPhysics;
class GcMorphModel;
class GcMotionSystem;
class GcObjectMoveInterpreter;
class McAnimTexture;
class McDrawableModel;

class GcMoveableObj : public McRenderNodeGroup, public GcBAGroupMember {
public:
    MR_DECLARE_TYPE_INFO(GcMoveableObj)

    enum ShakeState : MtUInt8 { Shake_NA = 0, Shake_Still = 1, Shake_Shaking = 2, Shake_Falling = 3 };

    // An empty object: no model, interpreter, motion system or physics.
    GcMoveableObj();
    // Interpreter and motion system, no art; name is the kind (at most four characters).
    GcMoveableObj(const char* name, McIdentifier objID);
    // The full object from its art folder dir: the model "<dir>/Xs/<name>", the animation
    // table "<dir>/<first four of the identifier's text>.slb" and its animations. A name of
    // five or more characters raises kOutOfRange.
    GcMoveableObj(const char* name, McIdentifier objID, McIdentifier areaID, const char* dir);
    // The script's "Create": unless idText is "dumy" the area director adds a full object to the
    // current area with the default box; this object stays an empty handle.
    GcMoveableObj(const char* idText, const char* dir, const char* modelName, MtULong collisionFlags);
    ~GcMoveableObj() override;

    // The class-wide box that script-created objects collide with.
    static void SetDefaultBox(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);

    // Through the area director: shown objects collide and are run by the object group.
    void ShowObject();
    void HideObject();
    // The filter bits of the object's candidate target, which a shown object has: 0, or -1 when
    // it has none.
    MtLong SetMyTargetingFlags(MtUInt16 bits);
    MtLong ClearMyTargetingFlags(MtUInt16 bits);
    // Builds the collision systems the flags select between min and max, and hands the main
    // system a triangle model of the mesh.
    void InitializeCollisionPhysics(const McPoint3d& min, const McPoint3d& max, McIdentifier id, McIdentifier,
                                    MtULong flags, const char* path);
    void ChangeMainSystem(MtULong kind);
    void SetSpecialTexture(const McFixedStringTemplate<255>& name, float alpha, float u, float v);
    void SetAnimTexture(McAnimTexture* texture);
    void KillAnimTexture();

    // The frame: shaking, tweaks, the motion step, the interpreter's step.
    bool PreProcess(double time, double step);
    // The motion system's post pass; the collision model follows the object.
    bool PostProcess(double time, double step);
    // mMatrix = interpreter matrix x y-up turn x scale x turns about y, x, z, then the position.
    void Animate(double time, double step);
    // The fade ("OnEvent" 35 when it passes a bound), then the node step.
    bool Process(double time, double step) override;
    // Draws the model with mMatrix; never deferred.
    int Render() override;
    // Withdraws the motion system's event handler; the last call before release.
    void CleanUp();

    // Motion commands.
    bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit);
    void SetCollisionFlags(MtULong bits);
    void ClearCollisionFlags(MtULong bits);
    void Interpolate(const McPoint3d& target, double seconds);
    void Interpolate(float x, float y, float z, float seconds);
    void SetupMoveable(float radius, float friction, bool fall, bool roll, bool slide, float timerLength);
    void SetupStationary();
    void SetRollAngle(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    // Records a point to converge on (nothing moves the object there); HasObjectConverged
    // reports it until the motion is set up again.
    void SetConvergeTarget(float x, float y, float z);
    void SetConvergeModel(McIdentifier character);
    bool HasObjectConverged() const;
    // A push toward (x, z) at 5 x speed; (0, 0) ends it.
    void SetNudgeTarget(float x, float z, float speed);
    void ChaseRuk(float speed);
    // A hop from the character's place, with half the velocity of the area object hitter.
    void SetHitVelocity(McIdentifier hitter, McIdentifier character);
    void SetProjDur(float seconds);
    void ThrowProjectile(McIdentifier thrower, float speed, float scale, float upSpeed);
    void SetProjectileOffset(float x, float y, float z);
    // Throws leave from the thrower's spine, whichever bone is named.
    void SetProjBoneOffset(const char* bone);

    // Shaking and falling.
    void SetAsShakeObj();
    void ShakeReset();
    void ProcessShaking(double time, double step);

    // Crush flags and box sides of the main collision system.
    void SetCrushFlags(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6);
    void MoveBBoxSides(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);

    // Target morphs. A new morph model replaces any earlier one before the table
    // "Root/Data/Levels/<level>/<first four of name>_targets.slb" and its targets below
    // "Root/Data/Levels/<level>/Xs/" load; a missing or refused table leaves it empty and
    // mHasTargetMorph as it was. A table path of 255 characters or more raises kLenTooLong and
    // changes nothing.
    void InitTargetMorph(const _McBaseString& level, const _McBaseString& name);
    // Blends from target from to target to over duration seconds; nothing without a morph model.
    void MorphObject(MtULong from, MtULong to, float duration, bool);

    // The object group's phases.
    void PreProcessInGroup(double time, double step) override { PreProcess(time, step); }
    void CheckCollisionsInGroup(double step) override;
    void CheckSecondaryCollisionsInGroup(double step) override;
    void ClearTransformedInGroup(bool secondary) override;
    void AnimateInGroup(double time, double step) override { Animate(time, step); }
    McIdentifier GroupKey() const override { return mObjID; }

    // The main system's triangle model, or null.
    GcCollisionModel* CollisionModel() const;

    inline static McPoint3d mFlyObjectMin;
    inline static McPoint3d mFlyObjectMax;

    // Declared so that the parts go model first and collision physics last.
    McFixedStringTemplate<32> mName;
    McIdentifier mObjID;
    McIdentifier mBaseObjID;
    McAutoRefPtr<GcCollisionPhysics> mCollisionPhysics;
    McAutoRefPtr<GcObjectMoveInterpreter> mMoveInterpreter;
    McAutoRefPtr<GcMotionSystem> mMotionSystem;
    bool mTweak = false;
    double mCurrentTime = 0.0;
    McAutoRefPtr<McDrawableModel> mpModel;
    McFastMatrix mMatrix = McFastMatrix::Identity();
    McFastMatrix mMakeYUpMatrix = McFastMatrix::Identity();
    float mTrans = 1.0f;
    float mFadeSpeed = 0.0f;
    bool mAdFade = true;
    float mShakeRotateIntensity = 3.0f;
    McVector mPreShakeRotate;
    float mShakeBobbleIntensity = 0.0f;
    McPoint3d mPreShakePosition;
    double mShakeTimeToFall = 3.0;
    double mShakingTime = 0.0;
    McVector mFallRotate;
    McVector mFallRotateSet{60.0f, 60.0f, 60.0f};
    ShakeState mShakeState = Shake_NA;
    float mShakeKillHeight = -100.0f;
    bool mDigMe = false;
    bool mUseStrength = false;
    McAutoRefPtr<GcMorphModel> mMorphModel;
    bool mHasTargetMorph = false;
    // The morph step reached; from 0 on the morph model draws in place of the model.
    MtInt16 mMorphID = -1;

private:
    // Name, kind, interpreter on the table "<dir>/<name>.slb" and animations below animDir,
    // y-up turn, motion system; the parts every named constructor shares.
    void Build(const char* name, McIdentifier objID, McIdentifier areaID, const char* animDir,
               McFixedStringTemplate<64>& tablePath);
};

OSI_SCRIPT_CLASS(GcMoveableObj);

// Referenced from the program so that a static link keeps the registrations.
void GrLinkMoveableObjScript();
