// The boss base: the timed turn, the title lines' layout, the end of the fight's music, and
// the script's effect hooks on a boss that has none.
#include "Character/Bosses/GfBaseBoss.h"
#include "Area/GfGameUtils.h"
#include "Character/Looks/GfMask.h"
#include "overlay/Fonts/MfTextObject.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Character/Bosses/FireBossArena.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tools/formats/MfTileFontWriter.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The ID of the test's plain boss; the script in the last test spells the same four characters as
// a decimal number.
constexpr McIdentifier kIceBoss{MrFourCC("imon")};

class BaseBoss : public FireBossArena {
protected:
    // The timed turn changes the heading in the move interpreter, so the boss is given one here
    // before a test calls Process or Heading.
    McAutoRefPtr<GcBaseBoss> Boss()
    {
        McAutoRefPtr<GcBaseBoss> boss = new GcBaseBoss("imon", kIceBoss);
        boss->mMoveInterpreter = new GcCharacterMoveInterpreter(kIceBoss, 0);
        return boss;
    }
    // The interpreter keeps its angles in radians; the tests compare degrees.
    static float Heading(const GcBaseBoss& boss)
    {
        return boss.mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    }
};

TEST_F(BaseBoss, ATimedTurnStepsByRateAndEndsOnTheRemainder)
{
    // At 180 degrees a second a step of 0.1 turns 18, and five of them use up 90 exactly. A step
    // of 0.07 turns 12.6: seven make 88.2, and the eighth is cut to the remaining 1.8. The angle
    // then reads -1, a mark that the turn is over, not the overshoot of -10.8.
    const struct {
        const char* name;
        double step;
        bool left;
        int frames;
        float endAngle;
        float lastTurn;
    } rows[] = {
        {"exact steps land on 0", 0.1, true, 5, 0.0f, 18.0f},
        {"a cut last step leaves -1", 0.07, true, 8, -1.0f, 90.0f - 7 * 12.6f},
        {"turning right shrinks the heading", 0.1, false, 5, 0.0f, -18.0f},
    };
    for (const auto& row : rows) {
        const McAutoRefPtr<GcBaseBoss> boss = Boss();
        boss->mTurnAngle = 90.0f;
        boss->mTurnRate = 180.0f;
        boss->mTurnLeft = row.left;
        float before = Heading(*boss);
        float last = 0.0f;
        int frames = 0;
        // A finished turn leaves 0 or -1, so the loop runs while the angle is positive. The limit
        // of 20 frames ends a turn that never finishes, and the frame count below then fails.
        while (boss->mTurnAngle > 0.0f && frames < 20) {
            boss->Process(0.0, row.step);
            last = Heading(*boss) - before;
            before = Heading(*boss);
            ++frames;
        }
        EXPECT_EQ(frames, row.frames) << row.name;
        EXPECT_EQ(boss->mTurnAngle, row.endAngle) << row.name;
        EXPECT_NEAR(last, row.lastTurn, 0.01f) << row.name;
        EXPECT_NEAR(Heading(*boss), row.left ? 90.0f : -90.0f, 0.05f) << row.name;
        // One more frame must leave the heading alone, whether the turn ended on 0 or on -1.
        boss->Process(0.0, row.step);
        EXPECT_NEAR(Heading(*boss), row.left ? 90.0f : -90.0f, 0.05f) << row.name << ": the turn has stopped";
    }
}

