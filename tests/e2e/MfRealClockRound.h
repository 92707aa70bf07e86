#pragma once
// For a hook of MrRunSampleOnTheWallClock with the opening scene playing: what a player meets on
// the wall clock, judged by the game's state. The opening scene's fade lifts while the scene
// plays; the ball comes to rest against the wall past its ramp; then the hero is sent through the
// gates round the areas once for each style of the screen transition (the fade last: one that
// stands holds the game), each switch covering the screen, changing the area, uncovering it and
// giving the hero its input back. Each stage is bounded in the game seconds the game's processes
// are given (MrPlayedSeconds), many times what it takes; the round then quits the game.
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "tests/e2e/MfGateRound.h"

#include <optional>
#include <string>

inline constexpr int kTransitionStyles = 7;

const char* MrTransitionStyleName(int style);

// What the round found: each stage's fault, empty where it held, and the game seconds played
// (from the first frame) at its marks.
struct MtRealClockRound {
    std::string mFade = "the opening scene never played";
    std::string mBall;
    std::string mSwitches[kTransitionStyles];
    bool mSwitched[kTransitionStyles] = {};
    int mSwitchesAsked = 0;
    // The fade's end and the ball's rest (-1: never), and the switches made, from the request to
    // the hero's input back.
    double mFadeLifted = -1.0, mBallAtRest = -1.0, mSwitchSeconds = 0.0;
    unsigned long mFrames = 0;
    double mPlayed = 0.0;
};

class McRealClockRound {
public:
    explicit McRealClockRound(MtRealClockRound& found);

    // For the hook, each frame with the frames run so far.
    void Frame(unsigned long frames);

private:
    enum class MeStage { kFade, kBall, kRequest, kCovering, kUncovering, kDone };

    double Played() const { return mFound.mPlayed; }
    void Next(MeStage stage);
    void Fade();
    void WatchTheBall();
    void Rest();
    int Wanted() const;
    void Request(unsigned long frames);
    void Fail(const char* what);
    void Cover();
    void Uncover();

    MtRealClockRound& mFound;
    MeStage mStage = MeStage::kFade;
    double mSince = 0.0;
    bool mSawScene = false;
    std::optional<McPoint3d> mBallStart, mBallStill;
    double mBallStillFrom = 0.0;
    McGateRound mRound{0};
    // The style asked for, and the one the transition made.
    int mRequested = -1, mStyle = -1;
    double mRequestedAt = 0.0;
    McIdentifier mFrom;
};
