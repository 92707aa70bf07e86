/*
 * Runs a stage machine from a frame hook and writes what it finds into a result the caller owns.
 * Each frame takes the played seconds first, then samples the ball, then runs the handler of the
 * current stage; handlers move on through Next, which restarts the stage's clock. After the fade
 * and the ball, the request, cover and uncover stages repeat, one switch at a time, until no style
 * is left. A failed switch goes straight to the last stage, which quits the game.
 */
#include "tests/e2e/MfRealClockRound.h"
#include "tests/e2e/MfPlayedSeconds.h"
#include "tests/e2e/MfSampleRun.h"

#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "tools/sample/MfSampleMoveables.h"
#include "tools/sample/MfSampleSlope.h"

#include <cmath>
#include <cstdio>

namespace {

using Group = GcCollisionPhysicsGroup;
using Transition = GcScreenTransition;

// Style numbers index the result arrays, so their size must stay equal to the first number that is
// not a style of its own.
static_assert(kTransitionStyles == Transition::kRandomStyle);
// Game seconds each stage may take, many times what it takes.
constexpr double kBallBound = 40.0, kSwitchBound = 10.0;
// The ball lies still this long to be at rest; still is within kStill of where it stopped.
constexpr double kRestSeconds = 1.0;
constexpr float kStill = 1e-3f;
// The first area's main model stands at this x; the ball's wall is placed from it.
constexpr float kAreaX = 0.0f;
// How near the ball's centre comes to one radius from the wall's face while touching it.
constexpr float kTouch = 0.1f * kSampleBallRadius;

const GcObjectMoveInterpreter* Ball()
{
    // A missing object or one of another type casts to null, and a ball without a move interpreter
    // counts as no ball too.
    const auto* ball = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(McIdentifier(MrFourCC("ball"))));
    return ball && ball->mMoveInterpreter ? &*ball->mMoveInterpreter : nullptr;
}

bool HeroHasInput()
{
    return GcGame::sRuk && GcGame::sRuk->GetInputState() == kNormalInput;
}

} // namespace

const char* MrTransitionStyleName(int style)
{
    static const char* const names[] = {"fade",    "wipe right", "wipe left", "wipe down",
                                        "wipe up", "wipe vert",  "wipe horiz"};
    return style >= 0 && style < kTransitionStyles ? names[style] : "none";
}

McRealClockRound::McRealClockRound(MtRealClockRound& found) : mFound(found)
{
    // Preset as faults, so a round that stops early still reports the styles it never reached.
    for (std::string& fault : mFound.mSwitches)
        fault = "no switch of this style was made";
}

void McRealClockRound::Frame(unsigned long frames)
{
    // The count starts only here; if the hook missed frame 0, no seconds would pass and no bound
    // would ever run out.
    if (frames == 0)
        MrCountPlayedSeconds();
    // The hero stands while the switches are made; the creatures would fight it meanwhile.
    McProcessManager::sCreaturePause = true;
    mFound.mFrames = frames;
    mFound.mPlayed = MrPlayedSeconds();
    // Watched in every stage, since the ball may come to rest while the fade is still being
    // judged.
    WatchTheBall();
    switch (mStage) {
    case MeStage::kFade:
        Fade();
        break;
    case MeStage::kBall:
        Rest();
        break;
    case MeStage::kRequest:
        Request(frames);
        break;
    case MeStage::kCovering:
        Cover();
        break;
    case MeStage::kUncovering:
        Uncover();
        break;
    case MeStage::kDone:
        Group::sFadeStyle = Transition::kRandomStyle;
        GcGame::QuitGame();
        break;
    }
}

void McRealClockRound::Next(MeStage stage)
{
    mStage = stage;
    mSince = Played();
}

void McRealClockRound::Fade()
{
    const GcCinemaEngine* scene = MrSampleScene();
    if (scene && scene->IsPlaying()) {
        mSawScene = true;
        if (!scene->mTransition) {
            mFound.mFade.clear();
            mFound.mFadeLifted = Played();
            Next(MeStage::kBall);
        }
    } else if (mSawScene) {
        mFound.mFade = "the scene ended with its fade still covering the picture";
        Next(MeStage::kBall);
    } else if (Played() - mSince >= kSwitchBound) {
        // Reached only while no scene has been seen playing; the preset fault then stands as the
        // finding.
        Next(MeStage::kBall);
    }
}

void McRealClockRound::WatchTheBall()
{
    const GcObjectMoveInterpreter* ball = Ball();
    if (!ball)
        return;
    const McPoint3d at = ball->mPosition;
    if (!mBallStart)
        mBallStart = at;
    // Compared with the place where it was last taken as still, not with the previous frame, so
    // slow creep adds up: at 0.0003 a frame the fourth frame is 0.0012 away, past kStill, and the
    // rest clock starts again.
    if (!mBallStill || std::fabs(at.mX - mBallStill->mX) > kStill ||
        std::fabs(at.mY - mBallStill->mY) > kStill || std::fabs(at.mZ - mBallStill->mZ) > kStill) {
        mBallStill = at;
        mBallStillFrom = Played();
    }
}

