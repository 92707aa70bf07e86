/*
 * Drives the camera one update at a time with hand-set state and compares eye, target, heading and
 * flags with values worked out on paper. Most tests share a fixture that replaces the
 * nearest-thing selection by a recorder and the real clock by a counter. Time reaches the camera
 * in two ways: as the time and step passed to Process, and through that counter. Pause flag, hero,
 * mouse movement, last step and the directors' registries are globals, so what a test changes
 * there has to be put back before the next one runs. The spline tests at the end use a fixture of
 * their own that writes a small table file first.
 */
#include <gtest/gtest.h>

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "platform/clock/MfTimeGetTime.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVariant.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfScriptClassTable.h"
#include "tools/formats/MfSplineTableWriter.h"

#include <bit>
#include <cmath>
#include <vector>

namespace {

// Exposes the protected pieces the tests look at.
class OpenCamera : public GcZorvCamera {
public:
    // Eye at the origin, target 5 down -z and up along +y, which makes the starting view the
    // identity matrix. Many expected values below count from this placement.
    OpenCamera() : GcZorvCamera({0, 0, 0}, {0, 0, -5}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f) {}
    using GcZorvCamera::BuildViewMatrix;
    using GcZorvCamera::GetYRotation;
    using GcZorvCamera::SmoothCamera;
    using GcZorvCamera::TopShotBearing;
};

// Failures are reported at the lines in here, not at the caller's, which is why the table loops
// add a SCOPED_TRACE with the row. EXPECT lets the remaining axes be checked after one fails.
void ExpectNear(const McPoint3d& actual, const McPoint3d& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.mX, expected.mX, tolerance);
    EXPECT_NEAR(actual.mY, expected.mY, tolerance);
    EXPECT_NEAR(actual.mZ, expected.mZ, tolerance);
}

// The type of the actual value picks the overload, so callers can write the expected one as a bare
// brace list.
void ExpectNear(const McVector& actual, const McVector& expected, float tolerance = 1e-5f)
{
    ExpectNear(McPoint3d{actual.mX, actual.mY, actual.mZ}, McPoint3d{expected.mX, expected.mY, expected.mZ},
               tolerance);
}

