#pragma once
// The player's hero: a character steered by the keyboard's controller 'cnt1', which the object
// group runs every frame as its hero. One hero exists at a time; GcGame::sRuk points to it.

#include "Character/GfCharacter.h"
#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "script/osi/MfOSIClassName.h"

#include <array>
#include <vector>

class GcDragItem;
class GcElementalPower;
class GcGlyph;
class GcMoveableObj;
class GcShield;
class GcTargetingReticle;
class GcTelekineticPower;
class GcZorvZirivuv;
class McAction;

class GcRuk : public GcCharacter {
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
    // Takes the shots', the drag tool's and the reticle's registrations back, stops the weather
    // special, then the character's clean-up, then takes the joke key out.
    void CleanUp() override;

    // Whether the glyph weather special may start: always without a glyph, else once it is
    // found and while it is not running.
    virtual bool GlyphDone();
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState state);

    // A footstep on a surface that leaves one: a footprint below the bone in the next of the 16
    // footprint slots (the ring's order fades the older ones), or a puff of dust there; neither
    // while the feet or the head are in water.
    virtual void AddFootprint(McIdentifier bone);
    virtual void AddDust(McIdentifier bone);
    // A splash where the hero's body first meets the water.
    virtual void AddSplash(const McPoint3d& point);
    // A ripple on still water at the point, in the next of the 16 ripple slots, at most one
    // each half second of game time (counted across heroes and areas); it grows and fades in
    // the scene pass. The flow direction is not used.
    void AddRipple(const McPoint3d& point, double time, const McPoint3d& flow);
    static double sLastRippleTime;
    // The hero's death: a flash and a burst at the hero, its fade out, the drag tool, the
    // weather special and the decoy ended, the area's pickups and every character back as they
    // were. Each call starts it again.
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
    // the vine step (on the frame's own clock), the decoy's idle loop, telekinesis while active,
    // the shots in flight, then the character's pre-pass. The scene pass: the decoy's fade, the
    // smoke, bubbles and surf words, the reticle shown or hidden, the character's scene pass
    // (whose answer it gives), the shield, the drag tool, the lift, the weather special, then the
    // ripples.
    bool PreProcess(double time, double step) override;
    bool Process(double time, double step) override;

    // Forces the lift (forceable animation 33) of the object and pauses the creatures until it
    // is done (event 39).
    void LiftObject(McIdentifier object);
    // The hero's revival: a flash, its fade in, at least 50 shots (event 50 when raised) and its
    // effects restarted.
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

    // What the object group runs on its hero beyond a character's phases: its own clock.
    void AnimateInGroup(double time, double step) override;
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
    MtULong mDraggerRestrictCameraMode = 5;
    bool mTranslating = false;
    // The object group's real-clock time and step; 0 time: the frame's own.
    double mNewCurrent = 0.0;
    double mNewDelta = 0.0;
    McPoint3d mCollisionMinPt;
    McPoint3d mCollisionMaxPt;

    // The damage of one of the hero's hits.
    MtUInt16 mRukDamage = 5;

    // The hero's pose step and its powers. The pose step: the decoy's pose, the right arm aimed
    // at the reticle's point while the move shoots (the shot loop stops when it no longer
    // does), the character's pose, the hero on its vine, the timed effects of the special
    // attacks, the shot, then the joke effects; on the object group's clock while it hands one
    // in.
    void Animate(double time, double step) override;
    void SpecialProcess(double time, double step);
    // The shot leaves the hand (the left for Fenu and Vask) toward the reticle's point. Both
    // answer 0.
    MtULong SetupElementalPower(float speed, float size, float life, float detonateRadius, MtUInt16 frames);
    MtULong AimElementalPower();
    // One shot, when more than 0.2 s (keyboard-only controls or the first mouse button held)
    // or 1 s of the real clock have passed since the last and ammunition is left: one less
    // (event 50), the shot loop, the shot and the flash of the shot light.
    void LaunchElementalPower();
    bool LaunchedElemental() const;
    // Up to the cap; the script hears the count (event 50) even when it is full.
    void AddAmmo(MtUInt16 count);
    // The drag tool leaves the right forearm for the reticle's point, the hero's targeteer
    // looking from the forearm along that line; the tool's result codes, 0 before its set-up.
    MtULong ShootDragger();
    // Telekinesis, made on the first activation and kept; the weather special.
    void ActivateTelekinesis();
    void DeactivateTelekinesis();
    void StartGlyph();
    // Restarts every effect the hero keeps (a weapon effect a script hid shows again).
    void ResetEmitters();
    // The joke key (P) of Uvno, Dravek and Vask while the joke switch is on: put in at the
    // construction, taken out with its sound at the clean-up or the destruction.
    void InstallJokeKey();
    void RemoveJokeKey();
    // The joke key's press and release.
    void KeyPressed(const McAction* action);

    McAutoRefPtr<GcElementalPower> mElemental;
    // The real clock's seconds at the last shot.
    double mElementalTimer = 0.0;
    McAutoRefPtr<GcTargetingReticle> mReticle;
    McAutoRefPtr<GcTelekineticPower> mTelekinesis;
    McAutoRefPtr<GcGlyph> mGlyph3;
    MtULong mpSplashingEmitter = 0;
    // The decoy's bone matrices in drawn order, and for each bone of its hierarchy the drawn
    // slot it takes (-1: none).
    std::vector<McFastMatrix> mIllusionMatrixList;
    std::vector<MtLong> mIllusionMatrixMapTable;
    // Whether this hero put the joke key in, so that only it takes the key out again.
    bool mJokeKeyInstalled = false;
    // Set when the hero is put elsewhere off a vine: its bones stand at the vine until the next
    // pose, so the vine step right after catches nothing with them.
    bool mPoseAtVine = false;

    // Whether model shadows may be drawn this frame: not while the hero is dead or hangs, nor
    // while its feet or head are under water unless the camera is under water too.
    bool CanCastShadow() const;

    // The hero has landed on the character.
    virtual void JumpOn(GcCharacter* creature);
    // With the collision boxes on, the shots' paths and the motion probes; the decoy, then the
    // character's drawing. Always -1.
    int Render() override;

    // Fenu only: the vines' pre-pass, then the left hand catches a vine (the hero stops and
    // hangs, forceable animation 51), the hanging hero follows the vine's hold matrix, or the
    // hero that let go leaves with the vine's swing and falls into 'l020'.
    void HandleVine(double time, double step);
    // Turns the vine the hero hangs on by pi degrees per unit of turn; nothing without one.
    void OrientOnVine(float turn);
    // A hero put somewhere else (an entry, another area, a talk, a script's place) no longer
    // holds the vine it hung on or had just let go of: the vine is free at once and gives no
    // swing, and the hero stands idle.
    void LeaveVine();
    // LeaveVine for a placer that starts an animation of its own (a cut-scene's): the hero is
    // not made to stand idle, which would take over from that animation. False without a vine.
    bool DropVine() override;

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

