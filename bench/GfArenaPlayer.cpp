/*
 * Plays the boss fight as a seeded random player. Play, meant to be called once a frame, keeps an
 * act for a random while, feeds its key or button to the game's input and then steers the view
 * with mouse counts toward a goal, usually the boss. Hold and Click remember the one key and one
 * button they have down, so that ReleaseAll can let them go when the act changes or the player is
 * destroyed. A heart that is shown overrides the act's own steering. Aiming corrects itself, as
 * each call measures the offset afresh from the places drawn.
 */
#include "bench/GfArenaPlayer.h"

#include "Area/GfGame.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfProjectile.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfDrawnPlace.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kW = 26, kA = 4, kS = 22, kD = 7, kSpace = 44;
constexpr int kAttackButton = 1, kJumpButton = 3;
constexpr unsigned long kFramesASecond = 150;
// Mouse counts a frame toward a place across and down the frame: half the way there (the hero
// turns a tenth of a degree a count, the view tilts a thousandth of a radian a count), and at
// most kMostTurn.
constexpr float kTurnPerScreen = 160.0f, kTiltPerScreen = 240.0f;
constexpr int kMostTurn = 40;
// The reticle lies over the heart within this share of the frame, and is clicked so often.
constexpr float kOver = 0.01f;
constexpr unsigned long kClickEvery = 60;
constexpr unsigned long kStampEvery = 2 * kFramesASecond;

GcMudBoss* Boss()
{
    return dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
}

// Takes the first entry that is switched on and is a mud ball; with none, the caller keeps the
// boss as its goal.
std::optional<McPoint3d> MudBall()
{
    for (const _GtPointProjectile& entry : GcCollisionPhysicsGroup::sPointProjectiles)
        if (entry.mOn && entry.mProjectile && entry.mProjectile->GetID() == McIdentifier(MrFourCC("mbal")))
            return entry.mProjectile->GetPosition();
    return std::nullopt;
}

} // namespace

GcArenaPlayer::GcArenaPlayer(unsigned seed) : mRandom(seed) {}

GcArenaPlayer::~GcArenaPlayer()
{
    ReleaseAll();
}

// Keeps at most one key down: a new key lets the old one go first, and a key already held sends
// nothing. With down false the scancode is ignored, which is why ReleaseAll can pass 0.
void GcArenaPlayer::Hold(int scancode, bool down)
{
    if (down && mHeldKey != scancode) {
        if (mHeldKey >= 0)
            MrFeedKey(mHeldKey, false);
        MrFeedKey(scancode, true);
        mHeldKey = scancode;
    } else if (!down && mHeldKey >= 0) {
        MrFeedKey(mHeldKey, false);
        mHeldKey = -1;
    }
}

// Presses the button every `every` frames and lets it go ten frames later.
void GcArenaPlayer::Click(int button, unsigned long frames, unsigned long every)
{
    // With every = 60, a press at frame 600 is let go at 610 and the next comes at 660. The
    // release is tested first, so that a press due in the same call finds the button free.
    if (mHeldButton >= 0 && frames >= mPressedAt + 10) {
        MrFeedMouseButton(mHeldButton, false);
        mHeldButton = -1;
    }
    if (mHeldButton < 0 && frames >= mPressedAt + every) {
        MrFeedMouseButton(button, true);
        mHeldButton = button;
        mPressedAt = frames;
    }
}

void GcArenaPlayer::ReleaseAll()
{
    Hold(0, false);
    if (mHeldButton >= 0)
        MrFeedMouseButton(mHeldButton, false);
    mHeldButton = -1;
}

void GcArenaPlayer::Start(MeAct act, unsigned long frames)
{
    ReleaseAll();
    mAct = act;
    // Draws 50 to 450 frames, a third of a second to three seconds.
    mUntil = frames +
             std::uniform_int_distribution<unsigned long>(kFramesASecond / 3, 3 * kFramesASecond)(mRandom);
    // The sign doubles as the strafing side, and the value is the tilt a frame of kLook.
    mLookStep = std::uniform_int_distribution<int>(0, 1)(mRandom) ? 6 : -6;
}

