// A conversation's life through the talk key: its start with the partner in front of the hero,
// each frame's shot and text, its end, the conversation memory's choice by the conditions, and
// the cases where nothing starts (no partner, a missing speaker, a damaged table).
#include "tests/cinema/Conversation/ConversationTestSupport.h"

#include "Area/GfArea.h"
#include "Area/GfGameUtils.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "cinema/Conversation/GfConversationStage.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfLetterbox.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "render/MfScreen.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/formats/MfTileFontWriter.h"

#include <cmath>

namespace {

using MtEvents = std::vector<std::pair<MtLong, MtLong>>;
// The recorded events hold pairs of MtLong, so the partner's identifier is kept in that form to
// compare with the second value of event 41.
const MtLong kCreature = MtLong(MrFourCC("crtr"));

// Gives a position as text so that one comparison covers the three axes and a failure prints both
// places. std::to_string writes six decimals, so smaller differences do not count.
std::string Place(const McPoint3d& at)
{
    return std::to_string(at.mX) + " " + std::to_string(at.mY) + " " + std::to_string(at.mZ);
}

// The talk key is pressed a set number of times and the engine's state is read after the last
// press only, while the events are those of the whole run. With 2 frames, press 1 starts at frame
// 0 and sends 32, press 2 moves to frame 1, and press 3 moves to 2, which equals the frame count,
// so the conversation ends and sends 33 and then 41 with the partner's identifier.
TEST_F(ConversationStage, TheTalkKeyStartsAdvancesAndEndsTheConversation)
{
    // After an end, frame is the frame count and not the last frame shown: 2 for two frames, 1 for
    // one. A new start sets it back to 0, as the last case shows.
    const struct {
        const char* name;
        int frames, presses;
        bool running;
        MtUInt16 frame;
        MtEvents events;
    } cases[] = {
        {"the start shows frame 0", 2, 1, true, 0, {{32, 0}}},
        {"a press shows the next frame", 2, 2, true, 1, {{32, 0}}},
        {"the press after the last frame ends it", 2, 3, false, 2, {{32, 0}, {33, 0}, {41, kCreature}}},
        {"a one-frame conversation ends at the next press",
         1,
         2,
         false,
         1,
         {{32, 0}, {33, 0}, {41, kCreature}}},
        {"the press after the end starts it again",
         1,
         3,
         true,
         0,
         {{32, 0}, {33, 0}, {41, kCreature}, {32, 0}}},
    };
    for (const auto& c : cases) {
        Load({MrTestConversation(c.frames)});
        MoveScriptLog::Events().clear();
        // A start moves the hero to 4 units from the creature, here z -1, so the origin is
        // restored to have each case begin 3 units away.
        mHero->mMoveInterpreter->mPosition = {0, 0, 0};
        for (int i = 0; i < c.presses; ++i)
            Talk();
        EXPECT_EQ(mEngine->mInConversation, c.running) << c.name;
        EXPECT_EQ(mEngine->mFrame, c.frame) << c.name;
        EXPECT_EQ(MoveScriptLog::Events(), c.events) << c.name;
        EXPECT_EQ(mHero->GetInputState(), c.running ? kNoInput : kNormalInput) << c.name;
        EXPECT_EQ(mCamera->GetCameraAIMode(),
                  c.running ? GcZorvCamera::kConversationMode : GcZorvCamera::kFollowMode)
            << c.name;
        // Three of the cases stop in mid conversation. Cleanup gives the hero its input and the
        // camera its follow mode back before the next case makes a new engine.
        if (mEngine->mInConversation)
            mEngine->Cleanup();
        // The saver remembers what was talked about and which conditions are set, so it is emptied
        // to keep one case from steering the choice of conversation in the next.
        GcSaver::ResetData();
    }
}

// Checks what a start changes in the hero, the partner and the camera, what each press changes in
// the shot, and what the end puts back. It then runs a second conversation with the partner held
// without input, since the end treats such a partner differently.
TEST_F(ConversationStage, TheStartPlacesTheHeroAndFramesEachShot)
{
    // Three frames use shot sizes 1, 2 and 3, so the creature's row gives distances 11, 12 and 13.
    Load({MrTestConversation(3)});
    Talk();
    ASSERT_TRUE(mEngine->mInConversation);
    // Turned towards each other, the hero 4 units from the creature on its own side.
    EXPECT_NEAR(mHero->mMoveInterpreter->mPosition.mZ, -1.0f, 1e-5f);
    // The hero stands at a lower z than the creature, so facing it means a heading of half a turn.
    EXPECT_NEAR(mPartner->mMoveInterpreter->mEulerAngles.mY, 3.1415927f, 1e-4f);
    // The saved view angle is in degrees while the camera's own field is in radians: 0.7853982 is
    // 45 degrees, and the conversation narrows it to 0.5235988, which is 30.
    EXPECT_FLOAT_EQ(mEngine->mSavedFov, 45.0f);
    EXPECT_FLOAT_EQ(mCamera->mFieldOfView, 0.5235988f);
    EXPECT_EQ(mCamera->mConversationPartner, kPartner);
    EXPECT_FLOAT_EQ(mEngine->mPartnerChar.mXcuDist, 11.0f);
    // Frame i is aimed at the creature at shot size i + 1: its distance for that size.
    for (const float distance : {11.0f, 12.0f, 13.0f}) {
        EXPECT_FLOAT_EQ(mCamera->mConversationDistance, distance);
        EXPECT_STREQ(mEngine->mLineText[0]->mString.c_str(), "XXX") << "a text the string table lacks";
        EXPECT_STREQ(mEngine->mLineText[1]->mString.c_str(), "");
        // The press at the foot of the loop moves on to the next distance. In the third pass it
        // goes beyond the last frame and ends the conversation.
        Talk();
    }
    EXPECT_FALSE(mEngine->mInConversation);
    // The angle comes back in radians, so the saved 45 degrees must have been converted on the
    // way.
    EXPECT_FLOAT_EQ(mCamera->mFieldOfView, 0.7853982f);
    // The creature, not held without input, turns a quarter turn on from facing the hero.
    EXPECT_NEAR(mPartner->mMoveInterpreter->mEulerAngles.mY, -1.5707964f, 1e-4f);
    // The input state is set before the start because the end must find the partner already held.
    // The hero goes back to the origin, as the first start had moved it.
    mPartner->SetInputState(kNoInput);
    mHero->mMoveInterpreter->mPosition = {0, 0, 0};
    Talk();
    ASSERT_TRUE(mEngine->mInConversation);
    EXPECT_EQ(mPartner->GetInputState(), kNoInput);
    // Presses until the end, which three presses reach here. An engine that never ended would hang
    // the test instead of failing it.
    while (mEngine->mInConversation)
        Talk();
    EXPECT_NEAR(mPartner->mMoveInterpreter->mEulerAngles.mY, 3.1415927f, 1e-4f)
        << "held: it keeps facing the hero";
}

// The speakers' talk animations are forced only when a frame changes their numbers, and only
// numbers within the speaker's range: 0 and 1 for the hero, 0 to 5 for the partner.
TEST_F(ConversationStage, AFrameForcesTheTalkAnimationsItChanges)
{
    // Number 0 stands for slot 0 and a number n above it for slot 24 + n, so 1 gives 25, 3 gives
    // 27 and 5 gives 29. The third frame repeats the second and forces nothing. Hero number 2 and
    // partner number 6 are the first beyond their ranges, and they force nothing even though they
    // differ from the frame before.
    const struct {
        MtULong hero, partner;
        int heroSlot, partnerSlot; // -1: nothing forced
    } frames[] = {
        {0, 0, 0, 0},  {1, 3, 25, 27}, {1, 3, -1, -1}, {2, 5, -1, 29},
        {0, 1, 0, 25}, {0, 6, -1, -1}, {1, 6, 25, -1},
    };
    // Built by hand because MrTestConversation derives the animation numbers from the frame index,
    // while this test needs its own sequence, with repeats and numbers out of range.
    McConvRow conversation{kConvRight, 0, 0, 0, 0, {}};
    for (const auto& frame : frames)
        conversation.mFrames.push_back({frame.hero, frame.partner, kConvHead | kConvChar, 1, 0, ""});
    Load({conversation});
    // The slots must have their names before the first press, since frame 0 already forces
    // animations and TakeForcedSlot tells a slot by its name.
    NameForceableAnims();
    const auto forced = &TakeForcedSlot;
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        Talk();
        ASSERT_EQ(mEngine->mFrame, f);
        // Reading a slot also clears it. A frame that forces nothing therefore reads as -1 and not
        // as the slot left from the frame before.
        EXPECT_EQ(forced(mHero->mMoveInterpreter), frames[f].heroSlot) << "frame " << f;
        EXPECT_EQ(forced(mPartner->mMoveInterpreter), frames[f].partnerSlot) << "frame " << f;
    }
    Talk();
    EXPECT_FALSE(mEngine->mInConversation);
    EXPECT_EQ(forced(mHero->mMoveInterpreter), 0) << "the end gives both their slot 0";
    EXPECT_EQ(forced(mPartner->mMoveInterpreter), 0);
}

