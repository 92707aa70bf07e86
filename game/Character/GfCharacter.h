#pragma once
// The character shared by the hero, creatures, bosses, villagers and cut-scene characters: a
// scene node that owns its skinned model and bone matrices, its move interpreter, motion
// system, targeteer and (for creatures) AI controller, and its own block archive; who steers it
// (its input state), the hook through which every key flag passes, and the companions input
// reaches (move interpreter, motion system, AI controller, a carrier).
//
// Two identifiers say what a character is: the character identifier names the kind (its folder
// "Root/Data/characters/<kind>" and archive "Root/Data/Characters/<kind>.blk"); the controller
// identifier names the instance (its registration, its input contexts and trigger trees, its
// motion system).

#include "Character/AI/GfAIInfo.h"
#include "Character/MoveList/GfForceableSlots.h"
#include "Character/MoveList/GfMoveListEntry.h"
#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfTunedSteps.h"
#include "input/MfAction.h"
#include "render/MfFastMatrix.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIClassName.h"

#include <array>
#include <vector>

class GcCharacterAIController;
class GcCharacterMoveInterpreter;
class GcCollisionModel;
class GcCollisionObject;
class GcCollisionPhysics;
class GcCylinderSLK;
class GcHive;
class GcMask;
class GcMorphModel;
class GcMotionSystem;
class GcSprite;
class GcTargeteer;
class McDrawableModel;
class McMLOSISLKCubicSpline;

class GcCharacter : public McRenderNodeGroup, public GcBAGroupMember {
public:
    MR_DECLARE_TYPE_INFO(GcCharacter)

    // Bone slots: hierarchy bone i is the bone of slot i, found in the skinned mesh by name.
    static constexpr MtULong kNumBoneSlots = 100;
    // Hierarchies of more bones are refused: the bone count was held in 8 bits.
    static constexpr MtULong kMaxBones = 255;
    // The hashed bone names of each slot: biped rigs, and plain rigs ("root", "Dummy01" to
    // "Dummy59", none from slot 60 on).
    static const std::array<McIdentifier, kNumBoneSlots> mBones;
    static const std::array<McIdentifier, kNumBoneSlots> mNonBipBones;

    enum GeShadowType : MtUInt8 { NO_SHADOW = 0, SPRITE_SHADOW = 1, MODEL_SHADOW = 2 };
    // An extra model drawn with the character's skeleton.
    struct _GcPiecePair {
        McIdentifier findID;
        McAutoRefPtr<McDrawableModel> thePiece;
    };
    // A matrix the pose applies to one bone; at most one per bone.
    struct _GtBoneAdjustment {
        McFastMatrix matrix;
        MtULong boneIndex;
    };

    // The type record's character: nothing loaded, no context provider.
    GcCharacter();
    // Builds the character in its own block-archive context (its archive current, the shared
    // character textures second, both restored on every way out): the context provider of
    // controllerID enters inputState; a player gets its joystick bindings, a creature ('aiin')
    // its AI controller from the kind's AI table; then the move list, model and first pose,
    // the targeteer and the motion system. name becomes mName (32 characters at most, else
    // kOutOfRange); areaID only enters the node identifier; path, when not null, replaces the
    // kind's folder. A missing move list or model leaves the character without them; a missing
    // or damaged AI table, a refused model or any other failure raises, after withdrawing the
    // character's input contexts and triggers.
    GcCharacter(const char* name, McIdentifier characterID, McIdentifier areaID, McIdentifier inputState,
                McIdentifier controllerID, const char* path);
    GcCharacter(const GcCharacter&) = delete;
    GcCharacter& operator=(const GcCharacter&) = delete;
    // Releases the joystick bindings and split triggers (the controller's trees of 'ninp',
    // 'aiin', 'none' and of context 0, where splits of unknown key flags were filed), its
    // trigger map and its context provider, and lets go of a holder or a held character.
    ~GcCharacter() override;