void GcArenaPlayer::Play(unsigned long frames)
{
    if (frames >= mUntil)
        Start(MeAct(std::uniform_int_distribution<int>(0, int(MeAct::kCount) - 1)(mRandom)), frames);
    GcMudBoss* boss = Boss();
    std::optional<McPoint3d> goal;
    if (boss && boss->mMoveInterpreter)
        goal = boss->mMoveInterpreter->mPosition + McPoint3d(0.0f, 1.7f, 0.0f);
    int tilt = 0;
    switch (mAct) {
    case MeAct::kStand:
        break;
    case MeAct::kApproach:
        Hold(kW, true);
        break;
    case MeAct::kIntoBall:
        if (const std::optional<McPoint3d> ball = MudBall())
            goal = ball;
        Hold(kW, true);
        break;
    case MeAct::kStrafe:
        Hold(mLookStep > 0 ? kA : kD, true);
        goal.reset();
        break;
    case MeAct::kBack:
        Hold(kS, true);
        break;
    case MeAct::kJump:
        Click(kJumpButton, frames, kFramesASecond);
        break;
    case MeAct::kStamp:
        // Space goes down at, say, frame 600, up at 610 and down again at 675. The release tests
        // for the exact frame, so it counts on Play being called for every frame.
        if (frames >= mPressedAt + kFramesASecond / 2) {
            Hold(kSpace, true);
            mPressedAt = frames;
        } else if (frames == mPressedAt + 10) {
            Hold(kSpace, false);
        }
        break;
    case MeAct::kShoot:
        Click(kAttackButton, frames, kFramesASecond * 2 / 5);
        break;
    case MeAct::kLook:
        tilt = mLookStep;
        goal.reset();
        break;
    case MeAct::kCount:
        break;
    }
    // Roaming underground, the boss waits for the hero's stamp.
    if (boss && (boss->mMudFlags & GcMudBoss::kMudHalfLife) && boss->mMudState == GcMudBoss::MD_Burrow &&
        mAct != MeAct::kStamp && frames % kStampEvery == 0)
        MrFeedKey(kSpace, true);
    else if (mAct != MeAct::kStamp && frames % kStampEvery == 10)
        MrFeedKey(kSpace, false);
    // The heart shown: the reticle goes onto it and the shot follows, whatever the hero does.
    const std::optional<MtDrawnPlace> reticle = MrDrawnReticle();
    if (boss && (boss->mMudFlags & GcMudBoss::kMudTaunting) && boss->mCurMask && reticle)
        if (const std::optional<MtDrawnPlace> heart = MrDrawnHeart(*boss)) {
            // Just outside kOver the smallest move across is 0.01 * 160 = 1.6, cut to 1 count, so
            // the aim still creeps in rather than stalling.
            const float across = heart->mAcross - reticle->mAcross, down = heart->mDown - reticle->mDown;
            if (std::fabs(across) < kOver && std::fabs(down) < kOver)
                Click(kAttackButton, frames, kClickEvery);
            else
                MrFeedMouseMotion(int(across * kTurnPerScreen), int(down * kTiltPerScreen));
            return;
        }
    int turn = 0;
    if (goal) {
        // Behind the eye: the hero turns round.
        turn = kMostTurn;
        if (const std::optional<MtDrawnPlace> place = MrDrawnPlace(*goal)) {
            // Without a reticle the middle of the frame stands in for it. A goal 0.25 to the right
            // gives 0.25 * 160 = 40 counts, just the limit; one farther off is clamped.
            const MtDrawnPlace aim = reticle ? *reticle : MtDrawnPlace{0.5f, 0.5f};
            turn = std::clamp(int((place->mAcross - aim.mAcross) * kTurnPerScreen), -kMostTurn, kMostTurn);
            if (mAct == MeAct::kShoot)
                tilt = std::clamp(int((place->mDown - aim.mDown) * kTiltPerScreen), -kMostTurn, kMostTurn);
        }
    }
    if (turn != 0 || tilt != 0)
        MrFeedMouseMotion(turn, tilt);
}