// While a conversation runs the engine steps both speakers itself: their facing follows their
// heading again on the next game frame.
TEST_F(ConversationStage, EachGameFrameStepsBothSpeakers)
{
    Load({MrTestConversation(2)});
    Talk();
    ASSERT_TRUE(mEngine->mInConversation);
    GcCharacter* const speakers[] = {mHero, mPartner};
    // The forward vectors are knocked aside while the headings stay as the start set them, so an x
    // near 0 after Process shows that the vector was worked out from the heading again.
    for (GcCharacter* speaker : speakers)
        speaker->mMoveInterpreter->mForwardVector = {1, 0, 0};
    mEngine->Process(0.0, 0.01);
    EXPECT_NEAR(mHero->mMoveInterpreter->mForwardVector.mX, 0.0f, 1e-4f);
    EXPECT_NEAR(mPartner->mMoveInterpreter->mForwardVector.mX, 0.0f, 1e-4f);
}

// The shot distance is the framed speaker's own for the shot size, the hero's when both are
// framed, twice it from the side, and 8 without a speaker or a size.
TEST_F(ConversationStage, TheShotDistanceIsTheFramedSpeakersAndDoubledFromTheSide)
{
    // The creature's distance for size 2 is 12, and 24 from the side. The hero's for size 3 is 3,
    // and 6 from the side. Over the shoulder with both in the word, size 1 takes the hero's 1 and
    // not the creature's 11. With size 0 the fixed 8 is used as it is, without doubling, although
    // the shot is from the side.
    const struct {
        MtULong word, size;
        float distance;
    } frames[] = {
        {kConvHead | kConvChar, 2, 12.0f},
        {kConvSide | kConvChar, 2, 24.0f},
        {kConvSide | kConvChar, 4, 28.0f},
        {kConvSide | kConvRuk, 3, 6.0f},
        {kConvShldr | kConvRuk | kConvChar, 1, 1.0f},
        {kConvSide | kConvBoth, 4, 8.0f},
        {kConvSide | kConvChar, 0, 8.0f},
        {kConvTop | kConvRuk, 4, 4.0f},
    };
    McConvRow conversation{kConvRight, 0, 0, 0, 0, {}};
    for (const auto& frame : frames)
        conversation.mFrames.push_back({0, 0, frame.word, frame.size, 0, ""});
    Load({conversation});
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        // A value no shot can have is put in before the press. Neighbouring frames may expect the
        // same distance, such as 8 twice in a row, and one that set nothing would otherwise pass
        // on the value left behind.
        mCamera->mConversationDistance = -1.0f;
        Talk();
        ASSERT_EQ(mEngine->mFrame, f);
        EXPECT_FLOAT_EQ(mCamera->mConversationDistance, frames[f].distance) << "frame " << f;
    }
}