// Rows (1,0,0,0), (0,c,s,0), (0,-s,c,0), (0,0,0,1).
McMatrix PitchRows(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // The view direction is the third column negated, (0, -s, -c): a positive angle looks down.
    // The look-at vectors expected of the pitching modes follow from this.
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

// Installs the recorder and the hand-driven clock for a test and takes them out again afterwards.
// A test gets a fresh camera, but the recorder's list is static and outlives the fixture, so it
// has to be emptied at the start.
class CameraModesTest : public ::testing::Test {
protected:
    CameraModesTest()
    {
        sCalls.clear();
        // The lambda captures nothing and can therefore write only to static storage, hence the
        // static sCalls.
        GcZorvCamera::sSelectNearest = [](const McPoint3d& around, const McPoint3d& eye) {
            sCalls.push_back({around, eye});
        };
        // This lambda holds the fixture's address, so the destructor has to replace it before
        // mClock is gone.
        MrSetTimeSource([this] { return mClock; });
        mCamera = new OpenCamera;
    }
    // Undoes the globals that tests here touch, including those a test sets halfway and leaves
    // when an assertion ends it early.
    ~CameraModesTest() override
    {
        GcZorvCamera::sSelectNearest = nullptr;
        GcGame::sPauseGame = false;
        GcGame::HoldForFocus(false);
        GcGame::sRuk = nullptr;
        GcMouseDriver::sMouseMoveX = GcMouseDriver::sMouseMoveY = 0.0f;
        MrSetTimeSource({});
        gLastDeltaTime = 0.0;
    }

    // One recorded call of the selection: the point things are chosen around, and the eye passed
    // along with it.
    struct Selection {
        McPoint3d around;
        McPoint3d eye;
    };
    inline static std::vector<Selection> sCalls;
    // Milliseconds. Nothing advances it by itself, so real time stands still unless a test adds to
    // it.
    DWORD mClock = 1000;
    McAutoRefPtr<OpenCamera> mCamera;
};

// All rows run on the same camera, so the loop sets every input anew before building. The inputs a
// mode has to ignore get values that would show in the matrix if they were used: 0.9 as pitch for
// the step modes, 3 as step for the manual mode.
TEST_F(CameraModesTest, ViewBuildPlacesEachModeAsTheHandWorkedMatrices)
{
    const float step = GcZorvCamera::kRotateAngleRad;
    const struct {
        MtUInt8 mode;
        MtInt8 pitchStep;
        float pitch;
        McMatrix view;
        // Look-at vector after the build. The fixed mode keeps the stored {0, 0, -7}; the other
        // modes in the table replace it by the unit viewing direction.
        McVector lookAt;
    } rows[] = {
        // Modes 1 and 6 pitch by whole steps; 6 also turns the listener's front.
        {GcZorvCamera::kFixedMode, 2, 0.9f, PitchRows(2 * step), {0, 0, -7}},
        {GcZorvCamera::kHeadingMode, -1, 0.9f, PitchRows(-step), {0, std::sin(step), -std::cos(step)}},
        {GcZorvCamera::kHeadingMode, 0, 0.9f, kIdentityMatrix, {0, 0, -1}},
        // Modes 12 and 13 pitch by mPitch.
        {GcZorvCamera::kManualMode, 3, 0.5f, PitchRows(0.5f), {0, -std::sin(0.5f), -std::cos(0.5f)}},
        {GcZorvCamera::kHeadingPitchMode,
         0,
         -0.25f,
         PitchRows(-0.25f),
         {0, std::sin(0.25f), -std::cos(0.25f)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        mCamera->mCameraAIMode = row.mode;
        mCamera->mPitchStep = row.pitchStep;
        mCamera->mPitch = row.pitch;
        // Heading and look-at vector differ in length on purpose, so the result tells which of the
        // two was used.
        mCamera->mHeading = {0, 0, -1};
        mCamera->mLookAtVector = {0, 0, -7};
        mCamera->BuildViewMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(mCamera->mViewMatrix[r][c], row.view[r][c], 1e-5f)
                    << int(row.mode) << " " << r << c;
        // Eye plus heading: the origin plus (0, 0, -1). The pitch turns the view but does not move
        // this point.
        ExpectNear(mCamera->mTargetPosition, {0, 0, -1});
        ExpectNear(mCamera->mLookAtVector, row.lookAt);
        EXPECT_FALSE(mCamera->mViewDirty);
    }

    // Any other mode looks at the stored target and takes its heading from the look-at vector.
    mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
    // With the eye at the origin the look-at vector becomes (0, 0, -5).
    mCamera->SetTargetPosition({0, 0, -5});
    mCamera->BuildViewMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(mCamera->mViewMatrix[r][c], kIdentityMatrix[r][c], 1e-6f);
    // The heading is taken over at its full length of 5. Code that reads it after such a build
    // can't count on a unit vector.
    ExpectNear(mCamera->mHeading, {0, 0, -5});

    // A quarter turn with the vector on the left of the matrix takes +x to +z and +z to -x. AddYaw
    // turns the other way: there 90 degrees takes +z to +x.
    const McMatrix quarter = OpenCamera::GetYRotation(1.5707964f);
    McVector x{1, 0, 0}, z{0, 0, 1};
    ExpectNear(MrVectorXMatrix(x, quarter), {0, 0, 1});
    ExpectNear(MrVectorXMatrix(z, quarter), {-1, 0, 0});
}

// The game stands by the pause or by the clock's hold while the window is in the background.
TEST_F(CameraModesTest, StandingGameUpdatesOnlyTheManualCamera)
{
    // The first pass stands by the pause flag, the second by the focus hold, and both have to
    // behave alike. Each starts with a running update so that there is a last step and one
    // selection to compare with.
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "held");
        sCalls.clear();
        gLastDeltaTime = 0.0;
        mCamera = new OpenCamera;
        mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
        EXPECT_TRUE(mCamera->Process(1.0, 0.02, nullptr));
        EXPECT_EQ(gLastDeltaTime, 0.02);
        ASSERT_EQ(sCalls.size(), 1u);

        GcGame::sPauseGame = paused;
        GcGame::HoldForFocus(!paused);
        mCamera->mViewDirty = false;
        // The step of 0.5 has to leave no trace: no second selection, and the last step stays at
        // 0.02.
        EXPECT_TRUE(mCamera->Process(2.0, 0.5, nullptr));
        EXPECT_EQ(sCalls.size(), 1u);
        EXPECT_EQ(gLastDeltaTime, 0.02);

        mCamera->mCameraAIMode = GcZorvCamera::kFixedMode;
        // The heading now disagrees with the look-at vector; an update while the game stands must
        // not carry it over.
        mCamera->mHeading = {1, 0, 0};
        mCamera->Process(2.0, 0.5, nullptr);
        ExpectNear(mCamera->mLookAtVector, {0, 0, -5});

        // The manual camera still turns with the mouse and chooses around its eye.
        mCamera->mCameraAIMode = GcZorvCamera::kManualMode;
        mCamera->mHeading = {0, 0, 1};
        GcMouseDriver::sMouseMoveX = 10.0f;
        mCamera->Process(2.0, 0.5, nullptr);
        // Ten units of mouse movement at half a degree each, with the sign turned: -5 degrees, or
        // -0.0873 rad. The heading goes from (0, 0, 1) to about (-0.087, 0, 0.996).
        const float a = 10.0f * -0.5f * 0.0174533f;
        ExpectNear(mCamera->mHeading, {std::sin(a), 0, std::cos(a)});
        EXPECT_TRUE(mCamera->mViewDirty);
        // The manual camera's moves are scaled by this value, so it has to remain the last running
        // step even though the manual camera updates while the game stands.
        EXPECT_EQ(gLastDeltaTime, 0.02);
        ASSERT_EQ(sCalls.size(), 2u);
        ExpectNear(sCalls.back().around, mCamera->mCameraPosition);
        // The second pass begins with an update of the running game, so both ways of standing have
        // to end here and not just in the destructor.
        GcGame::sPauseGame = false;
        GcGame::HoldForFocus(false);
        GcMouseDriver::sMouseMoveX = 0.0f;
    }
}

// Runs one update per mode with the hero away from the eye and looks at which of the two points
// reaches the recorder. Without a hero every mode falls back to the eye.
TEST_F(CameraModesTest, NearestThingsAreChosenAroundTheHeroInTheModesThatFrameIt)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mPosition = {3, 0, 4};
    mCamera->SetCameraPosition({0, 2, 9});
    // A copy taken before the loop. Since the later rows compare with it as well, a mode that
    // moved the eye would fail here too.
    const McPoint3d eye = mCamera->mCameraPosition;
    const McPoint3d at = hero->mMoveInterpreter->mPosition;
    const struct {
        // Plain numbers, so that values without a mode of their own can be listed. 200 is such a
        // case and is treated like the modes that frame the hero.
        MtUInt8 mode;
        bool aroundHero;
    } rows[] = {{0, false}, {1, true},  {5, true},  {6, true},   {7, true},
                {9, false}, {10, true}, {12, true}, {13, false}, {200, true}};
    for (bool withHero : {true, false}) {
        GcGame::sRuk = withHero ? hero.operator->() : nullptr;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "row " << &row - rows);
            sCalls.clear();
            mCamera->mCameraAIMode = row.mode;
            mCamera->Process(0.0, 0.01, nullptr);
            ASSERT_EQ(sCalls.size(), 1u) << int(row.mode);
            ExpectNear(sCalls[0].around, row.aroundHero && withHero ? at : eye);
            ExpectNear(sCalls[0].eye, eye);
        }
    }
    // The watch camera looks at the hero's head.
    GcGame::sRuk = hero;
    mCamera->mCameraAIMode = GcZorvCamera::kWatchMode;
    mCamera->Process(0.0, 0.01, nullptr);
    // The hero stands at height 0, so the target's y is the target height alone; x and z are the
    // hero's.
    ExpectNear(mCamera->mTargetPosition, {3, mCamera->mTargetHeight, 4});
}