    // Before the model director lets the character go: a creature's AI controller is cleaned
    // up and dropped, and the motion system cleaned up.
    virtual void CleanUp();
    // A new motion system for the controller, replacing any earlier one.
    void InitMotionSystem();
    // Makes the character's own archive current, loading its header on first use; a kind
    // without an archive leaves it empty, so only the second and art archives are searched.
    void LoadCharBlockHeader();
    // Gives the model the hierarchy "Root/Data/characters/<kind>/Anims/<animation>" when that
    // exists and has the model's bone count; otherwise nothing changes.
    void LoadNSetAnimHierarchy(McIdentifier animation);
    // The collision physics: a body from the box of "cylinder.slb" in the kind's folder (or
    // "<directory>/slb/<kind>_cylinder.slb"), a cylinder or, for a flying creature under AI,
    // a sphere; the attack spheres of "Root/Data/characters/<name>/spheres.cdx" on the bones.
    // The shadow size is twice the box's x extent, and a creature's motion is set up as a
    // moveable with the larger half extent as radius. A missing or damaged table is logged and
    // leaves the character without a body, its shadow size 0 and its motion alone. The
    // identifier is not used.
    void InitializeCollisionPhysics(McIdentifier, const char* directory);
    // Loads "Root/Data/characters/<file>" as a part sharing the model's hierarchy, listed under
    // id; RemovePart drops the first part listed under id.
    void AddPart(const char* file, McIdentifier id);
    void RemovePart(McIdentifier id);
    void ClearAIInfo() { mAIInfo = {}; }
    // The first half of the simulation step: the first running status effect (frozen, shaking,
    // spinning, burning) counts down and acts; then, at half the step for a slow walker, the
    // next move ('loop' input restarts the finished one), the carrier's motion, a creature's AI
    // step (not while frozen or spinning), a held character follows its holder, and the motion
    // system's passes. Always true.
    virtual bool PreProcess(double time, double step);
    // This character is carried by the registered character holderID on its bone (0: "Bip01",
    // else "root"): it stops moving by itself, stands where the holder stands, and the two
    // ignore each other's collisions; the hero held by a creature takes the creature off its AI.
    // An unknown holder or bone changes nothing. The second identifier is not used.
    void SetHolder(McIdentifier holderID, McIdentifier, McIdentifier bone);
    // Lets go of what the character hangs on (the hero's vine, whose hold would carry it back
    // once a holder lets go); false when it hangs on nothing.
    virtual bool DropVine() { return false; }
    // Lets go: a creature holder goes back to its AI, and this character moves again. Nothing
    // when not held.
    void ReleaseHolder();
    // The timed status effects, ignored under no input and by a benign creature whose attack
    // spheres are all off. A running shake, spin or burn is neither restarted nor extended; a
    // freeze lights the model blue, shows an ice shell between the character and the camera
    // and switches the attack spheres off. Shatter kills a frozen character.
    void Shake(float seconds);
    void Spin(float seconds, float riseRate);
    void Burn(float seconds);
    void Freeze(float seconds);
    void Shatter();
    // Starts the slow death; a character already dying is left to it.
    void Kill();
    // Switches the attack spheres of a group (0: all) on or off; the set stays enabled until
    // every activation is matched. Nothing without attack spheres.
    void ActivateAttackCollisions(McIdentifier id);
    void DeactivateAttackCollisions(McIdentifier id);
    // False without attack spheres.
    bool AttackCollisionActive() const;
    // Harmless: under no input, or a benign creature whose attack spheres are off.
    bool IgnoresEffects() const;
    // The number of bone matrices, the model's hierarchy's bone count (0 without one).
    MtULong GetNumMatrices() const { return mNumMatrices; }

    // Switches who steers the character: the provider's current context becomes the state,
    // running its switch callbacks, unless it is the state already. Leaving 'aiin' for 'none'
    // drops the AI controller; entering 'aiin' from 'none' makes one. Any state but 'scrp',
    // 'none', 'aiin' and 'loop' marks a human player.
    void SetInputState(McIdentifier state);
    McIdentifier GetInputState() const;

    // Every key flag event passes here before the move interpreter: the flag goes on to a
    // carrier, a jump press lets go of a vine, and while the hero swims forward and jump feed
    // the motion system. True when the flag is consumed: the caller then neither sets nor
    // clears it. The value is not read.
    virtual bool HandleKeyFlag(MtULong& flag, MeActionState state, float value);
    // Placement and turning. The point form also moves a held character; the three-float form
    // does not. Turning also turns the AI controller under AI input, and a held character.
    void SetPosition(const McPoint3d& position);
    void SetPosition(float x, float y, float z);
    void SetOrientation(float yawDegrees);
    void SetOrientation(const McPoint3d& anglesDegrees);
    // Hands the unit direction (-x, y, z) to the vector form, which changes nothing for a
    // character.
    void ComponentSetOrientation(float x, float y, float z);
    void Interpolate(float x, float y, float z, float duration);