// The four lines and the prompt stand centred under one another at the bottom of the screen,
// their place and size scaled with the screen's width up to the shape of 16:9 and with its
// height beyond it, so that they stay on the screen.
TEST_F(ConversationStage, TheTextLinesStandAtTheFootOfTheScreenInsideIt)
{
    // The picture of 1280 by 200 is far wider than 16:9, so its size factor is height / 360 and
    // not width / 640.
    constexpr float kShort = 200.0f / 360.0f;
    // With the factor s, the first line stands 100 * s above the bottom, the lines are 20 * s
    // apart and the text scale is 1.2 * s. At 800 by 600, s is 800 / 640 = 1.25, which gives a top
    // of 600 - 125 = 475, a step of 25 and a scale of 1.5. At 1920 by 1080, s is 3, which gives
    // 780, 60 and 3.6.
    const struct {
        float width, height;
        float x, top, step, scale;
    } cases[] = {
        {640, 480, 320, 380, 20, 1.2f},
        {800, 600, 400, 475, 25, 1.5f},
        {1920, 1080, 960, 780, 60, 3.6f},
        {1280, 200, 640, 200 - 100 * kShort, 20 * kShort, 1.2f * kShort},
    };
    // The font has to be in the Data folder before an engine is made, because the constructor sets
    // up the lines and this test never calls Load.
    WriteFile(mRoot / "Data/Art/Fonts/QuarvineFont.col",
              MrWriteTileFontArchive("QuarvineFont", MrPixelFont(1, 0xFFFFFFFFu)));
    for (const auto& c : cases) {
        MrInitScreenManager(false);
        // The resolution is set before the engine is made, since the places checked below are
        // those the constructor worked out.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(c.width, c.height);
        mEngine = new GcConversationEngine;
        for (int i = 0; i < 5; ++i) {
            // The prompt counts as a fifth line, one step below the fourth, so the same sums hold
            // for it with i = 4.
            const McTextObject& line = i < 4 ? *mEngine->mLineText[i] : *mEngine->mPromptText;
            EXPECT_FLOAT_EQ(line.mX, c.x) << c.width << " line " << i;
            EXPECT_FLOAT_EQ(line.mY, c.top + float(i) * c.step) << c.width << " line " << i;
            EXPECT_FLOAT_EQ(line.mXScale, c.scale) << c.width << " line " << i;
            EXPECT_FLOAT_EQ(line.mYScale, c.scale) << c.width << " line " << i;
            EXPECT_TRUE(line.mJustified) << c.width << " line " << i;
            EXPECT_EQ(line.mJustification, kFontHCenter) << c.width << " line " << i;
        }
        mEngine->mLineText[0]->mString = "FENU: HELLO, LITTLE GRUB. IS THE GATE OPEN?";
        // The anchors checked above do not show how far the glyphs reach, so a long line and the
        // prompt are drawn and their boxes measured against the picture.
        for (McTextObject* line : {mEngine->mLineText[0], mEngine->mPromptText}) {
            const MtTextBox box = MrDrawnTextBox(*line);
            EXPECT_TRUE(box.Inside(c.width, c.height)) << "\"" << line->mString.c_str() << "\" at " << box
                                                       << " on " << c.width << " by " << c.height;
        }
        EXPECT_STREQ(mEngine->mPromptText->mString.c_str(), "(XXX)");
        // Blue, and light enough to read on the black band under the view.
        const McRGBAFloats& prompt = mEngine->mFont->mDiffuseColor;
        EXPECT_GT(prompt.mBlue, prompt.mRed);
        // The weights are the usual ones for the brightness of linear red, green and blue. Blue
        // counts for only 0.0722, so a pure blue would fail and the prompt needs a good share of
        // green or red.
        EXPECT_GT(0.2126f * prompt.mRed + 0.7152f * prompt.mGreen + 0.0722f * prompt.mBlue, 0.4f);
        // The engine goes before the screen manager, so that its text objects do not outlive the
        // screen they were laid out for.
        mEngine = nullptr;
        MrInitScreenManager(true);
    }
}