// Every update that frames the hero refreshes the right vector from the viewing direction, so a
// manual camera a script selects directly strafes across the current view.
TEST_F(CameraModesTest, TheHeroFrameRefreshesTheRightVector)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    GcGame::sRuk = hero;
    // The right vector is (-z, 0, x) of the forward vector, brought to length 1: (3, 0, 4) gives
    // (-4, 0, 3) / 5 = (-0.8, 0, 0.6). A forward vector that is vertical or zero has no level
    // part, and the result is then (0, 0, 1).
    const struct {
        McVector forward;
        McVector right;
    } rows[] = {{{0, 0, -1}, {1, 0, 0}}, {{0, 0, -5}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}},
                {{0, -3, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}},  {{3, 0, 4}, {-0.8f, 0, 0.6f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        // A value no row expects, so a right vector left untouched can't pass for a refreshed one.
        mCamera->mSide = {7, 7, 7};
        mCamera->mHeading = row.forward;
        mCamera->mCameraAIMode = GcZorvCamera::kWatchMode;
        mCamera->Process(0.0, 0.01, nullptr);
        ExpectNear(mCamera->mSide, row.right);
    }

    // Without a hero, or in a mode that does not frame it, the right vector stays.
    mCamera->mSide = {7, 7, 7};
    mCamera->mCameraAIMode = GcZorvCamera::kHoldMode;
    mCamera->Process(0.0, 0.01, nullptr);
    ExpectNear(mCamera->mSide, {7, 7, 7});
    GcGame::sRuk = nullptr;
    mCamera->mCameraAIMode = GcZorvCamera::kWatchMode;
    mCamera->Process(0.0, 0.01, nullptr);
    ExpectNear(mCamera->mSide, {7, 7, 7});

    GcGame::sRuk = hero;
    mCamera->mHeading = {1, 0, 0};
    // Still in watch mode, so this update sets the right vector to (0, 0, 1). The manual mode is
    // then selected directly, without the toggle that would set the vector itself.
    mCamera->Process(0.0, 0.01, nullptr);
    mCamera->SetCameraAIMode(GcZorvCamera::kManualMode);
    const McPoint3d before = mCamera->mCameraPosition;
    // Has to come after the update above, which stored its own step of 0.01. A step of 0.1 moves
    // the eye 2.5, which is 25 units a second.
    gLastDeltaTime = 0.1;
    mCamera->MoveRight();
    ExpectNear(mCamera->mCameraPosition, before + McPoint3d{0, 0, 2.5f});
}

// Plays the key press, a second of circling and the release, then counts the frames until the
// follow camera is back. The hero's input state is checked at both ends, since the mode changes it
// on entry and again on leaving.
TEST_F(CameraModesTest, HeadLookCirclesTheHeroWhileHeldAndHandsBackToFollowing)
{
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mControllerID = McIdentifier(MrFourCC("thlk"));
    GcGame::sRuk = hero;
    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    // Looking along -z from 10 behind the neck (no bones: the look height above the hero).
    mCamera->SetTargetPosition({0, 10, 0});
    // Target and eye are at the same height, so the circle is level with radius 10 and the numbers
    // stay simple.
    mCamera->SetCameraPosition({0, 10, 10});
    McAction look(McIdentifier(MrFourCC("ZcRo")), 3);
    look.mState = kStart;
    mCamera->KeyPressed(&look);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kHeadLookMode);
    EXPECT_EQ(hero->GetInputState(), kNoInput);
    // A second at a quarter turn a second: the eye goes round to the side, as far and as high.
    for (int i = 0; i < 10; ++i)
        mCamera->Process(0.0, 0.1, nullptr);
    ExpectNear(mCamera->mCameraPosition, {-10, 10, 0}, 1e-4f);
    ExpectNear(mCamera->mTargetPosition, {0, 10, 0});
    // Let go, it goes on round until it is back within a tenth of pi of where it started.
    look.mState = kEnd;
    mCamera->KeyPressed(&look);
    int frames = 0;
    // The limit of 100 frames ends the loop if the mode never hands back; the frame count below
    // then fails instead of the test hanging.
    while (mCamera->GetCameraAIMode() == GcZorvCamera::kHeadLookMode && frames < 100) {
        mCamera->Process(0.0, 0.1, nullptr);
        ++frames;
    }
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    // Three quarters of a turn at most: 3 s, less the tenth of pi either side.
    EXPECT_GE(frames, 26);
    // A frame turns 9 degrees, so the remaining 270 would take 30 frames. The tenth of pi, 18
    // degrees, saves two, which gives 28; the bounds leave room for rounding.
    EXPECT_LE(frames, 29);
    EXPECT_EQ(hero->GetInputState(), McIdentifier(MrFourCC("ninp")));
}

// Feeds one mouse movement per row into the manual mode. The limits are a quarter turn up and
// down. A movement past a limit is cut to it, and one that starts at the limit and pushes outwards
// changes nothing, not even the dirty flag.
TEST_F(CameraModesTest, ManualPitchStopsAtItsLimitsAndStepsOnlyTowardsThem)
{
    mCamera->mCameraAIMode = GcZorvCamera::kManualMode;
    const struct {
        // Swaps the sign of the vertical mouse movement: 10 units give -5 degrees without it and
        // +5 degrees with it.
        bool invert;
        float start;
        float moveY;
        float pitch;
        bool dirty;
    } rows[] = {
        {false, 0.0f, 10.0f, 10.0f * -0.5f * 0.0174533f, true},
        {true, 0.0f, 10.0f, 10.0f * 0.5f * 0.0174533f, true},
        {false, -1.5707964f, 10.0f, -1.5707964f, false},
        {false, -1.5707964f, -4.0f, -1.5707964f + 4.0f * 0.5f * 0.0174533f, true},
        {false, -1.5f, 1000.0f, -1.5707964f, true},
        {true, 1.5f, 1000.0f, 1.5707964f, true},
    };
    for (const auto& row : rows) {
        mCamera->mInvertMouse = row.invert;
        mCamera->mPitch = row.start;
        // Cleared for each row, so the flag read afterwards was set by this row's update.
        mCamera->mViewDirty = false;
        GcMouseDriver::sMouseMoveY = row.moveY;
        mCamera->Process(0.0, 0.01, nullptr);
        EXPECT_FLOAT_EQ(mCamera->mPitch, row.pitch) << row.start << " " << row.moveY;
        EXPECT_EQ(mCamera->mViewDirty, row.dirty);
        // The start pitch is written straight into mPitch, which leaves the matrix of the row
        // before. It agrees with the pitch again only once an update has changed the pitch, and it
        // holds the rotation by the negative angle.
        if (row.dirty) {
            EXPECT_NEAR(mCamera->mPitchMatrix[1][2], std::sin(-row.pitch), 1e-6f);
        }
    }
}