    // The move interpreter's scale, and the motion system's rolling radius and scale.
    void SetScale(float scale);
    // Binds the position to the tweak service under the character's name.
    void SetTweakable();
    // The script's switch to a target by identifier does nothing: morphs start by target number
    // (MorphCharacter), and the answer is false.
    bool SwitchTargetMorph(McIdentifier, double, bool) { return false; }
    // The fade speed that takes mTrans to 0 (out) or 1 (in) in time seconds; already there, no
    // fade. A time that is not positive and finite fades at once.
    void FadeOut(float time);
    void FadeIn(float time);

    // The motion system's set-up, then the hero's own swim bit, water report and height by name.
    // Nothing without a motion system.
    void SetupMoveable(float radius, float friction, bool switch1, bool switch2, bool switch3,
                       float timerLength);
    // Speed along the facing, pitch included; nothing without a motion system.
    void SetForwardVelocity(float speed);

    // Retune one entry of this character's move list; kCantFindMove when it has none for the
    // animation. SetAnimHeight always retunes the move "u003", whatever animation it is given.
    void SetAnimHorizVel(McIdentifier anim, float velocity);
    void SetAnimVertVel(McIdentifier anim, float velocity);
    void SetAnimHeight(McIdentifier anim, float height);

    // The material (low 16 bits, signed) of the wall 3 units straight ahead at 1.5 units above
    // the character, or -1; kept in mClimbMaterial.
    MtInt16 GetClimbMaterial();

    // What the current move is, by its forced-move slots; false without a current move.
    bool IsPlayingAnim(MtLong slot) const;
    bool IsIdling() const { return Playing(kIdleSlot, 1); }
    bool IsFalling() const { return Playing(kFallSlot, 4); }
    // Also while the hero plays a stall move, whichever character is asked.
    bool IsStalling() const;
    bool IsReacting() const { return Playing(kReactSlot, 4); }
    bool IsPushing() const { return Playing(kPushSlot, 1); }
    bool IsRunning() const { return Playing(kRunSlot, 4); }
    bool IsSwimming() const { return Playing(kSwimSlot, 12) || Playing(kOtherSwimSlot, 1); }
    bool IsDiving() const { return Playing(kDiveSlot, 1); }
    bool IsDolphinDiving() const { return Playing(kDolphinDiveSlot, 1); }
    bool IsSurfacing() const { return Playing(kSurfacingSlot, 1); }
    bool IsPullingUp() const { return Playing(kPullUpSlot, 1); }
    // Also while the motion system hangs at a cliff.
    bool IsHanging() const;

    GcCharacterMoveInterpreter* GetMoveInterpreter() const { return mMoveInterpreter; }

    static constexpr MtULong kNoBone = 0xFFFFFFFF;
    // The lowest hierarchy bone below the body hierarchy's count named so in either table, or
    // kNoBone.
    MtULong GetPreReorderBoneIndex(McIdentifier bone) const;
    // The bone's entry in mMatrixList once the animation pass has put it in skin order, or
    // kNoBone when the body has no such bone or the skin has no slot for it.
    MtULong GetBoneIndex(McIdentifier bone) const;
    // The bone's world position from mMatrixList; false, leaving at alone, without one.
    bool GetBonePosition(McIdentifier bone, McPoint3d* at) const;