// At every size the four lines and the prompt, in a font as tall as the game's, stand under the
// band the view narrows to and inside the picture; at 4:3 and taller the band is 16:9 (360 high at
// 640 by 480).
TEST_F(ConversationStage, TheLinesAndThePromptStandUnderTheViewAtEverySize)
{
    WriteFile(mRoot / "Data/Art/Fonts/QuarvineFont.col",
              MrWriteTileFontArchive("QuarvineFont", MrPixelFont(2, 0xFFFFFFFFu)));
    // The width of 640 at 16:9 gives 640 * 9 / 16 = 360, which leaves 120 of the 480 rows for the
    // text.
    EXPECT_EQ(GrLetterboxHeight(640, 480), 360);
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << size);
        const MtLong view = GrLetterboxHeight(size.mWidth, size.mHeight);
        // The test for 4:3 or taller is multiplied out, so 4:3 itself is included: 640 * 3 equals
        // 480 * 4. The expected height is cut to a whole number, as the view's is.
        if (size.mWidth * 3.0f <= size.mHeight * 4.0f) {
            EXPECT_EQ(view, MtLong(size.mWidth * 9.0f / 16.0f));
        }
        EXPECT_GT(view, 0);
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        mEngine = new GcConversationEngine;
        for (int i = 0; i < 5; ++i) {
            McTextObject& line = i < 4 ? *mEngine->mLineText[i] : *mEngine->mPromptText;
            // The four lines need a text to have a box at all. The prompt keeps the one the engine
            // gave it.
            if (i < 4)
                line.mString = "FENU: IS THE GATE OPEN?";
            const MtTextBox box = MrDrawnTextBox(line);
            EXPECT_TRUE(box.Inside(size.mWidth, size.mHeight)) << "line " << i << " at " << box;
            // y grows downwards, so a top edge at or beyond the view's height means that the
            // glyphs do not reach into the picture above.
            EXPECT_GE(box.mTop, float(view))
                << "line " << i << " at " << box << " under a view " << view << " high";
        }
        mEngine = nullptr;
        MrInitScreenManager(true);
    }
}