// Enters the manual mode through its toggle, then moves along all axes with a last step of 0.1,
// which is 2.5 units a move. The position adds up from one move to the next, so the order of the
// calls matters for the expected values.
TEST_F(CameraModesTest, ManualCameraEntersFromFollowAndMovesWithTheLastUnpausedStep)
{
    // Length 5 and not level, so entering the mode has to drop the y part and scale the rest: (0,
    // 3, -4) becomes (0, 0, -1).
    mCamera->mHeading = {0, 3, -4};
    EXPECT_TRUE(mCamera->ToggleManualCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kHoldMode); // only from the follow camera

    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    EXPECT_TRUE(mCamera->ToggleManualCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kManualMode);
    ExpectNear(mCamera->mHeading, {0, 0, -1});
    ExpectNear(mCamera->mSide, {1, 0, 0});

    gLastDeltaTime = 0.1;
    mCamera->MoveForward();
    ExpectNear(mCamera->mCameraPosition, {0, 0, -2.5f});
    mCamera->MoveRight();
    mCamera->MoveUp();
    ExpectNear(mCamera->mCameraPosition, {2.5f, 2.5f, -2.5f});
    // Pitch and matrix are set together, as an update would leave them. The moves follow the
    // pitched view: looking down by 0.5, a step back also rises by 2.5 * sin(0.5).
    mCamera->mPitch = 0.5f;
    mCamera->mPitchMatrix = kIdentityMatrix;
    mCamera->mPitchMatrix.RotateX(-0.5f);
    mCamera->MoveBackward();
    ExpectNear(mCamera->mCameraPosition, {2.5f, 2.5f + 2.5f * std::sin(0.5f), -2.5f + 2.5f * std::cos(0.5f)});

    // The toggle returns whether the manual camera is on afterwards, so leaving it gives false.
    EXPECT_FALSE(mCamera->ToggleManualCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    const McPoint3d before = mCamera->mCameraPosition;
    // Outside the manual mode a move has no effect, although the last step is still 0.1.
    mCamera->MoveForward();
    ExpectNear(mCamera->mCameraPosition, before);

    // The view turns at once to the level heading, one unit ahead.
    mCamera->mHeading = {3, 5, 4};
    EXPECT_TRUE(mCamera->ToggleManualCamera());
    ExpectNear(mCamera->mTargetPosition, before + McPoint3d{0.6f, 0, 0.8f});
    ExpectNear(mCamera->mLookAtVector, {0.6f, 0, 0.8f});
}

// Watching can't be entered from the follow camera, and leaving it goes to the follow mode, not
// back to the manual one it was entered from.
TEST_F(CameraModesTest, WatchModeTogglesOnlyFromTheManualCameraAndHandsBackTheRememberedMode)
{
    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    EXPECT_FALSE(mCamera->ToggleWatchCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    ASSERT_TRUE(mCamera->ToggleManualCamera());
    // Cleared by hand to tell the two toggles apart: entering the watch mode leaves the flag
    // alone, while returning to the follow mode sets it.
    mCamera->mResetFollow = false;
    EXPECT_TRUE(mCamera->ToggleWatchCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kWatchMode);
    EXPECT_FALSE(mCamera->mResetFollow);
    EXPECT_FALSE(mCamera->ToggleWatchCamera());
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_TRUE(mCamera->mResetFollow);
}

// Turns the look-at vector by degrees and compares with the exact result. The part along the axis
// and the length are kept: yaw leaves y = 2 and pitch leaves x = 3 as they are.
TEST_F(CameraModesTest, PitchTurnsTheViewAboutXAndYawAboutY)
{
    // 0.5235988 is 30 degrees in radians, so s is the 0.5 that the yaw rows write out.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    struct Case {
        bool yaw;
        float degrees;
        McVector before, after;
    };
    for (const Case& t : {Case{true, 90, {0, 0, 1}, {1, 0, 0}}, Case{true, 30, {0, 0, 1}, {0.5f, 0, c}},
                          Case{true, 30, {1, 2, 0}, {c, 2, -0.5f}}, Case{false, 90, {0, 0, 1}, {0, -1, 0}},
                          Case{false, 30, {0, 1, 0}, {0, c, s}}, Case{false, -30, {3, 0, 1}, {3, s, c}}}) {
        mCamera->mLookAtVector = t.before;
        mCamera->mViewDirty = false;
        if (t.yaw)
            mCamera->AddYaw(t.degrees);
        else
            mCamera->AddPitch(t.degrees);
        ExpectNear(mCamera->mLookAtVector, t.after);
        EXPECT_TRUE(mCamera->mViewDirty);
    }
}

// The glide is linear in the time passed to Process: 0.5 s of 2 s is a quarter of the way, 2.5 of
// 10 units, for eye and target alike. Past the end the camera stands exactly at the goal, not
// beyond it, and the earlier mode is back after the same update.
TEST_F(CameraModesTest, InterpolatedMoveGlidesOnGameTimeAndRestoresTheMode)
{
    mCamera->SetCameraAIMode(GcZorvCamera::kHoldStillMode);
    mCamera->SetTargetPosition({0, 0, -10});
    mCamera->Interpolate(10, 0, 0, 10, 0, -10, 2.0f);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kInterpolateMode);
    // Interpolate stamps the start key itself, so the test counts its times from that stamp
    // instead of assuming one.
    const double start = mCamera->mCameraStartKey.time;

    mCamera->Process(start, 0.01, nullptr);
    ExpectNear(mCamera->mCameraPosition, {0, 0, 0});
    mCamera->Process(start + 0.5, 0.01, nullptr);
    ExpectNear(mCamera->mCameraPosition, {2.5f, 0, 0});
    ExpectNear(mCamera->mTargetPosition, {2.5f, 0, -10});
    mCamera->Process(start + 2.5, 0.01, nullptr);
    ExpectNear(mCamera->mCameraPosition, {10, 0, 0});
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kHoldStillMode);
}