TEST_F(BaseBoss, TheTitleLinesAreCentredNearTheBottomHiddenAndGoWithTheBoss)
{
    // Placed and scaled by the screen's width against 640 up to the shape of 16:9, and by its
    // height against 360 beyond it, so that they stay on the screen.
    constexpr float kShort = 200.0f / 360.0f;
    // At 640 wide the lines sit 100 and 80 above the bottom edge; at 1920 those distances triple,
    // giving 1080 - 300 = 780 and 1080 - 240 = 840. In the last row the width's factor of 2 would
    // put the first line at 200 - 200 = 0, the very top, so the height's 200/360 applies.
    const struct {
        float width, height;
        float x, y1, y2, scale;
    } screens[] = {
        {640.0f, 480.0f, 320.0f, 380.0f, 400.0f, 1.2f},
        {1280.0f, 960.0f, 640.0f, 760.0f, 800.0f, 2.4f},
        {1920.0f, 1080.0f, 960.0f, 780.0f, 840.0f, 3.6f},
        {1280.0f, 200.0f, 640.0f, 200.0f - 100.0f * kShort, 200.0f - 80.0f * kShort, 1.2f * kShort}};
    // The font archive is written before the first boss is made, so that the titles have glyphs
    // whose drawn box can be measured.
    Write("Data/Art/Fonts/QuarvineFont.col",
          MrWriteTileFontArchive("QuarvineFont", MrPixelFont(1, 0xFFFFFFFFu)));
    for (const auto& screen : screens) {
        // The lines are read back straight after the boss is built, with no frame between, so the
        // resolution has to be set first.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(screen.width, screen.height);
        // Kept outside the block below: when the block ends the boss loses its last reference, and
        // the IDs are still needed to see that its lines left the HUD director with it.
        McIdentifier ids[2];
        {
            const McAutoRefPtr<GcBaseBoss> boss = Boss();
            ids[0] = boss->mBossText1;
            ids[1] = boss->mBossText2;
            const float heights[] = {screen.y1, screen.y2};
            for (int i = 0; i < 2; ++i) {
                // The director finds both lines by ID although the HUD node checked below is
                // empty: they are registered but not hung up for drawing.
                auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(ids[i]));
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->mX, screen.x);
                EXPECT_FLOAT_EQ(text->mY, heights[i]) << screen.width;
                EXPECT_FLOAT_EQ(text->mXScale, screen.scale);
                EXPECT_EQ(text->mJustification, MeFontJustify(kFontHCenter | kFontVBaseLine));
                EXPECT_STREQ(text->mString.c_str(), "XXX") << "no string table";
                const MtTextBox box = MrDrawnTextBox(*text);
                EXPECT_TRUE(box.Inside(screen.width, screen.height))
                    << "line " << i << " at " << box << " on " << screen.width << " by " << screen.height;
            }
            EXPECT_TRUE(GcHudDirector::sMainHudNode->empty()) << "nothing shown";
        }
        EXPECT_EQ(GcHudDirector::GetElement(ids[0]), nullptr);
        EXPECT_EQ(GcHudDirector::GetElement(ids[1]), nullptr);
    }
}

// A boss whose hit targets the test adds.
class TargetedBoss : public GcBaseBoss {
public:
    // Built under the name and ID of the fire boss, to match the archive the test writes as
    // "drag".
    TargetedBoss() : GcBaseBoss("drag", GcFireBoss::kFireBossID) {}
    using GcBaseBoss::AddBossTarget;
};

TEST_F(BaseBoss, HitTargetsRideTheBossesSkeletonAndAMissingOneIsLogged)
{
    // The archive holds the one target 'targ', so asking for 'gone' below is the failing case. It
    // has to be on disk before the boss is made and its targets are added.
    WriteBossArt({"drag", 0xFFC04020u, 0xFF802010u, {}, 0, {"targ"}, false, 0});
    const McAutoRefPtr<TargetedBoss> boss = new TargetedBoss;
    boss->AddBossTarget(McIdentifier(MrFourCC("targ")), MrHashString(_McBaseString("Dummy01")), true);
    // The bone exists and only the model is missing, so this shows that a failed load adds no mask
    // and leaves one line in the log.
    boss->AddBossTarget(McIdentifier(MrFourCC("gone")), MrHashString(_McBaseString("Dummy01")), true);
    ASSERT_EQ(boss->mMasks.size(), 1u) << "a target that did not load is not added";
    const GcMask& target = *boss->mMasks[0];
    EXPECT_EQ(target.name, McIdentifier(MrFourCC("targ")));
    EXPECT_EQ(target.mCharacterID, GcFireBoss::kFireBossID);
    EXPECT_NE(target.mColModel, nullptr);
    // Sharing the hierarchy itself, not an equal copy, is what makes the target follow the body's
    // pose.
    EXPECT_EQ(target.mask->GetModelHierarchy(), boss->mpModel->GetModelHierarchy()) << "the boss's bones";
    EXPECT_EQ(LogLines("Boss drag: no hit target model Root/Data/characters/drag/Xs/gone"), 1);
}

// A boss whose turns the test starts.
class TurningBoss : public GcBaseBoss {
public:
    TurningBoss() : GcBaseBoss("imon", kIceBoss)
    {
        // FaceRuk and SetOrientation work on a heading, which lives in the move interpreter.
        mMoveInterpreter = new GcCharacterMoveInterpreter(kIceBoss, 0);
    }
    using GcBaseBoss::FaceRuk;
    using GcBaseBoss::TurnBy;
};

TEST_F(BaseBoss, ATurnTakesTheShorterWayRoundAndHalfACircleEitherWay)
{
    // TurnBy splits a signed turn into a size and a side, positive being left. Beyond half a
    // circle it goes the other way: 190 left becomes 360 - 190 = 170 right. Exactly 180 keeps the
    // side it was given, and half a degree is still a turn, with no dead zone.
    const struct {
        float degrees;
        float angle;
        bool left;
    } rows[] = {{180.0f, 180.0f, true},  {-180.0f, 180.0f, false}, {190.0f, 170.0f, false},
                {-190.0f, 170.0f, true}, {0.0f, 0.0f, true},       {-0.5f, 0.5f, false}};
    const McAutoRefPtr<TurningBoss> boss = new TurningBoss;
    for (const auto& row : rows) {
        // One boss serves all the rows, so each call must replace both the angle and the side left
        // by the one before.
        boss->TurnBy(row.degrees);
        EXPECT_EQ(boss->mTurnAngle, row.angle) << row.degrees;
        EXPECT_EQ(boss->mTurnLeft, row.left) << row.degrees;
    }
}

