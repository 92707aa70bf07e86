#pragma once
// The hero's targeting reticle: each shown frame it looks 300 units along the camera's view for
// a character or vine, a moveable object or the world, marks the aimed point and what lies
// there for the powers, turns its halves green over targets the hero can take within its drag
// tool's reach less 3 (never for a hero without the tool), and fades its crosshair near the
// eye. Its sprites belong to the unlit director and are found there by identifier at each use;
// it does nothing while there is no hero or camera.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "foundation/MfSharedConstants.h"

class GcEmitter;

class GcTargetingReticle : public McProcess {
public:
    static constexpr float kReach = 300.0f;

    // Both halves and the crosshair, read from loose files, registered and shown; the emitter
    // started.
    GcTargetingReticle();
    ~GcTargetingReticle() override;

    // One frame of aiming. Always true.
    bool Process(double time, double step) override;
    void Show();
    void Hide();
    // The sprites and the emitter go; the reticle does nothing from then on.
    void CleanUp();
    McPoint3d GetTargetedPosition() const { return mTargetedPosition; }

    McPoint3d mReticlePosition;
    McPoint3d mTargetedPosition;
    McIdentifier mElementTarget{kNoIdentifier};
    McIdentifier mToolTarget{kNoIdentifier};
    McIdentifier mIgnoreTarget{kNoIdentifier};
    bool mDestroyed = false;
    bool mIsShown = false;
    bool mIsElementReticleColorChanged = false;
    bool mIsToolReticleColorChanged = false;
    float mSize = 1.0f;
    GcEmitter* mpEmitter = nullptr;

private:
    // Registers a half of the art at the reticle's position, shown.
    void MakeHalf(McIdentifier id, const char* art);
    void TurnGreen(bool tool);
    void TurnBack(bool tool);
    void SetEmitterColour(bool green);
};
