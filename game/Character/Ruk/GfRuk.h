#pragma once
// The player's hero: a character steered by the keyboard's controller 'cnt1', which the object
// group runs every frame as its hero. One hero exists at a time; GcGame::sRuk points to it.

#include "Character/GfCharacter.h"
#include "Object/PhysicsGroup/GfBAGroupMember.h"
#include "script/osi/MfOSIClassName.h"

class GcRuk : public GcCharacter, public GcBAGroupMember {
public:
    // Nothing loaded; for tests that need a hero only as far as input reaches it.
    GcRuk() = default;
    // The character of the hero's kind under 'cnt1', steered by the player ('ninp'), with a
    // model shadow; the ammunition count is filled and the script told (event 50). The
    // character's construction errors pass to the caller.
    GcRuk(const char* name, McIdentifier heroID, const char* path);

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
    // first four characters give. A table that cannot be loaded changes nothing (one line in
    // the release log): a new hero stays without a body. A directory too long for the table's
    // path raises kLenTooLong. The identifier is not used.
    void InitializeCollisionPhysics(McIdentifier, const char* directory);
    // The corners read at set-up, in the hero's own frame.
    void GetCollisionPts(McPoint3d& min, McPoint3d& max) const;

    // Both run on the object group's clock while it runs the hero on real time; the pre-pass
    // first runs the vine step on the frame's own clock.
    bool PreProcess(double time, double step) override;
    bool Process(double time, double step) override;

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

    MtUInt16 mMaxAmmo = 250;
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

private:
    // The group's clock in place of the frame's, while it hands one in.
    void UseGroupClock(double& time, double& step) const;
};

OSI_SCRIPT_CLASS(GcRuk);