// The shake of 0.5 s is measured on the fixture's clock, not on the step passed to Process. After
// 200 and 400 ms it still runs; the update at 600 ms jolts the target one last time and then ends
// it.
TEST_F(CameraModesTest, ShakeJoltsTheHeldTargetUntilTheRealClockPassesItsEnd)
{
    mCamera->ShakeCamera(0.5f, 0.3f);
    EXPECT_TRUE(mCamera->mShaking);
    for (int frame = 0; frame < 3; ++frame) {
        // Taken anew each frame because a jolt starts from the present target, not from a fixed
        // rest point. Each axis moves by the full 0.3, and just the sign varies.
        const McPoint3d before = mCamera->mTargetPosition;
        mClock += 200;
        mCamera->Process(0.0, 0.01, nullptr);
        for (float moved : {mCamera->mTargetPosition.mX - before.mX, mCamera->mTargetPosition.mY - before.mY,
                            mCamera->mTargetPosition.mZ - before.mZ})
            EXPECT_NEAR(std::fabs(moved), 0.3f, 1e-5f);
        EXPECT_EQ(mCamera->mShaking, frame < 2);
    }
    const McPoint3d rest = mCamera->mTargetPosition;
    mCamera->Process(0.0, 0.01, nullptr);
    // Zero tolerance: once the shake has ended the target must not move at all.
    ExpectNear(mCamera->mTargetPosition, rest, 0.0f);

    mCamera->SetCameraAIMode(GcZorvCamera::kFixedMode);
    mCamera->ShakeCamera(1.0f, 1.0f);
    // In the fixed mode the request is dropped, not kept for later.
    EXPECT_FALSE(mCamera->mShaking);
}

// The placement is the average of a ring of five, which starts out filled with zeros. One stored
// copy of (5, 5, 5) therefore gives (1, 1, 1), and three more make four fifths, (4, 4, 4). A
// longer step stores more copies but no more than the ring holds.
TEST_F(CameraModesTest, SmoothingStoresMorePlacementsForLongerSteps)
{
    mCamera->SmoothCamera({5, 5, 5}, {10, 0, 0}, 1.0f / 150.0f);
    ExpectNear(mCamera->mCameraPosition, {1, 1, 1});
    ExpectNear(mCamera->mTargetPosition, {2, 0, 0});
    mCamera->SmoothCamera({5, 5, 5}, {10, 0, 0}, 0.1f); // three more copies
    ExpectNear(mCamera->mCameraPosition, {4, 4, 4});
    mCamera->SmoothCamera({0, 0, 0}, {0, 0, 0}, 1.0f); // fills the ring
    ExpectNear(mCamera->mCameraPosition, {0, 0, 0});
    // Four copies were stored before, and five more go once round the ring, back to the same
    // index.
    EXPECT_EQ(mCamera->mHistoryIndex, 4);
}