// The hero is set in its place without the motion system, so a wall on its way there stops it
// its radius short of the wall; with no room it stays. The wall of the small world stands at z 30
// with nothing behind it.
TEST_F(ConversationStage, AWallOnTheWayKeepsTheHeroOnItsSide)
{
    const MotionWorld world;
    // The start reads the hero's radius from its motion system, so the hero needs one here
    // although that system does not move it.
    mHero->mMotionSystem = new GcMotionSystem(kCont1);
    mHero->mMotionSystem->mRollRadius = 1.0f;
    // On a slant, so that both axes count: the partner 1 unit from the hero, which faces it.
    const struct {
        const char* name;
        McPoint3d hero, partner, placed;
    } cases[] = {
        {"open floor: 4 units from the partner", {0.6f, 0, 1.8f}, {0, 0, 1}, {2.4f, 0, 4.2f}},
        {"the place behind the wall: a radius short of it", {0.6f, 0, 27.8f}, {0, 0, 27}, {1.65f, 0, 29.2f}},
        {"already within a radius of the wall: it stays", {0, 0, 29.5f}, {0, 0, 28.5f}, {0, 0, 29.5f}},
        {"toward a partner further than 4 units: no wall on the way", {0, 0, 28.5f}, {0, 0, 24}, {0, 0, 28}},
    };
    Load({MrTestConversation(1)});
    for (const auto& c : cases) {
        mHero->mMoveInterpreter->mPosition = c.hero;
        const McPoint3d towards = c.partner - c.hero;
        // The hero has to look at the partner to find it, and the height is dropped so that the
        // direction stays level.
        mHero->mMoveInterpreter->mForwardVector = GrConversationDirection({towards.mX, 0, towards.mZ}, true);
        mPartner->mMoveInterpreter->mPosition = c.partner;
        Talk();
        ASSERT_TRUE(mEngine->mInConversation) << c.name;
        const McPoint3d placed = mHero->mMoveInterpreter->mPosition;
        EXPECT_NEAR(placed.mX, c.placed.mX, 1e-4f) << c.name;
        EXPECT_NEAR(placed.mZ, c.placed.mZ, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(placed.mY, 0.0f) << c.name;
        // A single frame ends at the second press, so the next case can begin with a start of its
        // own.
        Talk();
        ASSERT_FALSE(mEngine->mInConversation) << c.name;
    }
}

// A moveable area object is a partner when the hero aims at it within reach and it faces the hero
// as well; one never talked to in the area carries a marker emitter until its conversation starts.
TEST_F(ConversationStage, AnAreaObjectThatFacesTheHeroIsTalkedToAndLosesItsMarker)
{
    const McIdentifier kStatue{MrFourCC("stat")};
    const McIdentifier kArea{MrFourCC("are1")};
    WriteFile(mRoot / "Data/conv_Char.slb", MrBuildConversationCharacterTable(MrTestSpeakers()));
    // Written by hand since Load makes a table with one partner only. The statue's entry names
    // 'crtr' as its speaker, so the character table needs no row for 'stat'.
    WriteFile(mRoot / "Data/Conversations/lev1/are1_CONV.slb",
              MrBuildConversationTable({{"fenu", "crtr", "stat", {MrTestConversation(2)}},
                                        {"fenu", "crtr", "crtr", {MrTestConversation(2)}}}));
    const McAutoRefPtr<GcMoveableObj> statue = new GcMoveableObj("stat", kStatue);
    ASSERT_TRUE(GcAreaDirector::Add(statue, kStatue));
    GcAreaDirector::sObjIDs = {kStatue};
    const float diagonal = 0.70710678f;
    // The statue's aim lies 3 units along its facing and must come within 4 of the hero. Turned to
    // the side at (0, 3) it aims at (3, 3), which is 4.24 away. Half turned it aims at (2.12,
    // 0.88), only 2.3 away. The cases 5 away and 2 aside pass this check and fail on the hero's
    // own aim. The hero is placed 4 units along the statue's level facing: tilted down at z 3 this
    // gives 3 - 4 = -1, where the slanted vector would give -0.2.
    const struct {
        const char* name;
        McPoint3d at;
        McVector facing;
        bool creatureInReach;
        MtUInt8 kind;
        McPoint3d heroPlaced;
    } cases[] = {
        {"facing the hero", {0, 0, 3}, {0, 0, -1}, false, GcConversationEngine::kObjectPartner, {0, 0, -1}},
        {"half turned, its aim within 4 of the hero",
         {0, 0, 3},
         {diagonal, 0, -diagonal},
         false,
         GcConversationEngine::kObjectPartner,
         {4 * diagonal, 0, 3 - 4 * diagonal}},
        {"tilted down: the hero stands along its level facing",
         {0, 0, 3},
         {0, -0.6f, -0.8f},
         false,
         GcConversationEngine::kObjectPartner,
         {0, 0, -1}},
        {"its back to the hero", {0, 0, 3}, {0, 0, 1}, false, GcConversationEngine::kNoPartner, {}},
        {"turned aside, its aim 4.24 from the hero",
         {0, 0, 3},
         {1, 0, 0},
         false,
         GcConversationEngine::kNoPartner,
         {}},
        {"5 away is out of reach", {0, 0, 5}, {0, 0, -1}, false, GcConversationEngine::kNoPartner, {}},
        {"2 aside of the hero's aim",
         {2, 0, 2},
         {-diagonal, 0, -diagonal},
         false,
         GcConversationEngine::kNoPartner,
         {}},
        {"a character in reach goes first",
         {0, 0, 2},
         {0, 0, -1},
         true,
         GcConversationEngine::kCharacterPartner,
         {0, 0, -1}},
    };
    for (const auto& c : cases) {
        statue->mMoveInterpreter->mPosition = c.at;
        statue->mMoveInterpreter->mForwardVector = c.facing;
        // The heading disagrees with the facing on purpose. It shows that the hero's turn comes
        // from the object's heading while its place comes from the facing.
        statue->mMoveInterpreter->mEulerAngles.mY = 0.5f;
        // At z 30 the creature is out of reach, so it cannot be taken before the statue. It stands
        // at z 3 only in the case that tests this order.
        mPartner->mMoveInterpreter->mPosition = {0, 0, c.creatureInReach ? 3.0f : 30.0f};
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
        const std::vector<GcEmitter*> marked = GcEmitterLoader::Emitters(kArea);
        // The table has two partners never talked to, yet there is one marker, so a character gets
        // none.
        ASSERT_EQ(marked.size(), 1u) << c.name << ": the object never talked to is marked";
        EXPECT_EQ(Place(marked[0]->GetPosition()), Place(c.at)) << c.name;
        mHero->mMoveInterpreter->mPosition = {0, 0, 0};
        mHero->mMoveInterpreter->mForwardVector = {0, 0, 1};
        Talk();
        EXPECT_EQ(mEngine->mPartnerKind, c.kind) << c.name;
        if (c.kind == GcConversationEngine::kObjectPartner) {
            ASSERT_TRUE(mEngine->mInConversation) << c.name;
            EXPECT_EQ(mEngine->mPartnerID, kStatue) << c.name;
            EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty()) << c.name << ": the marker goes";
            const McPoint3d placed = mHero->mMoveInterpreter->mPosition;
            EXPECT_NEAR(placed.mX, c.heroPlaced.mX, 1e-4f) << c.name;
            EXPECT_NEAR(placed.mZ, c.heroPlaced.mZ, 1e-4f) << c.name;
            // Turned to the object's own heading and half a turn on.
            const float heading = mHero->mMoveInterpreter->mEulerAngles.mY;
            // Cosine and sine are compared instead of the angle, so a heading that differs by
            // whole turns still counts as equal. The cosine alone could not tell a heading from
            // its mirror image.
            EXPECT_NEAR(std::cos(heading), std::cos(0.5f + 3.1415927f), 1e-4f) << c.name;
            EXPECT_NEAR(std::sin(heading), std::sin(0.5f + 3.1415927f), 1e-4f) << c.name;
            while (mEngine->mInConversation)
                Talk();
            // The markers are set while the area loads, so loading again shows whether the talk
            // was remembered.
            mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
            EXPECT_TRUE(GcEmitterLoader::Emitters(kArea).empty())
                << c.name << ": talked to, it is marked no more";
        } else if (c.kind == GcConversationEngine::kNoPartner) {
            EXPECT_FALSE(mEngine->mInConversation) << c.name;
        }
        // The character case is still running here and Cleanup ends it. Unloading the emitters
        // then keeps the next count at one, and the emptied saver makes the statue count as never
        // talked to again.
        mEngine->Cleanup();
        GcEmitterLoader::Unload(kArea);
        GcSaver::ResetData();
        MoveScriptLog::Events().clear();
    }
    // The list and the director are static and outlive the test, so the statue is taken out of
    // both.
    GcAreaDirector::sObjIDs.clear();
    GcAreaDirector::Remove(kStatue);
}

