// The sample's editors answer the mouse as a developer uses it: the program runs inside the test
// (in a child process of its own) at 640 by 480 and at 1280 by 720, the mouse moves by relative motion, as
// the system's mouse does, and its first button clicks. Backslash opens the cut-scene editor: its pointer
// shows at the cursor over the buttons and follows the mouse onto Play, whose click plays the scene, while
// the hero neither turns with that motion nor fires at that click (a click before the editor opened did
// fire). Equals opens the soundscape editor on the nearest sound, zero puts up the sound's panel, and the
// mouse moved onto the volume row's down button and clicked lowers the sound's volume; the panel stands on a
// see-through backing, so that its "Type:" reads over a pale sky; Escape puts the panel and its backing away
// and gives the mouse back to the game.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/editor/MfEditorDataFolder.h"
#include "tests/overlay/Hud/LayoutSizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The layout's own size, and 16:9, where the editors' controls had stood off the picture.
constexpr MtLayoutSize kSizes[] = {{640, 480}, {1280, 720}};

// SDL's scancodes.
constexpr int kBackslash = 49, kEquals = 46, kZero = 39, kEscape = 41;
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kOpen = 300;

void Press(int key, unsigned long at, unsigned long frames)
{
    if (frames == at || frames == at + 4)
        MrFeedKey(key, frames == at);
}

void Click(unsigned long at, unsigned long frames)
{
    if (frames == at || frames == at + 6)
        MrFeedMouseButton(1, frames == at);
}

// Moves the mouse so that the cursor comes to (x, y), as a hand on the mouse does.
void MoveTo(MtUInt16 x, MtUInt16 y)
{
    MrFeedMouseMotion(int(x) - int(GcMouseDriver::GetPositionX()),
                      int(y) - int(GcMouseDriver::GetPositionY()));
}

// The sprite drawn last on the HUD, if it is one.
const GcHudSprite* TopSprite()
{
    if (!GcHudDirector::sMainHudNode || GcHudDirector::sMainHudNode->empty())
        return nullptr;
    return dynamic_cast<const GcHudSprite*>(
        GcHudDirector::GetElement(GcHudDirector::sMainHudNode->back()->mID));
}

// Whether a filled rectangle on the HUD lies under the point.
bool BackedAt(float x, float y)
{
    if (GcHudDirector::sMainHudNode)
        for (McRenderNode* node : *GcHudDirector::sMainHudNode)
            if (const auto* panel =
                    dynamic_cast<const GcFilledRectangle*>(GcHudDirector::GetElement(node->mID));
                panel && panel->ContainsPoint(McPoint2d(x, y)))
                return true;
    return false;
}

bool ScenePlays()
{
    if (GcGame::sMainNode)
        for (McRenderNode* node : *GcGame::sMainNode)
            if (auto* scene = dynamic_cast<GcCinemaEngine*>(node); scene && scene->IsPlaying())
                return true;
    return false;
}

std::vector<float> Volumes()
{
    std::vector<float> volumes;
    for (const _GtStaticSound& entry : *GcStaticSoundsPtrArray::GetArrayPtr())
        volumes.push_back(entry.mSound ? entry.mSound->GetVolume() : 0.0f);
    return volumes;
}

TEST(SampleEditorMouse, TheCutSceneEditorsPointerPlaysTheSceneAndLeavesTheHeroAlone)
{
    MrMakeEditorDataFolder();
    for (const MtLayoutSize& size : kSizes)
        MrRunInChild([size] {
            SCOPED_TRACE(testing::Message() << size);
            // The middle of Play, at (22, 462) of the 640 by 480 layout.
            const MtLayoutPlace foot = GrLayoutPlace(MeLayoutStand::kFoot, size.mWidth, size.mHeight);
            const auto kPlayX = MtUInt16(foot.X(22.0f)), kPlayY = MtUInt16(foot.Y(462.0f));
            int shotsBefore = -1, shotsAfter = -1;
            McVector facing, facingAfter;
            bool pointerAtCursor = false, pointerOverButtons = false, held = false, plays = false;
            const int result = MrRunSampleHere(
                false,
                [&](unsigned long frames) {
                    GcRuk* hero = GcGame::sRuk;
                    if (!hero || !hero->mMoveInterpreter || frames > kOpen + 120) {
                        GcGame::QuitGame();
                        return;
                    }
                    // A click in the game fires the hero's shot.
                    if (frames == kOpen - 40)
                        GcSaver::sAmmoCount = 10;
                    Click(kOpen - 30, frames);
                    if (frames == kOpen - 10)
                        shotsBefore = 10 - GcSaver::sAmmoCount;
                    Press(kBackslash, kOpen, frames);
                    if (frames == kOpen + 10) {
                        GcSaver::sAmmoCount = 10;
                        facing = hero->mMoveInterpreter->mOrientation;
                        MoveTo(kPlayX, kPlayY);
                    }
                    if (frames == kOpen + 14) {
                        facingAfter = hero->mMoveInterpreter->mOrientation;
                        const GcHudSprite* pointer = TopSprite();
                        // So near the bottom the arrow is turned to hang above its tip.
                        pointerAtCursor = pointer && GcMouseDriver::GetPositionX() == kPlayX &&
                                          GcMouseDriver::GetPositionY() == kPlayY &&
                                          pointer->mOffsetX == float(kPlayX) &&
                                          pointer->mOffsetY + 2.0f * pointer->mHalfHeight == float(kPlayY);
                        pointerOverButtons = pointer && pointer->mDoAlphaChannel;
                        held = GcMouseDriver::sEditorHolds == 1;
                    }
                    Click(kOpen + 20, frames);
                    if (frames == kOpen + 60) {
                        shotsAfter = 10 - GcSaver::sAmmoCount;
                        plays = ScenePlays();
                    }
                },
                false, int(size.mWidth), int(size.mHeight));
            EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
            EXPECT_EQ(shotsBefore, 1) << "a click in the game did not fire";
            EXPECT_TRUE(pointerAtCursor) << "no pointer drawn at the cursor, over everything";
            EXPECT_TRUE(pointerOverButtons);
            EXPECT_TRUE(held) << "the editor does not hold the mouse";
            EXPECT_NEAR(facingAfter.mX, facing.mX, 1e-5f) << "the mouse turned the hero";
            EXPECT_NEAR(facingAfter.mZ, facing.mZ, 1e-5f) << "the mouse turned the hero";
            EXPECT_TRUE(plays) << "the click on Play did not play the scene";
            EXPECT_EQ(shotsAfter, 0) << "the click on Play fired the hero's shot";
        });
}