    // The animation pass: poses the bones from the move interpreter's animation, places the
    // root in the world (carried, on a vine, under AI input or freely), leaves one world
    // matrix per skin bone in mMatrixList and finds the ground below the character.
    virtual void Animate(double time, double dt);
    // Draws the body (skinned, or rigid without bones), lit, then the pieces and the second
    // mask, and puts the lighting back; always -1, so the character is never drawn again later
    // in the frame.
    int Render() override;
    // The scene pass: the hit flash, a fade with its script event 35, the debug tweak, the child
    // nodes (whose answer it returns), the hero's death flash countdown and the slow death of a
    // killed character.
    bool Process(double time, double dt) override;
    // Whether the segment hits the character: its body first, then, for a character whose rays
    // must meet an attack sphere, one of those; hit gets the point.
    virtual bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit);
    // Whether the segment hits an attack sphere; hit gets the hit nearest to from and is left
    // alone on a miss.
    bool CastAttackRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit);
    // The end of the pre-pass: the motion system's post-pass and its hand-over to the move
    // interpreter; false without a motion system.
    bool PostProcess(double time, double dt);

    // Loads every entry's animation and numbers the entries in visiting order; a character
    // that no player steers also loads each animation's bone hierarchy, and drops one whose
    // bone count is not the model's.
    class AnimationLoader : public GcMoveListEnum {
    public:
        explicit AnimationLoader(GcCharacter* character) : mCharacter(character) {}
        bool HandleEntry(GcMoveListBasicEntry& entry) override;

        GcCharacter* mCharacter;
        MtUInt16 mIndex = 0;
    };
    // Registers one split trigger per split, in the context its key flags select; their state
    // mask is 0 while the character is under AI input, else 7.
    class RegisterSplits : public GcMoveListEnum {
    public:
        explicit RegisterSplits(GcCharacter* character) : mCharacter(character) {}
        bool HandleEntry(GcMoveListBasicEntry& entry) override;

        GcCharacter* mCharacter;
    };
    // Drops the animation-event triggers (the 'aCTX' tree of the controller).
    void RemoveAnimationTriggers();

    // Tuned steps left of the hero's death or revival flash, what the game time has left over of
    // one, and whose flash it is.
    MtULong mRukTwinkleInc = 0;
    McTunedSteps mTwinkleSteps;
    bool mDied = false;
    bool mTwinkleDirection = false;
    // A damage flash and its clock.
    bool mFlashing = false;
    float mFlashTime = 0.0f;
    float mFlashMax = 0.0f;
    std::vector<_GcPiecePair> mPieces;
    bool mPermanentEvil = false;
    bool mTweak = false;
    // Walks and animates at half speed.
    bool mIsBrono = false;
    // Its hits count.
    bool mCanDoDamage = true;
    McFixedStringTemplate<32> mName;
    McIdentifier mCharacterID;
    McIdentifier mControllerID;
    // Set only by the script; construction leaves it '????'.
    McIdentifier mAreaID;
    bool mHasTargetMorph = false;
    bool mAlwaysMorph = false;
    MtInt16 mClimbMaterial = -1;
    bool mHumanPlayer = false;
    // The model's bones carry biped names.
    bool mBipModel = false;
    McAutoRefPtr<GcCharacterMoveInterpreter> mMoveInterpreter;
    McAutoRefPtr<GcCollisionPhysics> mCollisionPhysics;
    McAutoRefPtr<GcTargeteer> mTargeteer;
    bool mDoAttackRayCasting = false;
    McAutoRefPtr<GcMotionSystem> mMotionSystem;
    _GcAIInfo mAIInfo;
    McAutoRefPtr<GcCharacterAIController> mAIController;
    // Opacity, 1 fully visible; the frame step adds mFadeSpeed times the step.
    float mTrans = 1.0f;
    float mFadeSpeed = 0.0f;
    // Faded in when the model director counts it among the nearest characters.
    bool mMdFade = true;
    McAutoRefPtr<McDrawableModel> mpModel;
    // One matrix per bone of the model's hierarchy, mNumMatrices of them; empty without one.
    std::vector<McFastMatrix> mMatrixList;
    MtULong mNumMatrices = 0;
    // The afterimage rings of the two "Dummy01" and "Dummy02" bones (kind 'msqt' only).
    std::vector<McFastMatrix> mBlurMatrixList[2];
    // kNumBoneSlots entries: the skinned mesh's bone number of each slot's bone, or -1; empty
    // without a hierarchy.
    std::vector<MtLong> mMatrixMapTable;
    std::vector<_GtBoneAdjustment> mBoneAdjustments;
    // Game time of the last pose.
    double mCurrentTime = 0.0;
    // The vine the hero hangs on, its hold matrix (the vine's) and the turn the pose applies.
    McIdentifier mVineID = kNoIdentifier;
    McFastMatrix* mVineHolderMatrix = nullptr;
    float mOrientOffset = 0.0f;
    // Set while another character carries this one: its bone matrix and itself.
    McFastMatrix* mHolderMatrix = nullptr;
    GcCharacter* mHolderObj = nullptr;
    // The character this one holds.
    GcCharacter* mHeldTarget = nullptr;
    McPoint3d mShadowPos;
    GeShadowType mShadowType = NO_SHADOW;
    // The kind last asked of SetShadowType, which a change of shadow detail chooses from again.
    GeShadowType mAskedShadowType = NO_SHADOW;
    // Full size of the sprite shadow: twice the body box's x extent.
    float mShadowSpriteDim = 0.0f;
    // The kind's own shadow model, or the model itself.
    McAutoRefPtr<McDrawableModel> mpShadowModel;
    std::vector<McFastMatrix> mShadowMatrixList;
    // The swimming lean: the previous yaw (999 or more: none yet) and the smoothed roll.
    float mLastEulerRotY = 1000.0f;
    float mLastRoll = 0.0f;
    float mAnimationRate = 1.0f;
    bool mIsBoss = false;
    // The timed status effects, the rise while spinning and the time the running one has left.
    bool mIsFrozen = false;
    bool mIsShaking = false;
    bool mIsSpinning = false;
    bool mIsBurning = false;
    float mSpinHeight = 0.0f;
    float mSpecialTime = 0.0f;
    // Clock of the slow death; 0 while alive.
    float mPainfullySlowDeath = 0.0f;
    McPoint3d mDeathPos;
    McIdentifier mCharacterDeathMaskID;
    // The kind's own block archive.
    McBlockFile mBlockFile;
    // Scale factors (x, y, z) of the bones named in mScaledBones, in the same order.
    std::vector<McIdentifier> mScaledBones;
    std::vector<McPoint3d> mBoneScales;

    // Switches the ground shadow: detail 0 allows none; a model shadow needs a shadow model, a
    // capable shadow system and detail 2, else it becomes a sprite shadow. The sprite lies flat
    // among the unlit objects under the controller identifier; a model shadow keeps one matrix
    // per bone of the body's hierarchy. The same type again changes nothing.
    void SetShadowType(GeShadowType type);
    // Chooses the kind last asked for again, within the shadow detail now set; a new sprite lies
    // under the character at once, also in frames drawn with no animation pass (a paused game).
    void ChooseShadowAgain();
    // The sprite of a sprite shadow, else null.
    McAutoRefPtr<GcSprite> mShadowSprite;
    // The length of mShadowMatrixList.
    MtULong mShadowMatrixCount = 0;

    // Loads the mask "<kind>/Xs/<id>" from the character's archives and appends it, sharing the
    // body's bones; the hero's, '1sav' and 'vlgr' masks blink. The name is not used.
    void AddMask(McIdentifier id, const char* name);
    // The last mask added under id becomes the one worn, its power off; '????' or an unknown
    // identifier leaves none worn.
    void SwitchMask(McIdentifier id);
    // The masks in the order added, and the one worn.
    std::vector<McAutoRefPtr<GcMask>> mMasks;
    McAutoRefPtr<GcMask> mCurMask;

    // A villager ('wvri', 'vlgr' or a kind from '1sav' to '6sav') wears the mask maskID; its arms
    // and torso take the current level's colour (levels ending '1' to '6' only), its legs the
    // first colour and its mask textures the second; the mask itself takes (first, first,
    // second). Other kinds are left alone.
    void SetWevari(MtRGBABytes first, MtRGBABytes second, McIdentifier maskID);
    // A generic villager ('vlgr') becomes the named one: the mask 'mk8a', red all over, and half
    // speed for good. Other kinds are left alone.
    void SetOstrig();

    // The five speakers of the conversations whose models blink like the villagers'; content of
    // the conversation tables, none until it is known.
    inline static McIdentifier sBlinkingSpeakers[5] = {kNoIdentifier, kNoIdentifier, kNoIdentifier,
                                                       kNoIdentifier, kNoIdentifier};

    // Masks, bones, hits, the AI commands and the script's remaining requests.

    // The last added mask of that identifier is drawn second, its power off; '????' or an
    // identifier never added: none.
    void SwitchSecondMask(McIdentifier maskID);
    // Accepted; changes nothing.
    void SetEyeColor(const char*, MtRGBABytes) {}

    // One matrix per hierarchy bone (a standard index), applied after the bone's animated
    // local transform every pose; at most one per bone, in order of first insertion.
    void AdjustBoneMatrix(MtULong boneIndex, const McFastMatrix& matrix);
    void RemoveBoneMatrixAdjustment(MtULong boneIndex);

    // A hit: unless a flashing character other than the main one, a hurting hit (no attacker
    // character, or one that can do damage) starts the flash, forces the reaction move
    // (slot reaction + 6) and tells the script (event 40, force 1 to 10, attacker); an
    // attacker other than 0 then pushes the character at 10 per force along its heading, the
    // projectile's last step or the area object's heading. An attacker that is none of these
    // pushes nothing.
    void React(MtUInt16 reaction, MtUInt16 force, McIdentifier attacker, float flashTime);
    // Accepted; changes nothing.
    void RegisterDamage(McIdentifier, float, float, float, MtInt16) {}
    // Throws one to three reward pickups from where the motion system puts the character;
    // nothing without a motion system.
    void LaunchRewards();

    // The AI commands: each writes the state's parameters into mAIInfo and asks the AI
    // controller for the state, or sets one of its options. Nothing without an AI controller.
    void AIIdle();
    void AIPatrol();
    void AIChaseTarget();
    void AIAttackCurrentTarget(MtULong attack);
    // Nothing while reacting or flashing; force 0 counts as 1.
    void AIReact(MtUInt16 reaction, MtUInt16 force, McIdentifier attacker, float flashTime);
    void AIBlock();
    void AIDie(double seconds);
    void AIWatchTarget();
    void AIStun(double seconds);
    void AITakeOff();
    void AILand(float, float);
    void AISetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index);
    void AISetAmountToTurn(float degrees, double seconds);
    void AISetHandleReaction(bool on);
    void AISetBecomesHappy(bool on);
    void AISetCanChangeState(bool on);
    void AISetBenign(bool on);
    // True while chasing or watching, else whether the targeteer's current target is in sight.
    bool AIRukInSights();

    // Speed above 0 starts the bull run (the motion system drives the character forward at
    // that speed every step) and locks the camera's pitch; anything else ends it. Nothing
    // without a motion system.
    void SetBullRunMode(float speed);

    // The moving collision models touched this frame, six at most; a model is recorded once, in
    // the first free slot.
    void AddCollisionModel(GcCollisionModel* model);
    void ClearCollisionModel(GcCollisionModel* model);
    void ResetCollisionModels() { mCollisionArray.fill(nullptr); }
    // The collision physics' pass; nothing without one.
    virtual void CheckCollisions(double delta);

    // The object group's phases, which run a creature while the model director counts it
    // among the nearest characters; its key is the controller identifier.
    void PreProcessInGroup(double time, double step) override { PreProcess(time, step); }
    void CheckCollisionsInGroup(double step) override { CheckCollisions(step); }
    void CheckSecondaryCollisionsInGroup(double step) override;
    void ClearTransformedInGroup(bool secondary) override;
    void AnimateInGroup(double time, double step) override { Animate(time, step); }
    McIdentifier GroupKey() const override { return mControllerID; }

    // The render pass's mask steps: the worn mask at the pose's time while alive, after the
    // body; the second mask at time 0, after the pieces, also once dead.
    void DrawCurrentMask();
    void DrawSecondMask();
    McAutoRefPtr<GcMask> mSecondMask;
    std::array<GcCollisionModel*, 6> mCollisionArray{};