// The village stone is the last partner tried, in its own level and area only, found under its
// own identifier across the plane at any height.
TEST_F(ConversationStage, TheVillageStoneTalksInItsOwnAreaOnly)
{
    const McIdentifier kStone{MrFourCC("rck1")};
    WriteFile(mRoot / "Data/conv_Char.slb", MrBuildConversationCharacterTable(MrTestSpeakers()));
    WriteFile(mRoot / "Data/Conversations/lev2/vllg_CONV.slb",
              MrBuildConversationTable({{"fenu", "crtr", "rck1", {MrTestConversation(2)}}}));
    mEngine = new GcConversationEngine;
    mEngine->LoadConversation(_McBaseString("lev2"), _McBaseString("vllg"));
    // The creature stands 3 ahead of the hero and would be found before the stone, so the list of
    // characters is emptied.
    GcModelDirector::sCharacterIDs.clear();
    McAutoRefPtr<GcArea> stone = new GcArea;
    ASSERT_TRUE(GcAreaDirector::Add(stone, kStone));
    // The distance is measured in the plane: the first stone is sqrt(1 + 400), about 20.02,
    // across, and its height of 40 does not count. The last two cases stand straight ahead within
    // reach and are refused for their area or level alone.
    const struct {
        const char* name;
        MtULong level, area;
        McPoint3d at;
        bool talks;
    } cases[] = {
        {"ahead, 20 across and far above", MrFourCC("lev2"), MrFourCC("vllg"), {1, 40, 20}, true},
        {"21 across is out of reach", MrFourCC("lev2"), MrFourCC("vllg"), {0, 0, 21}, false},
        {"5 aside of the aim", MrFourCC("lev2"), MrFourCC("vllg"), {5, 0, 10}, false},
        {"another area of the level", MrFourCC("lev2"), MrFourCC("are1"), {0, 0, 10}, false},
        {"another level", MrFourCC("lev1"), MrFourCC("vllg"), {0, 0, 10}, false},
    };
    for (const auto& c : cases) {
        // The table loaded above stays the same throughout. Only the director's current level and
        // area change, and the engine checks these at the press.
        GcAreaDirector::sLevelID = McIdentifier(c.level);
        GcAreaDirector::sCurAreaID = McIdentifier(c.area);
        // The stone is an area and has no move interpreter, so its place is the translation row of
        // its matrix.
        stone->mAreaMatrix._41 = c.at.mX;
        stone->mAreaMatrix._42 = c.at.mY;
        stone->mAreaMatrix._43 = c.at.mZ;
        mHero->mMoveInterpreter->mPosition = {0, 0, 0};
        mHero->mMoveInterpreter->mForwardVector = {0, 0, 1};
        Talk();
        EXPECT_EQ(mEngine->mInConversation, c.talks) << c.name;
        if (c.talks) {
            EXPECT_EQ(mEngine->mPartnerKind, GcConversationEngine::kFixedPartner) << c.name;
            EXPECT_EQ(mEngine->mPartnerID, kStone) << c.name;
            EXPECT_EQ(mCamera->mConversationPartner, kStone) << c.name;
        }
        while (mEngine->mInConversation)
            Talk();
        GcSaver::ResetData();
    }
    GcAreaDirector::Remove(kStone);
}

