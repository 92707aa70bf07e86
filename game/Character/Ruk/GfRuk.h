#pragma once
// The player's hero: a character steered by the keyboard's controller 'cnt1', which the object
// group runs every frame as its hero. One hero exists at a time; GcGame::sRuk points to it.

#include "Character/GfCharacter.h"
#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "script/osi/MfOSIClassName.h"

#include <array>

class GcDragItem;
class GcShield;
class GcZorvZirivuv;

class GcRuk : public GcCharacter, public GcBAGroupMember {
public:
    // Nothing loaded; for tests that need a hero only as far as input reaches it.
    GcRuk();
    static constexpr MtUInt16 sMaxFootprints = 16;
    static constexpr MtUInt16 sMaxRipples = 16;
    static constexpr MtUInt16 sMaxWeaponEmitters = 8;
    static constexpr MtUInt16 sMaxSpeedEmitters = 8;
    // The point light that goes with the hero's shots.
    static constexpr McIdentifier sProjLightID{MrFourCC("pLit")};

    // The character of the hero's kind under 'cnt1', steered by the player ('ninp'), with its
    // shield and drag tool, 16 footprint sprites 'foot' + i and 16 ripple sprites 'ripl' + i
    // among the unlit objects, its shot light 'pLit' in the hero's colour (Vask also his sword
    // light 'swrd', shown, and the mask 'surf'), its smoke, bubbles and (Vyra, Yselin, Vask)
    // surf emitters and a model shadow; the ammunition count is filled and the script told
    // (event 50). The character's construction errors pass to the caller.
    GcRuk(const char* name, McIdentifier heroID, const char* path);
    // Takes back the lights, sprites and emitters the construction registered.
    ~GcRuk() override;
    // Puts the drag tool away, then the character's clean-up.
    void CleanUp() override;

