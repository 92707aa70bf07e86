// The editor button: its pictures, its hit area (all four edges inside, 16-bit wrap), the
// state machine stepped by pointer and mouse button, and the pictures passing to a moved
// button.
#include "editor/Controls/GfEditorButton.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfSpriteMaterial.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EditorButtonTest : public EditorHudTest {
protected:
    // The default rectangle runs from 100, 200 to 140, 220, and the points in the tests below are
    // chosen against those edges.
    static GcEditorButton Make(MtUInt16 x = 100, MtUInt16 y = 200, MtUInt16 width = 40, MtUInt16 height = 20)
    {
        return GcEditorButton(McFixedStringTemplate<255>("Root/Data/Art/Editor/Play"), x, y, width, height);
    }
};

TEST_F(EditorButtonTest, ThreePicturesOverTheRectangleRegisteredAndHidden)
{
    // Only the pressed picture exists on disk, and it is written before the button is made. The
    // other two sprites must still be registered, just without a picture.
    Write("Data/Art/Editor/Play_Selected.tga", MakeTga(4, 4, 32));
    const GcEditorButton button = Make();
    EXPECT_EQ(button.mRight, 140);
    EXPECT_EQ(button.mBottom, 220);
    EXPECT_TRUE(Shown().empty());
    for (const McIdentifier id : button.mSpriteIDs) {
        const auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(id));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->mDoAlphaChannel);
        // The sprite is scaled to the button's width and placed by its centre: 100 + 40 / 2 = 120
        // across and 200 + 20 / 2 = 210 down.
        EXPECT_EQ(sprite->mScale._11, 40.0f);
        EXPECT_EQ(sprite->mTranslate._41, 120.0f);
        EXPECT_EQ(sprite->mTranslate._42, 210.0f);
    }
    // The cast isn't checked here because the loop above has already asserted that all the
    // identifiers lead to sprites.
    const auto hasPicture = [&](int state) {
        return GrHasPicture(
            dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(button.mSpriteIDs[state]))->mTexture);
    };
    EXPECT_FALSE(hasPicture(0));
    EXPECT_TRUE(hasPicture(1)) << "the pressed picture is <name>_Selected";
    EXPECT_FALSE(hasPicture(2));
}

// Rows of (pointer, button held) and what the call gives: the state afterwards, the result,
// and the one picture shown.
TEST_F(EditorButtonTest, ClicksStepTheStatesAndReportLatchAndRelease)
{
    // States are 0 for normal, 1 for pressed and 2 for latched. The result is 1 on the call that
    // latches, 2 on the call that releases, and 0 otherwise, so each change is reported once: a
    // second call with the button still up gives 0.
    struct Step {
        MtUInt16 x, y;
        bool down;
        MtUInt8 state, result;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"press and release latch, the next click releases",
         {{110, 210, true, 1, 0},
          {110, 210, false, 2, 1},
          {110, 210, false, 2, 0},
          {110, 210, true, 2, 0},
          {110, 210, false, 0, 2}}},
        {"a held pointer moved on presses",
         {{50, 50, true, 0, 0}, {110, 210, true, 1, 0}, {110, 210, false, 2, 1}}},
        {"moved off while pressed: back to normal, no result",
         {{110, 210, true, 1, 0}, {141, 210, true, 0, 0}, {141, 210, false, 0, 0}, {110, 210, false, 0, 0}}},
        {"a latched button ignores leaving and is released from a press begun outside",
         {{110, 210, true, 1, 0},
          {110, 210, false, 2, 1},
          {300, 300, false, 2, 0},
          {50, 50, true, 2, 0},
          {110, 210, true, 2, 0},
          {110, 210, false, 0, 2}}},
        {"all four edges are inside", {{140, 220, true, 1, 0}, {100, 200, false, 2, 1}}},
        {"one past the edges is outside",
         {{141, 210, true, 0, 0}, {99, 210, true, 0, 0}, {110, 221, true, 0, 0}, {110, 199, true, 0, 0}}},
    };
    for (const auto& c : cases) {
        GcEditorButton button = Make();
        // Switched on before the steps, so that a picture is on show from the start and can be
        // compared after each one.
        button.SetActive(true);
        int index = 0;
        for (const Step& step : c.steps) {
            const std::string where = std::string(c.name) + ", step " + std::to_string(index++);
            EXPECT_EQ(button.SetButtonState(step.x, step.y, step.down), step.result) << where;
            EXPECT_EQ(button.mState, step.state) << where;
            // The state doubles as the index of its sprite, and the whole list is compared, so a
            // picture left over from the previous state fails too.
            EXPECT_EQ(Shown(), std::vector{button.mSpriteIDs[step.state]}) << where;
        }
    }
}