protected:
    // The fifteen joystick bindings of a controller whose driver is exactly a joystick, in its
    // 'ninp' tree; none for 'cnt1', which the key mapper serves.
    void MapControllerToKeyFlags(McIdentifier controller);
    bool Playing(MtULong first, MtULong count) const;
    // Makes the AI controller from the kind's AI table ("<path>/slb/<kind>_AIInfo.slb" with a
    // path) and resets mAIInfo; the table's errors pass to the caller.
    virtual void InitializeAIController(const char* path);
    // A targeteer that stands at the move interpreter's position and looks along its facing.
    void InitializeTargeteer();
    // The move interpreter, its move list and animations, the model, split triggers and the
    // first pose of the first move.
    void InitializeMoveList(const char* directory);
    // The skinned model, its shadow model, the bone map and one matrix per hierarchy bone.
    void InitializeModel(const char* path);
    // The body's box: "cylinder.slb" in the kind's folder, or "<directory>/slb/<kind>_cylinder.slb",
    // looked up in the character's own archive first. Null, with a line in the release log,
    // when it cannot be loaded; a directory too long for the path raises kLenTooLong.
    McAutoRefPtr<GcCylinderSLK> LoadCylinderTable(const char* directory);
    // New collision physics with the systems asked for between the local corners low and high,
    // and the attack spheres of "Root/Data/characters/<name>/spheres.cdx" on the bones.
    void CreateCollisionPhysics(const McPoint3d& low, const McPoint3d& high, MtULong systems);