    // Whether the glyph weather special may start.
    virtual bool GlyphDone() { return false; }
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState) { return false; }

    // A footprint, or a puff of dust, under the bone (a footstep on a surface that leaves one).
    virtual void AddFootprint(McIdentifier) {}
    virtual void AddDust(McIdentifier) {}
    // Where the hero's body first meets the water. The hero has no particle effects yet, so
    // the splash shows nothing; a hero that draws them overrides it.
    virtual void AddSplash(const McPoint3d&) {}
    // The hero's death; each call starts it again.
    virtual void RukMustDie();
    // The hero's body: a cylinder between the corners of its cylinder table
    // ("Root/Data/characters/<kind>/cylinder.slb", or "<directory>/slb/<kind>_cylinder.slb"),
    // looked up in its own archive first, with the attack spheres of the folder its name's
    // first four characters give. A directory too long for the table's path raises
    // kLenTooLong. The identifier is not used.
    void InitializeCollisionPhysics(McIdentifier, const char* directory);
    // The corners read at set-up, in the hero's own frame. A hero without its table cannot
    // play: a missing or damaged table is named in the release log and raises kFileBad.
    void GetCollisionPts(McPoint3d& min, McPoint3d& max) const;

    // Both run on the object group's clock while it runs the hero on real time. The pre-pass:
    // the vine step (on the frame's own clock), the decoy's idle loop, then the character's
    // pre-pass. The scene pass: the decoy's fade, the smoke, bubbles and surf words, the
    // character's scene pass (whose answer it gives), the shield, the drag tool, the lift, then
    // the ripples.
    bool PreProcess(double time, double step) override;
    bool Process(double time, double step) override;

    // Forces the lift (forceable animation 33) of the object and pauses the creatures until it
    // is done (event 39).
    void LiftObject(McIdentifier object);
    // The hero's revival: the script hears event 50 with 50.
    void RukIsAlive();
    // Starts the decoy's fade, when there is a decoy.
    void DeactivateIllusion();
    // Drops the decoy: the hero's candidate target aims at the hero again.
    void RealDeactivateIllusion();
    // Stops the fade and sets the hero's transparency (0.6 concealed, 1.0 not).
    void ActivateConcealment();
    void DeactivateConcealment();
    // The scripted effects by number: a pair of hand effects (class 20 or 21) at both hands,
    // or the weapon effects shown (EmitterBegin) or hidden (EmitterEnd); other numbers do
    // nothing. The second value is not read.
    void EmitterBegin(MtULong effect, MtULong);
    void EmitterEnd(MtULong effect, MtULong);
    // The emitter of an effect by its handle; null when it has none or it has ended.
    static class GcEmitter* EmitterOf(MtULong handle);

    // What the object group runs on its hero.
    void PreProcessInGroup(double time, double step) override { PreProcess(time, step); }
    void CheckCollisionsInGroup(double step) override;
    void CheckSecondaryCollisionsInGroup(double step) override;
    void ClearTransformedInGroup(bool secondary) override;
    void AnimateInGroup(double time, double step) override;
    McIdentifier GroupKey() const override { return mControllerID; }
    void SetGroupClock(double now, double step) override
    {
        mNewCurrent = now;
        mNewDelta = step;
    }

    McAutoRefPtr<GcDragItem> mDragger;
    MtUInt16 mMaxAmmo = 250;
    McAutoRefPtr<GcShield> mShield;
    MtUInt16 footprintIndex = 0;
    MtUInt16 rippleIndex = 0;
    // The effects by emitter handle (0: none), so that one that ended by itself is never
    // written to.
    std::array<MtULong, sMaxWeaponEmitters> mpWeaponEmitters{};
    std::array<MtULong, sMaxSpeedEmitters> mpSpeedEmitters{};
    MtULong mpSmokeEmitter = 0;
    MtULong mpBubblesEmitter = 0;
    MtULong mpSurfEmitter1 = 0;
    MtULong mpSurfEmitter2 = 0;
    McIdentifier mLiftObjID = kNoIdentifier;
    // The decoy, while there is one, and its fade.
    McAutoRefPtr<McDrawableModel> mIllusionModel;
    McAutoRefPtr<GcZorvZirivuv> mIllusionZirivuv;
    McPoint3d mIllusionPosition;
    McPoint3d mIllusionOrientation;
    bool mDeactivate = false;
    // The hero's hits count double.
    bool mStrengthActive = false;
    McIdentifier mSpecialTarget = kNoIdentifier;
    McIdentifier mLastSpecialAnimID = kNoIdentifier;
    bool mAddedBoneAdjustment = false;
    // The life the script last reported; 0 (no smoke) until it reports one.
    MtULong mLife = 0;
    // Kept for the drag tool's camera and the script's translation switch.
    MtULong mDraggerRestrictCameraMode = 0;
    bool mTranslating = false;
    // The object group's real-clock time and step; 0 time: the frame's own.
    double mNewCurrent = 0.0;
    double mNewDelta = 0.0;
    McPoint3d mCollisionMinPt;
    McPoint3d mCollisionMaxPt;

    // The damage of one of the hero's hits.
    MtUInt16 mRukDamage = 5;

    // Whether model shadows may be drawn this frame: not while the hero is dead or hangs, nor
    // while its feet or head are under water unless the camera is under water too.
    bool CanCastShadow() const;

    // The hero has landed on the character.
    virtual void JumpOn(GcCharacter*) {}
    // The character's drawing, then, with the collision boxes on, the motion probes.
    int Render() override;

    // Fenu only: the vines' pre-pass, then the left hand catches a vine (the hero stops and
    // hangs, forceable animation 51), the hanging hero follows the vine's hold matrix, or the
    // hero that let go leaves with the vine's swing and falls into 'l020'.
    void HandleVine(double time, double step);
    // Turns the vine the hero hangs on by pi degrees per unit of turn; nothing without one.
    void OrientOnVine(float turn);
    // The character's posing; a hero hanging on a vine then stands where the vine holds it, its
    // position 1.5 above its right foot and its facing the vine's turned by its offset.
    void Animate(double time, double dt) override;

private:
    // The group's clock in place of the frame's, while it hands one in.
    void UseGroupClock(double& time, double& step) const;
    // The construction's registrations and their release.
    void AddGroundSprites();
    void AddLights();
    void SetUpEmitters();
    void CleanUpEmitters();
    // The scene pass's own steps.
    void FadeDecoy();
    void SetEffectWords();
    void CarryLift();
    void GrowRipples(double step);
};

OSI_SCRIPT_CLASS(GcRuk);
