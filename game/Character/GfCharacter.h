#pragma once
// The character shared by the hero, creatures and bosses: who steers it (its input state), the
// hook through which every key flag passes, and the companions input reaches (move
// interpreter, motion system, AI controller, a carrier).

#include "Character/GfCharacterAIController.h"
#include "Character/GfCharacterMoveInterpreter.h"
#include "Character/GfMotionSystem.h"
#include "foundation/MfReferenceCountable.h"
#include "input/MfAction.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastMatrix.h"

#include <array>
#include <vector>

class GcCharacter : public MxReferenceCountable {
public:
    // Forced-move slots the hook and the queries test.
    static constexpr MtULong kSurfaceSwimSlot = 34;
    static constexpr MtULong kSecondSwimSlot = 36;
    static constexpr MtULong kFirstHangSlot = 46;

    // An empty character: no move interpreter, motion system or AI.
    GcCharacter() = default;
    // Stores the identifiers, makes the provider named controllerID with no current context and
    // enters inputState; a character that starts under normal input is a human player with its
    // joystick bindings.
    GcCharacter(McIdentifier characterID, McIdentifier controllerID, McIdentifier inputState);
    // Releases the joystick bindings and split triggers: the controller's trees of 'ninp',
    // 'aiin' and 'none', and of context 0, where splits of unknown key flags were filed.
    ~GcCharacter() override;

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
    // Morphs between targets are not built into characters: nothing happens and the answer is
    // false.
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
    bool IsIdling() const { return Playing(0, 1); }
    bool IsFalling() const { return Playing(1, 4); }
    // Also while the hero plays a stall move, whichever character is asked.
    bool IsStalling() const;
    bool IsReacting() const { return Playing(6, 4); }
    bool IsPushing() const { return Playing(11, 1); }
    bool IsRunning() const { return Playing(12, 4); }
    bool IsSwimming() const { return Playing(34, 12) || Playing(57, 1); }
    bool IsDiving() const { return Playing(37, 1); }
    bool IsDolphinDiving() const { return Playing(45, 1); }
    bool IsSurfacing() const { return Playing(35, 1); }
    bool IsPullingUp() const { return Playing(48, 1); }
    // Also while the motion system hangs at a cliff.
    bool IsHanging() const;

    GcCharacterMoveInterpreter* GetMoveInterpreter() const { return mMoveInterpreter; }

    // One extra matrix for a hierarchy bone, applied after its animation in every pass.
    struct _GtBoneAdjustment {
        McFastMatrix matrix;
        MtULong boneIndex;
    };
    enum GeShadowType : MtUInt8 { NO_SHADOW = 0, SPRITE_SHADOW = 1, MODEL_SHADOW = 2 };
    // A model drawn over the body's bones, found again by its identifier.
    struct _GcPiecePair {
        McIdentifier findID;
        McAutoRefPtr<McDrawableModel> thePiece;
    };

    // Entry i names hierarchy bone i: the biped names, and those of models without a biped.
    static constexpr MtULong kMaxBones = 100;
    static constexpr MtULong kNoBone = 0xFFFFFFFF;
    static const std::array<McIdentifier, kMaxBones> mBones;
    static const std::array<McIdentifier, kMaxBones> mNonBipBones;
    // The lowest hierarchy bone below the body hierarchy's count named so in either table, or
    // kNoBone.
    MtULong GetPreReorderBoneIndex(McIdentifier bone) const;
    // The bone's entry in mMatrixList once the animation pass has put it in skin order, or
    // kNoBone when the body has no such bone or the skin has no slot for it.
    MtULong GetBoneIndex(McIdentifier bone) const;

    // The animation pass: poses the bones from the move interpreter's animation, places the
    // root in the world (carried, on a vine, under AI input or freely), leaves one world
    // matrix per skin bone in mMatrixList and finds the ground below the character.
    virtual void Animate(double time, double dt);
    // Draws the body (skinned, or rigid without bones), lit, then the pieces and the second
    // mask, and puts the lighting back; always -1, so the character is never drawn again later
    // in the frame.
    virtual int Render();

    // Loads every entry's animation and numbers the entries in visiting order; a character
    // that no player steers also loads each animation's bone hierarchy.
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

    McFixedStringTemplate<255> mName;
    McIdentifier mCharacterID;
    McIdentifier mControllerID;
    McIdentifier mAreaID;
    float mAnimationRate = 1.0f;
    // Opacity, 1 fully visible; the frame step adds mFadeSpeed times the step.
    float mTrans = 1.0f;
    float mFadeSpeed = 0.0f;
    bool mMdFade = false;
    bool mAlwaysMorph = false;
    bool mHasTargetMorph = false;
    bool mDoAttackRayCasting = false;
    bool mIsBoss = false;
    bool mTweak = false;
    MtInt16 mClimbMaterial = -1;
    bool mHumanPlayer = false;
    McAutoRefPtr<GcCharacterMoveInterpreter> mMoveInterpreter;
    McAutoRefPtr<GcMotionSystem> mMotionSystem;
    McAutoRefPtr<GcCharacterAIController> mAIController;
    // The character this one holds.
    GcCharacter* mHeldTarget = nullptr;
    // Set while another character carries this one.
    GcCharacter* mHolderObj = nullptr;
    McFastMatrix* mHolderMatrix = nullptr;
    // Set while the character hangs on a vine.
    McFastMatrix* mVineHolderMatrix = nullptr;
    // Yaw on the vine, relative to its hold frame; turns toward a rest at +-pi/2.
    float mOrientOffset = 0.0f;

    // The body and its bones. mMatrixList holds one matrix per bone of the body hierarchy:
    // hierarchy order inside the animation pass, skin order after it. mMatrixMapTable gives the
    // skin slot of hierarchy bone i, or -1.
    McAutoRefPtr<McDrawableModel> mpModel;
    std::vector<McFastMatrix> mMatrixList;
    std::vector<MtLong> mMatrixMapTable;
    bool mBipModel = false;
    bool mIsFrozen = false;
    bool mIsBrono = false;
    bool mDied = false;
    double mCurrentTime = 0.0;
    std::vector<McIdentifier> mScaledBones;
    std::vector<McPoint3d> mBoneScales;
    std::vector<_GtBoneAdjustment> mBoneAdjustments;
    // The swim attitude's last yaw (1000 for none yet) and smoothed lean.
    float mLastEulerRotY = 1000.0f;
    float mLastRoll = 0.0f;
    std::vector<_GcPiecePair> mPieces;
    // The trail history of "Dummy01" and "Dummy02" (five matrices each); only the trail
    // creature has them.
    std::vector<McFastMatrix> mBlurMatrixList[2];

    // The ground point below the character, found by every animation pass.
    McPoint3d mShadowPos;
    GeShadowType mShadowType = NO_SHADOW;
    // The bones as the pass left them before placing the root (hierarchy order), kept for the
    // model shadow while the shadow type is MODEL_SHADOW.
    std::vector<McFastMatrix> mShadowMatrixList;

protected:
    // The fifteen joystick bindings of a controller whose driver is exactly a joystick, in its
    // 'ninp' tree; none for 'cnt1', which the key mapper serves.
    void MapControllerToKeyFlags(McIdentifier controller);
    bool Playing(MtULong first, MtULong count) const
    {
        return mMoveInterpreter && mMoveInterpreter->IsPlayingForceable(first, count);
    }
    // Makes the AI controller from the character's AI table.
    virtual void InitializeAIController(const char* path);

private:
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
};

OSI_SCRIPT_CLASS(GcCharacter);