TEST_F(BaseBoss, FacingTheHeroTurnsFromThePresentHeading)
{
    // From the boss at the origin the hero stands toward +x, a bearing of 90. FaceRuk needs him in
    // place first.
    AddHero({10.0f, 0.0f, 0.0f});
    // The turn is the bearing less the heading. From 135 that is -45, so 45 to the right; from
    // -150 it is 240, which is shorter as 120 to the right.
    const struct {
        float heading;
        float angle;
        bool left;
    } rows[] = {{0.0f, 90.0f, true}, {135.0f, 45.0f, false}, {-150.0f, 120.0f, false}};
    const McAutoRefPtr<TurningBoss> boss = new TurningBoss;
    for (const auto& row : rows) {
        boss->SetOrientation(row.heading);
        boss->FaceRuk();
        EXPECT_NEAR(boss->mTurnAngle, row.angle, 0.001f) << row.heading;
        EXPECT_EQ(boss->mTurnLeft, row.left) << row.heading;
    }
}

TEST_F(BaseBoss, EachLevelEndsWithItsOwnCompletionMusic)
{
    // A level without completion music answers null, not an empty path, so callers have to test
    // for it.
    const struct {
        McIdentifier level;
        const char* music;
    } rows[] = {
        {McIdentifier(MrFourCC("lev1")), "Root/Data/Sounds/UvnoCompletionMusic.mp3"},
        {McIdentifier(MrFourCC("lev3")), "Root/Data/Sounds/DravekCompletionMusic.mp3"},
        {McIdentifier(MrFourCC("lev6")), "Root/Data/Sounds/VaskCompletionMusic.mp3"},
        {McIdentifier(MrFourCC("lev7")), nullptr},
        {McIdentifier(MrFourCC("lev0")), nullptr},
    };
    for (const auto& row : rows) {
        const char* music = GcBaseBoss::CompletionMusic(row.level);
        if (row.music)
            EXPECT_STREQ(music, row.music) << MrAsString(row.level).c_str();
        else
            EXPECT_EQ(music, nullptr) << MrAsString(row.level).c_str();
    }
}

TEST_F(BaseBoss, FinishingTheFightRemovesBossAndElderAtTheNextSafePoint)
{
    // The third argument is the elder's ID. No elder is inserted here, yet his ID is queued all
    // the same.
    const McAutoRefPtr<GcBaseBoss> boss = new GcBaseBoss("imon", kIceBoss, McIdentifier(MrFourCC("1sav")));
    ASSERT_TRUE(GcModelDirector::Insert(boss, kIceBoss));
    boss->FinishConversation();
    EXPECT_NE(GcModelDirector::Get(kIceBoss), nullptr) << "not at once";
    // The fixture's SetUp empties this list, so the whole of it can be compared: the boss first,
    // then the elder.
    EXPECT_EQ(GcModelDirector::sSafeRemoveIDs,
              (std::vector<McIdentifier>{kIceBoss, McIdentifier(MrFourCC("1sav"))}));
    // Nothing in this test works through the queue, and the teardown's removal by ID names the
    // fire boss, so this boss is taken out by hand.
    GcModelDirector::Remove(kIceBoss);
}

TEST_F(BaseBoss, TheScriptsEffectHooksOnABaseBossDoNothingAndAnswerNothing)
{
    GrLinkBaseBossScript();
    const McAutoRefPtr<GcBaseBoss> boss = Boss();
    // The script reaches the boss through the director by ID, so he has to be inserted before the
    // call.
    ASSERT_TRUE(GcModelDirector::Insert(boss, kIceBoss));
    // Dup keeps a second reference to the boss on the stack, as each hook call uses up its three
    // arguments. Pop drops the first hook's answer so that the kept boss is again the first
    // argument of EmitterEnd.
    const char* text = ".function F 0\n"
                       " PushConstanti32 1768779630\n"
                       " CallGameFunction \"GcModelDirector\" \"GetBoss\" 1\n"
                       " Dup\n"
                       " PushConstanti32 101\n"
                       " PushConstanti32 3\n"
                       " CallGameFunction \"GcBaseBoss\" \"EmitterBegin\" 3\n"
                       " Pop\n"
                       " PushConstanti32 101\n"
                       " PushConstanti32 3\n"
                       " CallGameFunction \"GcBaseBoss\" \"EmitterEnd\" 3\n"
                       " Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    // The guard turns an exception raised by the script into a status, so that a failing hook is
    // reported with the interpreter's own error text.
    const McCatchMessage status = MrGuard([&] { vm->Call("F"); });
    EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
    GcModelDirector::Remove(kIceBoss);
}

} // namespace