// Puts the hero at the origin and the partner 10 along +z, so the line between them is an axis and
// its midpoint is at z = 5. After the table the pair is moved and turned, to show that the shots
// depend on the line between the two and not on the world axes.
TEST_F(CameraModesTest, ConversationShotsFrameHeroAndPartner)
{
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mPosition = {0, 0, 0};
    hero->mMoveInterpreter->mForwardVector = {0, 0, 1};
    McAutoRefPtr<GcCharacter> partner = new GcCharacter;
    partner->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("prt1"), 0);
    partner->mMoveInterpreter->mPosition = {0, 0, 10};
    // The camera knows its partner by identifier and looks it up, so both have to be registered
    // before a shot can be framed.
    ASSERT_TRUE(GcModelDirector::Insert(hero, McIdentifier(MrFourCC("cnt1"))));
    ASSERT_TRUE(GcModelDirector::Insert(partner, McIdentifier(MrFourCC("prt1"))));
    mCamera->SetCameraAIMode(GcZorvCamera::kConversationMode);

    // Before any partner is known the frame ends without a selection.
    mCamera->Process(0.0, 0.01, nullptr);
    EXPECT_TRUE(sCalls.empty());

    const float d = 4.0f, h = 2.0f;
    // The share of the distance along each axis after an eighth of a turn: 4 * 0.7071, about 2.83.
    const float diagonal = d * std::sqrt(0.5f);
    const float kFiveDegrees = 0.0872665f;
    const struct {
        MtUInt16 flags;
        McPoint3d target;
        McPoint3d eye;
    } rows[] = {
        {0x0000, {0, h, 5}, {0, h, 5 - d}},                // midpoint, from the hero's side
        {0x0080, {0, h, 10}, {0, h, 10 - d}},              // at the partner
        {0x0048, {0, h, 0}, {0, h, d}},                    // head-on at the hero
        {0x0106, {0, h, 5}, {d, h, 5}},                    // side, both, left: a quarter turn
        {0x0005, {0, h, 5}, {-diagonal, h, 5 - diagonal}}, // side, right: an eighth
        {0x0091, {0, h, 10 + 3}, {-1.5f, h, -2}},          // shoulder at the partner, right
        {0x0012, {1.5f, h, -2}, {0, h, 13}},               // shoulder at the hero end, left
        {0x0051, {1.5f, h, -2}, {0, h, 13}},               // shoulder at the hero, right: mirrored
        // From above, 5 degrees off the vertical; with the hero straight down -z from the
        // partner the bearing stays the arc tangent's 0, so right lies towards +x.
        {0x0121, {0, h, 5}, {d * std::sin(kFiveDegrees), h + d * std::cos(kFiveDegrees), 5}},
        {0x0122, {0, h, 5}, {-d * std::sin(kFiveDegrees), h + d * std::cos(kFiveDegrees), 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        // The numbers are height, sideways offset and setback, first for the hero's end and then
        // for the partner's. The over-the-shoulder rows show it: 1.5 to the side and 2 behind the
        // hero, 0 to the side and 3 behind the partner, hence z = -2 and z = 13.
        mCamera->InitConversation(h, 1.5f, 2.0f, McIdentifier(MrFourCC("prt1")), h, 0.0f, 3.0f, row.flags);
        mCamera->SetConversationDistance(d);
        // One update is enough to reach the final placement, so the rows don't depend on the shot
        // before them.
        mCamera->Process(0.0, 0.01, nullptr);
        ExpectNear(mCamera->mTargetPosition, row.target);
        ExpectNear(mCamera->mCameraPosition, row.eye);
    }
    // One selection for each framed shot. The count holds because the update without a partner
    // added none.
    EXPECT_EQ(sCalls.size(), std::size(rows));
    // The pair moved off the origin is framed as at it, moved along with it.
    hero->mMoveInterpreter->mPosition = {2, 0, 3};
    partner->mMoveInterpreter->mPosition = {2, 0, 13};
    mCamera->InitConversation(h, 1.5f, 2.0f, McIdentifier(MrFourCC("prt1")), h, 0.0f, 3.0f, 0x0005);
    mCamera->SetConversationDistance(d);
    mCamera->Process(0.0, 0.01, nullptr);
    // Half of the distance of 10, counted from the hero's z = 3, gives 8.
    ExpectNear(mCamera->mTargetPosition, {2, h, 8});
    ExpectNear(mCamera->mCameraPosition, {2 - diagonal, h, 8 - diagonal});
    hero->mMoveInterpreter->mPosition = {0, 0, 0};
    // Off the axes the side view turns the whole line a quarter round.
    partner->mMoveInterpreter->mPosition = {6, 0, 8};
    mCamera->InitConversation(h, 1.0f, 2.0f, McIdentifier(MrFourCC("prt1")), h, 0.0f, 3.0f, 0x0106);
    mCamera->SetConversationDistance(d);
    mCamera->Process(0.0, 0.01, nullptr);
    ExpectNear(mCamera->mTargetPosition, {3, h, 4});
    // The line runs along (0.6, 0.8), and its left is (0.8, -0.6). Four units that way from the
    // midpoint (3, 4) put the eye at x = 6.2, z = 1.6.
    ExpectNear(mCamera->mCameraPosition, {3 + 0.8f * d, h, 4 - 0.6f * d});
    // From above, right of the line from the partner to the hero.
    mCamera->InitConversation(h, 1.0f, 2.0f, McIdentifier(MrFourCC("prt1")), h, 0.0f, 3.0f, 0x0121);
    mCamera->SetConversationDistance(d);
    mCamera->Process(0.0, 0.01, nullptr);
    // The sideways part is 4 * sin(5 degrees), about 0.35, and is laid square to the line: -0.28
    // in x and +0.21 in z from the midpoint. The height is 2 + 3.98.
    ExpectNear(mCamera->mCameraPosition,
               {3 - 0.8f * d * std::sin(kFiveDegrees), h + d * std::cos(kFiveDegrees),
                4 + 0.6f * d * std::sin(kFiveDegrees)});
    // The registry is global and the partner test below uses "cnt1" again, so the entries must not
    // outlive this test.
    GcModelDirector::Remove(McIdentifier(MrFourCC("cnt1")));
    GcModelDirector::Remove(McIdentifier(MrFourCC("prt1")));
}

// The top shot's bearing from partner to hero, which the side check shares: the one-argument arc
// tangent, moved into the half-plane of a negative dz unless dx is 0.
TEST(CameraTopShot, BearingIsTheArcTangentPutInItsHalfPlane)
{
    constexpr float kPi = 3.1415927f;
    // The bearing is atan(dx / dz), 0 along +z and positive towards +x. For (1, -1) that is -pi/4,
    // and adding pi gives 3 pi/4; for (-1, -1) it is pi/4 less pi. With (0, -1) the dx of 0
    // prevents the shift, so straight back gives 0 and not pi.
    const struct {
        float dx, dz, bearing;
    } rows[] = {
        {1, 1, kPi / 4},   {-1, 1, -kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, -1, -3 * kPi / 4}, {1, 0, kPi / 2},
        {-1, 0, -kPi / 2}, {0, 1, 0},         {0, -1, 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(OpenCamera::TopShotBearing(row.dx, row.dz), row.bearing, 1e-6f)
            << row.dx << " " << row.dz;
    // Both differences 0 make the quotient 0 / 0. The function passes the NaN on, so two parties
    // at the same spot have no bearing.
    EXPECT_TRUE(std::isnan(OpenCamera::TopShotBearing(0, 0)));
}

// Registers two things under the identifier "rck1", a character with the model director and an
// area with the area director, and checks which one the camera frames. The impostor stands at x =
// 50, so framing it would show at once.
TEST_F(CameraModesTest, ConversationPartnerIsACharacterAMoveableObjectOrTheRockArea)
{
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mForwardVector = {0, 0, 1};
    // A character "rck1" the rock partner never means, a crate and the rock area itself.
    McAutoRefPtr<GcCharacter> impostor = new GcCharacter;
    impostor->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("rck1"), 0);
    impostor->mMoveInterpreter->mPosition = {50, 0, 0};
    McAutoRefPtr<GcMoveableObj> crate = new GcMoveableObj("crat", McIdentifier(MrFourCC("crt1")));
    crate->mMoveInterpreter->mPosition = {0, 0, 20};
    McAutoRefPtr<GcArea> rock = new GcArea;
    // An area has no move interpreter. Its position is the translation row of its matrix, here (0,
    // 0, 10), which puts the midpoint at z = 5.
    rock->mAreaMatrix._41 = 0.0f;
    rock->mAreaMatrix._42 = 0.0f;
    rock->mAreaMatrix._43 = 10.0f;
    const McIdentifier kHero{MrFourCC("cnt1")}, kRock{MrFourCC("rck1")}, kCrate{MrFourCC("crt1")};
    ASSERT_TRUE(GcModelDirector::Insert(hero, kHero));
    ASSERT_TRUE(GcModelDirector::Insert(impostor, kRock));
    ASSERT_TRUE(GcAreaDirector::Add(crate, kCrate));
    mCamera->SetCameraAIMode(GcZorvCamera::kConversationMode);

    // The default shot looks at the midpoint from 4 on the hero's side.
    const struct {
        McIdentifier partner;
        // Whether the rock area is registered during this row. It is removed again at the end of
        // the row, so the second row finds just the character of that name.
        bool rockShown;
        bool framed;
        float midZ;
    } rows[] = {
        {kRock, true, true, 5.0f},
        {kRock, false, false, 0.0f}, // the character of that name is no stand-in
        {kCrate, false, true, 10.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        if (row.rockShown) {
            ASSERT_TRUE(GcAreaDirector::Add(rock, kRock));
        }
        sCalls.clear();
        // Parks the eye away from every expected shot. If the partner isn't found, the update has
        // to leave it exactly there and record no selection.
        mCamera->SetCameraPosition({7, 7, 7});
        mCamera->InitConversation(0.0f, 0.0f, 0.0f, row.partner, 0.0f, 0.0f, 0.0f, 0);
        mCamera->SetConversationDistance(4.0f);
        mCamera->Process(0.0, 0.01, nullptr);
        EXPECT_EQ(sCalls.size(), row.framed ? 1u : 0u);
        if (row.framed) {
            ExpectNear(mCamera->mTargetPosition, {0, 0, row.midZ});
            // All heights and offsets are 0, so the eye is simply 4 before the midpoint along the
            // line: 5 - 4 = 1 for the rock, 10 - 4 = 6 for the crate.
            ExpectNear(mCamera->mCameraPosition, {0, 0, row.midZ - 4});
        } else {
            ExpectNear(mCamera->mCameraPosition, {7, 7, 7});
        }
        if (row.rockShown)
            GcAreaDirector::Remove(kRock);
    }
    GcAreaDirector::Remove(kCrate);
    GcModelDirector::Remove(kRock);
    GcModelDirector::Remove(kHero);
}

// Calls a native of the script class "GcZorvCamera" with argument words as a script passes
// them.
McOSIVariant CallScript(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                                             McOSISystem::GetToken("GcZorvCamera"));
    // ASSERT can't be used in a function that returns a value, so the miss is reported here and
    // the call skipped by hand.
    EXPECT_NE(function, nullptr) << method;
    if (!function)
        return {};
    // Words the caller leaves out are passed as 0. The list must not be longer than
    // kOSIMaxArguments, because the copy below doesn't check it.
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

// An object pointer as an argument word. The conversion goes through an integer of pointer size
// and keeps no type, so the caller has to pass the address of the right class.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Copies the bits of the float; a plain conversion would turn 0.25 into the integer 0. bit_cast
// compiles only if both types have the same size.
MtOSIWord Bits(float value)
{
    return std::bit_cast<MtULong>(value);
}

// First checks the table of natives as a whole, then calls a few that convert, limit or narrow
// their arguments. The calls go through the same lookup a script uses, so the names and the
// argument order are tested as well.
TEST_F(CameraModesTest, ScriptClassSteersTheCamera)
{
    const std::vector<const char*>& methods = ScriptClassFunctions("GcZorvCamera");
    // The full number of natives in the class; adding or removing one means changing it here.
    ASSERT_EQ(methods.size(), 45u);
    const McOSISystem& system = GetGlobalOSISystem();
    const MtUInt16 camera = theOSIType<GcZorvCamera>();
    for (const char* method : methods) {
        const auto* function =
            system.FindFunction(McOSISystem::GetToken(method), McOSISystem::GetToken("GcZorvCamera"));
        ASSERT_NE(function, nullptr) << method;
        EXPECT_EQ(function->mArgTypes[0], camera) << method;
        // No native of this class has optional arguments.
        EXPECT_EQ(function->mMinArgs, function->mMaxArgs) << method;
    }
    EXPECT_EQ(
        system.FindFunction(McOSISystem::GetToken("SetTargetSpline"), McOSISystem::GetToken("GcZorvCamera"))
            ->mArgTypes[1],
        theOSIType<McMLOSISLKCubicSpline>());

    // The cast takes the raw pointer out of the McAutoRefPtr, whose own address would be the wrong
    // object.
    const MtOSIWord self = Word(static_cast<OpenCamera*>(mCamera));
    CallScript("SetCamPos", {self, Bits(1), Bits(2), Bits(3)});
    EXPECT_EQ(CallScript("GetCamY", {self}).AsFloat(), 2.0f);
    mCamera->mHeading = {3, 0, 4};
    EXPECT_FLOAT_EQ(CallScript("GetForwardX", {self}).AsFloat(), 0.6f);
    // Reading the forward vector isn't free of effects: it scales the stored heading to length 1,
    // from (3, 0, 4) to (0.6, 0, 0.8).
    ExpectNear(mCamera->mHeading, {0.6f, 0, 0.8f});
    // The sensitivity is held between 0 and 1: 2 is stored as 1 and -3 as 0, while 0.25 passes
    // unchanged.
    for (const auto& [given, seen] : {std::pair{2.0f, 1.0f}, {-3.0f, 0.0f}, {0.25f, 0.25f}}) {
        CallScript("SetMouseSensitivity", {self, Bits(given)});
        EXPECT_EQ(CallScript("GetMouseSensitivity", {self}).AsFloat(), seen);
    }
    // The mode is kept in 8 bits, so 267 = 256 + 11 arrives as 11.
    CallScript("SetCameraAIMode", {self, 267});
    EXPECT_EQ(CallScript("GetCameraAIMode", {self}).AsInteger(), 11);
    // The first number becomes the follow height and the third the follow distance. The 99 between
    // them must end up in neither.
    CallScript("InitCamera", {self, Bits(4), Bits(99), Bits(9)});
    EXPECT_EQ(mCamera->mFollowHeight, 4.0f);
    EXPECT_EQ(mCamera->mFollowDistance, 9.0f);
    EXPECT_EQ(CallScript("ToggleHeadCamera", {self}).AsInteger(), 0);
    // The flag counts by its low byte, which is 0 for 256, so the pitch stays unlocked although
    // the word isn't 0.
    CallScript("LockPitch", {self, 256, Bits(0.7f)});
    EXPECT_FALSE(mCamera->mPitchLocked);
}

} // namespace

namespace {

// Splines 0 to 2 run x, y and z from (0, 5, 0) to (10, 5, -4); 3 to 5 the target from (0, 0, -20)
// to (0, 8, -20). Three points on a line keep each spline straight.
class CameraSplineTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        // The base class has to prepare the file area before Write can use it.
        MfFileFixture::SetUp();
        // The curve parameter runs from 0 to 1 whatever the duration, so the share of time elapsed
        // can be read straight off as the share of the line.
        auto line = [](float from, float to) {
            return MtSplineCurve{{0, from}, {0.5f, (from + to) / 2}, {1, to}};
        };
        Write("camera.slb", MrSplineTableImage({line(0, 10), line(5, 5), line(0, -4), line(0, 0), line(0, 8),
                                                line(-20, -20)}));
        mSpline = new McMLOSISLKCubicSpline("Root/camera.slb");
        mCamera = new GcZorvCamera({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 60.0f, 1.0f, 1.0f, 100.0f);
    }
    void TearDown() override
    {
        // Camera and spline are released before the base class takes its files down. Clearing the
        // camera first also drops any hold it has on the spline.
        mCamera = nullptr;
        mSpline = nullptr;
        MfFileFixture::TearDown();
    }

    McAutoRefPtr<McMLOSISLKCubicSpline> mSpline;
    McAutoRefPtr<GcZorvCamera> mCamera;
};

// Sets the start time by hand and picks the time passed to Process, so the share of the path
// follows from the two: one second into a run of two is halfway. The second member of the spline
// call's arguments is the first of three neighbouring columns for x, y and z.
TEST_F(CameraSplineTest, RunsRestartAtTheirEndAndTellTheScriptOnce)
{
    MoveScriptLog log;
    mCamera->SetCameraSpline(mSpline, 0, 2.0f, true, false);
    mCamera->SetCameraAIMode(GcZorvCamera::kSplineMode);
    mCamera->mSplineStartTime = 10.0;
    mCamera->Process(11.0, 0.01, nullptr);
    ExpectNear(mCamera->mCameraPosition, {5, 5, -2});
    ExpectNear(mCamera->mTargetPosition, {0, 0, -1}); // no look-ahead: the target stays
    EXPECT_TRUE(MoveScriptLog::Events().empty());
    // A long step ends the run once, at the end of the path.
    mCamera->Process(15.0, 4.0, nullptr);
    ExpectNear(mCamera->mCameraPosition, {10, 5, -4});
    ASSERT_EQ(MoveScriptLog::Events().size(), 1u);
    EXPECT_EQ(MoveScriptLog::Events()[0].first, 6);
    EXPECT_EQ(mCamera->mSplineStartTime, 15.0);

    // Backwards with look-ahead: the target is 0.01 s further towards the start.
    mCamera->SetCameraSpline(mSpline, 0, 2.0f, false, true);
    mCamera->mSplineStartTime = 20.0;
    mCamera->Process(20.5, 0.01, nullptr);
    // A quarter of the time has passed, so running backwards the eye is at 0.75 of the line. The
    // target is taken at 0.51 s, which is 0.745 and gives x = 7.45, z = -2.98.
    ExpectNear(mCamera->mCameraPosition, {7.5f, 5, -3});
    ExpectNear(mCamera->mTargetPosition, {7.45f, 5, -2.98f});
    // Forwards with look-ahead: 0.01 s further towards the end.
    mCamera->SetCameraSpline(mSpline, 0, 2.0f, true, true);
    mCamera->mSplineStartTime = 20.0;
    mCamera->Process(20.5, 0.01, nullptr);
    ExpectNear(mCamera->mCameraPosition, {2.5f, 5, -1});
    // 0.51 s of 2 s is 0.255 of the line: x = 2.55 and z = -1.02.
    ExpectNear(mCamera->mTargetPosition, {2.55f, 5, -1.02f});

    // A pass of no length leaves the eye where it is; one of negative length stands at an end.
    // Either ends at once and tells the script.
    const struct {
        float duration;
        bool forward;
        McPoint3d eye;
    } shortPasses[] = {{0.0f, true, {2.5f, 5, -1}},
                       {0.0f, false, {2.5f, 5, -1}},
                       {-1.0f, true, {10, 5, -4}},
                       {-1.0f, false, {0, 5, 0}}};
    for (const auto& pass : shortPasses) {
        SCOPED_TRACE(testing::Message() << "row " << &pass - shortPasses);
        MoveScriptLog::Events().clear();
        mCamera->SetCameraSpline(mSpline, 0, pass.duration, pass.forward, false);
        // Set for each pass, because those of negative length move the eye to an end, and the
        // passes of no length are judged by the eye staying here.
        mCamera->SetCameraPosition({2.5f, 5, -1});
        mCamera->mSplineStartTime = 40.0;
        mCamera->Process(40.5, 0.01, nullptr);
        ExpectNear(mCamera->mCameraPosition, pass.eye);
        ASSERT_EQ(MoveScriptLog::Events().size(), 1u) << pass.duration << " " << pass.forward;
        EXPECT_EQ(MoveScriptLog::Events()[0].first, 6);
        // Even a pass that ends at once restarts its run at the time of the update.
        EXPECT_EQ(mCamera->mSplineStartTime, 40.5);
    }

    // Eye and target on splines of their own; the spline goes when the mode is left.
    mCamera->SetTargetSpline(mSpline, 0, 3, 2.0f, true, true);
    mCamera->SetCameraAIMode(GcZorvCamera::kSplineLookMode);
    mCamera->mSplineStartTime = 30.0;
    mCamera->Process(31.0, 0.01, nullptr);
    ExpectNear(mCamera->mTargetPosition, {0, 4, -20});
    // Columns beyond the table leave eye and target where they are.
    for (const auto& [eyeColumn, targetColumn] :
         {std::pair{4u, 0u}, std::pair{0u, 5u}, std::pair{255u, 0u}}) {
        // The table has columns 0 to 5 and a point needs three in a row, so 3 is the last start
        // that fits. In the first pair the target's column 0 would be valid, yet the target stays
        // too: one bad column stops both.
        mCamera->SetTargetSpline(mSpline, eyeColumn, targetColumn, 2.0f, true, false);
        mCamera->mSplineStartTime = 30.0;
        mCamera->Process(32.0, 0.01, nullptr);
        ExpectNear(mCamera->mTargetPosition, {0, 4, -20});
    }
    mCamera->SetCameraAIMode(GcZorvCamera::kHoldMode);
    EXPECT_FALSE(mCamera->mSpline);
    // The one reference left is the fixture's, so the camera has let go of the spline and not just
    // stopped using it.
    EXPECT_EQ(mSpline->mRefCount, 1);
}

// Ends a one-second glide exactly on its last moment, which already counts as finished. Coming
// back to the follow mode this way also asks for a reset of the follow camera, as the toggles do.
TEST_F(CameraSplineTest, InterpolationEndTellsTheScriptAndGivesTheHeroItsInput)
{
    MoveScriptLog log;
    mCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    mCamera->Interpolate({4, 0, 0}, {4, 0, -1}, 1.0);
    const double start = mCamera->mCameraStartKey.time;
    mCamera->Process(start + 1.0, 0.01, nullptr);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_TRUE(mCamera->mResetFollow);
    ASSERT_EQ(MoveScriptLog::Events().size(), 1u);
    // The end of a glide is reported with 14 and the identifier "ZCam", apart from the 6 that
    // marks the end of a spline run.
    EXPECT_EQ(MoveScriptLog::Events()[0], (std::pair<MtLong, MtLong>{14, MtLong(MrFourCC("ZCam"))}));
}

} // namespace