TEST_F(EditorButtonTest, ARectanglePast65535WrapsAndTakesNoPoint)
{
    // 65530 + 10 is 65540, which wraps to 4 in 16 bits. The right edge then lies left of the left
    // edge, and no x can be both at least 65530 and at most 4.
    GcEditorButton wide = Make(65530, 10, 10, 5);
    EXPECT_EQ(wide.mRight, 4);
    for (MtUInt16 x : {0, 4, 65530, 65535})
        EXPECT_EQ(wide.SetButtonState(x, 12, true) + wide.mState, 0) << x;
    // The same in height: 65535 + 1 wraps to 0. The x of 12 lies within 10 to 15, so only the
    // vertical edges can turn the point away.
    GcEditorButton tall = Make(10, 65535, 5, 1);
    EXPECT_EQ(tall.mBottom, 0);
    EXPECT_EQ(tall.SetButtonState(12, 65535, true) + tall.mState, 0);
}

TEST_F(EditorButtonTest, SetAndResetChangeThePictureWhetherActiveOrNot)
{
    GcEditorButton button = Make();
    button.Reset();
    EXPECT_TRUE(Shown().empty()) << "normal already";
    button.Set();
    EXPECT_EQ(Shown(), std::vector{button.mSpriteIDs[2]}) << "shown although not active";
    // Set and SetActive are each repeated to show that a second call changes nothing: the list
    // still holds the latched picture once.
    button.Set();
    button.SetActive(true);
    button.SetActive(true);
    EXPECT_EQ(Shown(), std::vector{button.mSpriteIDs[2]});
    button.Reset();
    EXPECT_EQ(Shown(), std::vector{button.mSpriteIDs[0]});
    button.SetActive(false);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(EditorButtonTest, MovedButtonsKeepThePicturesThroughGrowthAndRemoveThemOnce)
{
    // Declared outside the inner block so that the identifiers outlive the buttons and can be
    // looked up after the buttons are destroyed.
    std::vector<McIdentifier> ids;
    {
        // No space is reserved, so the vector moves its buttons to new storage as it grows. Each
        // move has to hand the pictures on.
        std::vector<GcEditorButton> buttons;
        for (MtUInt16 i = 0; i < 5; ++i) {
            GcEditorButton button = Make(MtUInt16(10 * i));
            // Copied before the move, while the local button still owns its pictures. That local
            // is destroyed at the end of each turn and must not take the pictures with it.
            ids.insert(ids.end(), std::begin(button.mSpriteIDs), std::end(button.mSpriteIDs));
            buttons.push_back(std::move(button));
        }
        for (const McIdentifier id : ids)
            EXPECT_TRUE(Registered(id)) << id.mIdentifier;
        buttons[4].SetActive(true);
        // Three identifiers are stored per button, so the normal picture of button 4 is at 4 * 3 +
        // 0 = 12.
        EXPECT_EQ(Shown(), std::vector{ids[12]});
    }
    for (const McIdentifier id : ids)
        EXPECT_FALSE(Registered(id)) << id.mIdentifier;
    EXPECT_TRUE(Shown().empty());
}

} // namespace
