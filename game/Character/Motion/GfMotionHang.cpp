/*
 * Keeps a hanging hero in place at a cliff and ends the hang once the ledge is lost. LedgeProbes
 * derives two segments from the left hand bone and mHangingWallNormal, one into the wall and one
 * down onto the ledge. RefineHanging casts both to correct mNewLoc and to decide whether the hang
 * goes on, while RenderMotion draws the same segments as red lines. The wall normal and
 * kHangingAtCliff must be set before refining.
 */
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

namespace {

const McIdentifier kLeftHand{MrHashString(_McBaseString("Bip01_L_Hand"))};

// How far above the hand each hero's wall probe runs.
float HandRaise(McIdentifier hero)
{
    switch (hero.mIdentifier) {
    case MrFourCC("uvno"):
        return 0.7f;
    case MrFourCC("vyra"):
        return 1.0f;
    case MrFourCC("drav"):
        return 0.2f;
    default:
        return 0.0f;
    }
}

McPoint3d Point(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

} // namespace

// On false the four points are left unset. A true result from HeroBonePosition also proves that
// the hero exists, so sRuk needs no second test.
bool GcMotionSystem::LedgeProbes(McPoint3d& wallStart, McPoint3d& wallEnd, McPoint3d& ledgeTop,
                                 McPoint3d& ledgeBottom) const
{
    McPoint3d hand;
    if (!HeroBonePosition(kLeftHand, hand))
        return false;
    const McPoint3d n = Point(mHangingWallNormal);
    wallStart = hand + McPoint3d(0.0f, HandRaise(GcGame::sRuk->mCharacterID), 0.0f) + n;
    // With a unit normal the ray starts 1 in front of the hand and ends 0.5 behind it.
    wallEnd = wallStart - n * 1.5f;
    ledgeBottom = hand - n * 0.5f;
    ledgeTop = ledgeBottom + McPoint3d(0.0f, 1.5f, 0.0f);
    return true;
}

void GcMotionSystem::RefineHanging()
{
    const GcRuk* hero = GcGame::sRuk;
    if (!(mMS_Flags & kHangingAtCliff) || !hero)
        return;
    const auto endHang = [this] {
        mMS_Flags &= ~kHangingAtCliff;
        if (GcCharacterMoveInterpreter* mover = CharMoveInterpreter())
            mover->ForceAnim(kFallStartSlot);
    };
    if (hero->IsPlayingAnim(kHangingSlot)) {
        McPoint3d wallStart, wallEnd, ledgeTop, ledgeBottom;
        // Without the hand bone the hang goes on unrefined.
        if (!LedgeProbes(wallStart, wallEnd, ledgeTop, ledgeBottom))
            return;
        McPoint3d hand;
        HeroBonePosition(kLeftHand, hand);
        if (const GtRayResult wall = GcOctreeDirector::CastRay(wallStart, wallEnd); wall.mPolys) {
            // The hand is 1 from the start along the normal, so a hit at 0.7 means it is 0.3 deep,
            // and x and z move by that 0.3. Height is left alone because the probe may run above
            // the hand.
            const McPoint3d d = wall.mHit - wallStart;
            // Only a hand sunk into the wall is pushed out; the hero is never pulled in.
            if (d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ < 1.0f) {
                mNewLoc.mX += wall.mHit.mX - hand.mX;
                mNewLoc.mZ += wall.mHit.mZ - hand.mZ;
            }
        }
        // Nothing between 1.5 above the hand and the hand's own height, 0.5 into the wall, means
        // there is no ledge left to hold.
        if (!GcOctreeDirector::CastRay(ledgeTop, ledgeBottom).mPolys)
            endHang();
        return;
    }
    // Grabbing and pulling up are the other stages of a hang; with neither in progress the hang is
    // over and its velocity is dropped.
    if (!(mMS_Flags & kPullingUp) && !hero->IsPlayingAnim(kPullUpSlot) && !hero->IsPlayingAnim(kGrabSlot)) {
        endHang();
        SetVelocity(0.0f, 0.0f, 0.0f);
    }
}

void GcMotionSystem::RenderMotion()
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    McPoint3d wallStart, wallEnd, ledgeTop, ledgeBottom;
    if (!renderer || !GcGame::sRuk || !LedgeProbes(wallStart, wallEnd, ledgeTop, ledgeBottom))
        return;
    McMatrix identity;
    identity.MakeIdentity();
    renderer->PushModelTransform(identity);
    renderer->DrawLine(&wallStart, &wallEnd, kRedRGBAFloats, 3.0f);
    renderer->DrawLine(&ledgeBottom, &ledgeTop, kRedRGBAFloats, 3.0f);
    renderer->PopModelTransform();
}