// Conversation 1 needs bit 0x10: until it is set the creature repeats conversation 0.
TEST_F(ConversationStage, TheConditionsChooseTheConversation)
{
    // The frame count tells which conversation ran: 2 for conversation 0 and 3 for conversation 1.
    const struct {
        const char* name;
        MtULong endOfFirst;
        bool setLater;
        std::vector<MtUInt16> frameCounts;
    } cases[] = {
        {"condition false: the first again", 0, false, {2, 2, 2}},
        {"condition set between talks", 0, true, {2, 2, 3}},
        {"the first conversation sets it", 0x10, false, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        Load({MrTestConversation(2, 0, c.endOfFirst), MrTestConversation(3, 0x10)});
        std::vector<MtUInt16> counts;
        for (int talk = 0; talk < 3; ++talk) {
            // The condition is set just before the third talk, so with {2, 2, 3} the choice is
            // seen to be made anew at each start and not once at the load.
            if (talk == 2 && c.setLater)
                GcSaver::SetCondition(0x10, true);
            mHero->mMoveInterpreter->mPosition = {0, 0, 0};
            Talk();
            counts.push_back(mEngine->mFrameCount);
            while (mEngine->mInConversation)
                Talk();
        }
        EXPECT_EQ(counts, c.frameCounts) << c.name;
        // This also clears bit 0x10, which a case may have set, so the next one begins with the
        // condition false.
        GcSaver::ResetData();
    }
}

// A refused start must leave no trace: no partner kind, no script event and no change in the
// hero's input. The reach and aim cases are refused without a check of the log, while a missing
// row or an empty conversation must write exactly one line.
TEST_F(ConversationStage, NothingStartsWithoutAPartnerOrItsSpeakersOrFrames)
{
    const struct {
        const char* name;
        McPoint3d partnerAt;
        std::vector<McConvCharacterRow> speakers;
        int frames;
        const char* logLine;
    } cases[] = {
        {"out of reach", {0, 0, 5}, MrTestSpeakers(), 2, nullptr},
        {"beside, not ahead", {3, 0, 1}, MrTestSpeakers(), 2, nullptr},
        // 2.1 from the point ahead as far as it is in space; 1.95 had the distance been flat.
        {"above the aim", {0, 1.95f, 2}, MrTestSpeakers(), 2, nullptr},
        {"a speaker without a row", {0, 0, 3}, {MrTestSpeakers()[0]}, 2, "has no row in the conversation"},
        {"a conversation without frames", {0, 0, 3}, MrTestSpeakers(), 0, "has no frames"},
    };
    const McIdentifier before = mHero->GetInputState();
    for (const auto& c : cases) {
        Load({MrTestConversation(c.frames)}, c.speakers);
        MoveScriptLog::Events().clear();
        mPartner->mMoveInterpreter->mPosition = c.partnerAt;
        mHero->mMoveInterpreter->mPosition = {0, 0, 0};
        Talk();
        EXPECT_FALSE(mEngine->mInConversation) << c.name;
        EXPECT_EQ(mEngine->mPartnerKind, 0) << c.name;
        EXPECT_TRUE(MoveScriptLog::Events().empty()) << c.name;
        EXPECT_EQ(mHero->GetInputState(), before) << c.name;
        if (c.logLine) {
            EXPECT_EQ(LogLines(c.logLine), 1) << c.name;
        }
        // Each case counts the lines from an empty log. The flag is set again along with the
        // removal, as in the stage's constructor, so that the next message begins a fresh file.
        std::filesystem::remove("ReleaseInform.log");
        gRInformInit = true;
        GcSaver::ResetData();
    }
    mPartner->mMoveInterpreter->mPosition = {0, 0, 3};
    // A forced start takes the identifier as given: it is kept as the partner's even though no
    // such character is found and nothing starts.
    mEngine->ForceConversation(McIdentifier(MrFourCC("nobd")));
    EXPECT_FALSE(mEngine->mInConversation) << "an unknown character";
    EXPECT_EQ(mEngine->mPartnerID, McIdentifier(MrFourCC("nobd")));
}

// Half a table is loaded in place of a whole one. It must leave a single line in the log and no
// partner that the talk key could find.
TEST_F(ConversationStage, ADamagedTableIsPassedOverWithOneLogLine)
{
    Load({MrTestConversation(2)});
    std::vector<MtUInt8> cut = MrBuildConversationTable({{"fenu", "crtr", "crtr", {MrTestConversation(2)}}});
    cut.resize(cut.size() / 2);
    WriteFile(mRoot / "Data/Conversations/lev1/are2_CONV.slb", cut);
    // Drops the partners of the whole table loaded first. Otherwise the creature in front of the
    // hero could still talk from them, and the last check would say nothing about the damaged
    // table.
    mEngine->Cleanup();
    mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are2"));
    EXPECT_EQ(LogLines("Conversation table Root/Data/Conversations/lev1/are2_CONV.slb not loaded"), 1);
    Talk();
    EXPECT_FALSE(mEngine->mInConversation);
}

// Reading stops at the first speech string over the limit. Partners read before it stay, and the
// one that holds it and those after it are lost. With lengths 2 and 255 'crtr' is kept, while with
// 255 and 2 neither is, although the second is within the limit.
TEST_F(ConversationStage, ASpeechStringPastTwoHundredFiftyFourCharactersEndsTheTableAfterThePartnersBefore)
{
    const struct {
        std::size_t first, second;
        std::vector<std::string> partners;
        int logLines;
    } cases[] = {
        {254, 254, {"crtr", "else"}, 0},
        {2, 255, {"crtr"}, 1},
        {255, 2, {}, 1},
    };
    Load({MrTestConversation(1)});
    for (const auto& c : cases) {
        const auto speaking = [](std::size_t length) {
            McConvRow conversation = MrTestConversation(1);
            conversation.mFrames[0].mSound = std::string(length, 'a');
            return std::vector<McConvRow>{conversation};
        };
        WriteFile(mRoot / "Data/Conversations/lev1/are2_CONV.slb",
                  MrBuildConversationTable({{"fenu", "crtr", "crtr", speaking(c.first)},
                                            {"fenu", "crtr", "else", speaking(c.second)}}));
        // The log runs on through the cases, so a case is judged by how many lines it adds and not
        // by the total.
        const int before = LogLines("are2_CONV.slb not loaded: error 'OOfR'");
        mEngine->Cleanup();
        mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are2"));
        std::vector<std::string> partners;
        for (const GtConvChar& partner : gConvInfo) {
            partners.push_back(MrAsString(partner.charCont).c_str());
            EXPECT_EQ(partner.convData[0].frameData[0].sound.length(),
                      partner.charCont == kPartner ? c.first : c.second);
        }
        EXPECT_EQ(partners, c.partners) << c.first << " " << c.second;
        EXPECT_EQ(LogLines("are2_CONV.slb not loaded: error 'OOfR'"), before + c.logLines)
            << c.first << " " << c.second;
    }
}

// A character partner throws its rewards at the end when the conversation's end condition lies
// in 0x2000 to 0x40000, both included; they fly out on the scheduler's next frames.
TEST_F(ConversationStage, TheEndConditionDecidesThePartnersRewards)
{
    // The rewards are thrown by processes, so the test needs a scheduler of its own. It lives on
    // the stack, and the global pointer to it has to be cleared before the test returns.
    McProcessManager scheduler;
    gProcessManager = &scheduler;
    GcGame::sMainNoLightNode = new GcRenderNodeGroup;
    mPartner->mMotionSystem = new GcMotionSystem(kPartner);
    // Both ends of the range are tested together with the values just outside. It is a range of
    // numbers and not a test of bits: 0x40001 contains the bit 0x40000 and still gives no rewards.
    const struct {
        MtULong condEnd;
        bool rewards;
    } cases[] = {
        {0, false}, {0x1FFF, false}, {0x2000, true}, {0x10000, true}, {0x40000, true}, {0x40001, false},
    };
    for (const auto& c : cases) {
        GcNoLightDirector::Init();
        Load({MrTestConversation(1, 0, c.condEnd)});
        mHero->mMoveInterpreter->mPosition = {0, 0, 0};
        Talk();
        ASSERT_TRUE(mEngine->mInConversation) << std::hex << c.condEnd;
        Talk();
        ASSERT_FALSE(mEngine->mInConversation);
        // The end of the conversation only launches the rewards. The scheduler has to run a few
        // frames before the director holds them.
        for (int frame = 0; frame < 4; ++frame)
            scheduler.Process();
        // The first reward of a launch is numbered 50, whatever its kind.
        bool thrown = false;
        for (const MtULong first : {MrFourCC("pe50"), MrFourCC("ph50"), MrFourCC("am50")})
            thrown = thrown || GcNoLightDirector::Get(McIdentifier(first), kNoIdentifier);
        EXPECT_EQ(thrown, c.rewards) << std::hex << c.condEnd;
        // What is left of the launch is ended before the director that holds the rewards is taken
        // down, so nothing flies on into the next case.
        scheduler.EndProcessing(true);
        GrInitNoLightDirector(true);
        GcSaver::ResetData();
    }
    mPartner->mMotionSystem = nullptr;
    GcGame::sMainNoLightNode = nullptr;
    gProcessManager = nullptr;
}

// The end condition lies in the rewards' range, so the end would look for the partner to throw
// them. With the partner removed from the director it must pass over that and still send 33 and
// 41, the latter with the identifier kept from the start.
TEST_F(ConversationStage, APartnerThatGoesAwayLeavesAConversationThatStillEnds)
{
    Load({MrTestConversation(2, 0, 0x2000)});
    // The forced start needs no aim or key press, only a partner that the director knows at that
    // moment.
    mEngine->ForceConversation(kPartner);
    ASSERT_TRUE(mEngine->mInConversation);
    // Only the director's entry goes. The stage still holds the creature itself, so what is tested
    // is a lookup that finds nothing.
    GcModelDirector::Remove(kPartner);
    // Cleared after the start, so event 32 is not among those compared at the end.
    MoveScriptLog::Events().clear();
    mEngine->Process(0.0, 0.01);
    Talk();
    EXPECT_EQ(mEngine->mFrame, 1);
    Talk();
    EXPECT_FALSE(mEngine->mInConversation);
    EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{33, 0}, {41, kCreature}}));
}

// An area cleaned up during a conversation ends it: the hero, the camera and the view come back.
TEST_F(ConversationStage, CleanupEndsARunningConversationQuietly)
{
    Load({MrTestConversation(2)});
    Talk();
    ASSERT_TRUE(mEngine->mInConversation);
    mEngine->ForceConversation(McIdentifier(MrFourCC("nobd")));
    EXPECT_EQ(mEngine->mPartnerID, kPartner) << "a forced start while one runs changes nothing";
    MoveScriptLog::Events().clear();
    mEngine->Cleanup();
    EXPECT_FALSE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mConversation, nullptr);
    EXPECT_EQ(mHero->GetInputState(), kNormalInput);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_TRUE(MoveScriptLog::Events().empty());
    Talk();
    EXPECT_FALSE(mEngine->mInConversation) << "no table, no conversation";
}

} // namespace