public:
    // A blow of the hero: a combat hit from 'cnt1' on the creature, its force the hero's damage
    // times the factor.
    void HitCreature(GcCharacter* creature, float factor);
    // The close attack of Vyra, Fenu and Vask: a high or low strike (slot 59 or 60) at the
    // creature in reach, marked when asked; false when none is in reach or slot 59 plays.
    bool StandardCloseAttack(bool mark, McIdentifier leftOut);
    // A collision top of 2 or more.
    bool CheckCreatureHeight(GcCharacter* creature) const;
    // The area object when it is nearer than 3 units beyond the hero's radius, else null.
    GcMoveableObj* CheckNearObjects(McIdentifier objectID) const;
    // The first shown, living, hostile AI-driven character (the fire boss 'drag' whatever it is)
    // within reach and ahead of the hero, other than of the kind left out; null when none.
    GcCharacter* CheckNearCharacters(McIdentifier leftOut) const;

    // The decoy: made (or a fading one revived) where the hero stands, and the creatures aim
    // at it; nothing while one stands. The hero is drawn half transparent meanwhile.
    void ActivateIllusion();
    // Where creatures aim at the hero: the decoy while there is one, else the hero.
    const McPoint3d& GetIllusionPosition() const;
    // The decoy's model instance, its bone map by slot (-1: none) and its matrices; no decoy
    // when the hero's own model file gives none.
    void InitializeIllusionModel();
};

OSI_SCRIPT_CLASS(GcRuk);