private:
    // The end of a hive creature's death: full hit points, back at its hive's spawn point,
    // idle, fading in again.
    void Recycle(GcHive& hive);
    void AdvanceStatusEffect(double step);
    // The ice shell's identifier, and where it stands: 0.75 of the body's radius toward the
    // camera (along +z without one), raised by lift.
    McIdentifier FreezeID() const;
    McPoint3d FreezeShellPosition(float lift) const;
    // The body volume and its radius; none and 0 without a body.
    const GcCollisionObject* Body() const;
    float BodyRadius() const;
    // Empties the controller's trigger trees and removes its trigger map and context provider.
    void WithdrawInput();
    // Poses the bones at the current animation's present time, placed at the move interpreter's
    // position and yaw.
    void PoseFirstFrame();
    // The root placements of the animation pass; each changes the root matrix alone.
    void PlaceCarried(McFastMatrix& root) const;
    void PlaceOnVine(McFastMatrix& root, const McPoint3d& grip);
    void PlaceUnderAI(McFastMatrix& root) const;
    void PlaceFree(McFastMatrix& root, double dt);
    // The vector from the left hand to the root in the last pass's world matrices; zero
    // without either bone.
    McPoint3d GripOffset() const;
    // The ground point below the character, from the motion system or a ray.
    void PlaceShadow();
    // Draws a model over the body's bones, its count from the model's hierarchy; nothing
    // without bones, the model or its hierarchy.
    void DrawOverBones(McDrawableModel* model, float time);
    // The pieces, four times each along the trail for the trail creature.
    void DrawPieces();
    void DrawTrail(McDrawableModel* piece);

    // Skin-order scratch of the animation pass.
    std::vector<McFastMatrix> mReorder;