TEST(SampleEditorMouse, TheSoundscapePanelsButtonsTakeTheClick)
{
    MrMakeEditorDataFolder();
    for (const MtLayoutSize& size : kSizes)
        MrRunInChild([size] {
            SCOPED_TRACE(testing::Message() << size);
            const MtLayoutPlace whole = GrLayoutPlace(MeLayoutStand::kWhole, size.mWidth, size.mHeight);
            // The middle of the volume row's down button, at (20, 215) of the 640 by 480 layout.
            const auto kDownX = MtUInt16(whole.X(20.0f)), kDownY = MtUInt16(whole.Y(215.0f));
            constexpr unsigned long kPanel = kOpen + 30, kEnd = kOpen + 100;
            std::vector<float> before, after;
            MtUInt8 modeWithPanel = 0xFF, modeAfter = 0xFF;
            bool held = false, heldAfter = true, paused = true, backed = false, backedAfter = true;
            // Where the panel's "Type:" stands, and the foot of its right column's last button.
            const float kTypeX = whole.X(475.0f), kTypeY = whole.Y(105.0f);
            const float kLastX = whole.X(465.0f), kLastY = whole.Y(372.0f);
            const int result = MrRunSampleHere(
                false,
                [&](unsigned long frames) {
                    if (frames > kEnd + 20) {
                        GcGame::QuitGame();
                        return;
                    }
                    Press(kEquals, kOpen, frames);
                    Press(kZero, kPanel, frames);
                    if (frames == kPanel + 10) {
                        MoveTo(kDownX, kDownY);
                        before = Volumes();
                        modeWithPanel = GcGame::sCamera->GetCameraAIMode();
                        held = GcMouseDriver::sEditorHolds == 1;
                        backed = BackedAt(kTypeX, kTypeY) && BackedAt(kLastX, kLastY);
                    }
                    Click(kPanel + 20, frames);
                    if (frames == kPanel + 40)
                        after = Volumes();
                    Press(kEscape, kEnd, frames);
                    if (frames == kEnd + 10) {
                        modeAfter = GcGame::sCamera->GetCameraAIMode();
                        heldAfter = GcMouseDriver::sEditorHolds != 0;
                        paused = GcGame::sPauseGame;
                        backedAfter = BackedAt(kTypeX, kTypeY);
                    }
                },
                false, int(size.mWidth), int(size.mHeight));
            EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
            EXPECT_EQ(modeWithPanel, GcZorvCamera::kHoldMode) << "zero did not put up the panel";
            EXPECT_TRUE(held);
            ASSERT_EQ(before.size(), after.size());
            int lowered = 0;
            for (std::size_t i = 0; i < before.size(); ++i)
                lowered += after[i] < before[i] ? 1 : 0;
            EXPECT_EQ(lowered, 1) << "the click on the volume's down button lowered no sound";
            EXPECT_EQ(modeAfter, GcZorvCamera::kFollowMode) << "Escape did not put the panel away";
            EXPECT_FALSE(heldAfter);
            EXPECT_FALSE(paused) << "Escape paused the game instead";
            EXPECT_TRUE(backed) << "no backing under the panel's Type:";
            EXPECT_FALSE(backedAfter) << "the backing stayed after the panel";
        });
}

} // namespace