void McRealClockRound::Rest()
{
    const float wallX = kAreaX + kSampleBallWall.mFaceX;
    const bool still = mBallStill && Played() - mBallStillFrom >= kRestSeconds;
    // A ball touching the wall has its centre one radius from the face. It must also have moved
    // more than two radii toward lower x, so one that started there does not pass.
    const bool atTheWall = still && std::fabs(mBallStill->mX - wallX - kSampleBallRadius) < kTouch &&
                           mBallStart->mX - mBallStill->mX > 2.0f * kSampleBallRadius;
    const bool sceneOver = !MrSampleScene() && HeroHasInput();
    if (atTheWall && sceneOver) {
        // The mark is when the ball stopped, not when that was confirmed: still from 12.0 and
        // accepted at 13.0, it records 12.0.
        mFound.mBallAtRest = mBallStillFrom;
        Next(MeStage::kRequest);
    } else if (Played() - mSince >= kBallBound) {
        char fault[200];
        std::snprintf(fault, sizeof fault,
                      "%s: the ball stands %.3f from the wall's face (a radius is %.3f), still for %.2f s",
                      !mBallStill  ? "no ball"
                      : !sceneOver ? "the scene kept the game"
                      : still      ? "at rest away from the wall"
                                   : "the ball never came to rest",
                      mBallStill ? double(mBallStill->mX - wallX) : 0.0, double(kSampleBallRadius),
                      Played() - mBallStillFrom);
        mFound.mBall = fault;
        // A fault of the ball alone does not prevent the switches, but a scene that still holds
        // the game does.
        Next(sceneOver ? MeStage::kRequest : MeStage::kDone);
    }
}

// k runs from 1 to 7 and is taken modulo 7, which gives 1 to 6 and then 0. The flags Uncover sets
// are the only record of progress.
int McRealClockRound::Wanted() const
{
    // The wipes, then the fade.
    for (int k = 1; k <= kTransitionStyles; ++k)
        if (const int style = k % kTransitionStyles; !mFound.mSwitched[style])
            return style;
    return -1;
}

void McRealClockRound::Request(unsigned long frames)
{
    const int style = Wanted();
    if (Group::sFadeState != Group::kNoFade || sSpinMask || !HeroHasInput()) {
        if (style >= 0 && Played() - mSince >= kSwitchBound) {
            mRequested = style;
            // Cleared so that Fail charges the style now wanted, not the one left from the
            // previous switch.
            mStyle = -1;
            Fail("the game never stood ready for the switch");
        }
        return;
    }
    if (style < 0) {
        Next(MeStage::kDone);
        return;
    }
    ++mFound.mSwitchesAsked;
    mRequested = style;
    mStyle = -1;
    mFrom = GcAreaDirector::sCurAreaID;
    // Set before the switch starts; Cover reads back the style the transition really took.
    Group::sFadeStyle = MtUInt8(style);
    mRound.Switch(frames);
    Next(MeStage::kCovering);
    // Kept apart from mSince, which Next resets at each stage, so the time covers both covering
    // and uncovering.
    mRequestedAt = Played();
}

void McRealClockRound::Fail(const char* what)
{
    const int style = mStyle >= 0 ? mStyle : mRequested;
    char fault[200];
    std::snprintf(fault, sizeof fault, "%s (fade state %d, alpha %d, %s)", what, int(Group::sFadeState),
                  int(Group::sScreenTrans->mAlpha),
                  HeroHasInput() ? "the hero has its input" : "the hero has no input");
    mFound.mSwitches[style] = fault;
    // A transition that stands holds the game: nothing more can be switched.
    Next(MeStage::kDone);
}

void McRealClockRound::Cover()
{
    // Taken once, when the fade first leaves kNoFade; Uncover uses it as an index and so relies on
    // this having run.
    if (mStyle < 0 && Group::sFadeState != Group::kNoFade)
        mStyle = Group::sScreenTrans->mStyle;
    if (Group::sFadeState == Group::kFadeIn) {
        // The area is switched only at full cover.
        if (GcAreaDirector::sCurAreaID == mFrom)
            Fail("covered, but the area stayed");
        else
            Next(MeStage::kUncovering);
    } else if (Played() - mSince >= kSwitchBound) {
        Fail("the screen was never covered");
    }
}

void McRealClockRound::Uncover()
{
    if (Group::sFadeState == Group::kNoFade && !sSpinMask) {
        if (Group::sScreenTrans->mState != Transition::kTransitionIdle) {
            Fail("the switch ended with its transition still showing");
        } else if (!HeroHasInput()) {
            Fail("uncovered, but the hero's input did not come back");
        } else {
            // Credited to the style the transition took; if that was not the one asked for, Wanted
            // offers the missing one again.
            mFound.mSwitched[mStyle] = true;
            mFound.mSwitches[mStyle].clear();
            mFound.mSwitchSeconds += Played() - mRequestedAt;
            Next(MeStage::kRequest);
        }
    } else if (Played() - mSince >= kSwitchBound) {
        Fail("the new area was never uncovered");
    }
}