public:
    // Morph targets and special textures.
    struct _GtCharacterTexture {
        McFixedStringTemplate<255> name;
        bool active = false;
        float trans = 1.0f;
        float origTrans = 1.0f;
    };
    // A new morph model, filled from "Root/Data/characters/<mName>/<name>_targets.SLB" when that
    // table loads; a missing or refused table leaves it empty and mHasTargetMorph as it was.
    void InitTargetMorph(const _McBaseString& name);
    // Start a morph of the morph model; nothing without one. The flag has no effect.
    void MorphCharacter(MtULong first, MtULong end, float duration, bool flag);
    void MorphCharacterMid(MtULong first, MtULong middle, MtULong end, float duration, bool flag);
    void SetDisplayMorphModel(MtULong target);
    void AddMorphSpecialTextureDelta(float u, float v);
    // Records a special texture and scrolls it on the model by (u, v); with target morphs the
    // morph model's texture shift becomes (u, v).
    void AddSpecialTexture(const McFixedStringTemplate<255>& texture, float transparency, float u, float v);
    // Every special texture on or off; on gives the model the entry's transparency.
    void SetTextureState(bool on);
    // The update of a running morph; its end tells the script (event 13).
    void ProcessMorph(double dt);
    // With target morphs: the morph model in place of the body while it is on, else the body.
    void RenderMorphBody();

    McAutoRefPtr<GcMorphModel> mMorphModel;
    std::vector<_GtCharacterTexture> mCharacterTexture;
};

OSI_SCRIPT_CLASS(GcCharacter);
