// The editor slider: a knob dragged along one axis, held to its travel, with a grip that
// reaches 16 pixels past the knob's ends while dragging; its value is the offset in 8 bits.
#include "editor/Controls/GfEditorSlider.h"
#include "Area/Controls/GfMouseDriver.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds pointer positions to a slider and checks the knob's edges, its state, its pictures and the
// returned value after each call. Most tests hand the pointer to SetButtonState directly; one sets
// the mouse driver's static fields and lets CheckButtonState read them. A drag is a run of calls
// on one slider: the first must land on the knob to grab it, and later ones depend on where the
// knob was left.
class EditorSliderTest : public EditorHudTest {
protected:
    ~EditorSliderTest() override
    {
        // The driver's fields are static and outlive the test, so a pointer or button left set
        // would reach the next one.
        GcMouseDriver::sMouseVPosX = GcMouseDriver::sMouseVPosY = 0;
        GcMouseDriver::sMouseButtons = 0;
    }
    static McAutoRefPtr<GcEditorSlider> Make(MtUInt16 x, MtUInt16 y, MtUInt16 width, MtUInt16 height,
                                             bool vertical, MtInt16 travel, MtInt16 initialOffset = 0)
    {
        return new GcEditorSlider(McFixedStringTemplate<255>("Root/Data/Art/Editor/Knob"), x, y, width,
                                  height, vertical, travel, 7, initialOffset);
    }
    // Drags with the button held from one pointer place to another in steps the grip follows.
    static MtUInt8 Drag(GcEditorSlider& slider, int from, int to, MtUInt16 across)
    {
        MtUInt8 value = 0;
        // Eight pixels stay well under the grip's reach of 16, so the pointer cannot outrun a
        // moving knob. One jump from 120 to 170 could lose it.
        const int step = to > from ? 8 : -8;
        for (int p = from;; p += step) {
            // Cuts the last step so the final call lands exactly on the target: 120 to 140 runs
            // 120, 128, 136, then 144 is cut to 140. With from equal to to, a single call is made.
            if ((step > 0 && p > to) || (step < 0 && p < to))
                p = to;
            value = slider.mVertical ? slider.SetButtonState(across, MtUInt16(p), true)
                                     : slider.SetButtonState(MtUInt16(p), across, true);
            if (p == to)
                return value;
        }
    }
};

// Pointer x with the button held unless noted, the knob's edges afterwards, the state and
// the value: a knob 20 wide at 100 with travel 50.
TEST_F(EditorSliderTest, AHorizontalDragFollowsThePointerWithinTheTravel)
{
    // The state also picks the picture: 0 idle, 1 grabbed, 2 pointer over the knob with the button
    // up.
    struct Step {
        MtUInt16 x, y;
        bool down;
        MtUInt16 left, right;
        MtUInt8 state, value;
    };
    // The knob centres on the pointer: at 130 its left edge is 120, value 20. The grip ends at 170
    // + 16 = 186, so 187 drops it. With the button still down the state then stays 0, yet a
    // pointer back over the knob moves it: 144 gives left 134. For width 21 half is 10, so 161
    // gives 151 to 171, still within 100 + 21 + 50, and value 51; 162 goes past and is set back to
    // 150 to 171.
    const struct {
        const char* name;
        MtUInt16 width;
        std::vector<Step> steps;
    } cases[] = {
        {"drag to both ends",
         20,
         {{110, 205, true, 100, 120, 1, 0},
          {130, 205, true, 120, 140, 1, 20},
          {146, 205, true, 136, 156, 1, 36},
          {162, 205, true, 150, 170, 1, 50},
          {175, 205, true, 150, 170, 1, 50},
          {150, 205, true, 140, 160, 1, 40},
          {130, 205, true, 120, 140, 1, 20},
          {115, 205, true, 105, 125, 1, 5},
          {105, 205, true, 100, 120, 1, 0},
          {110, 205, false, 100, 120, 2, 0},
          {300, 205, false, 100, 120, 0, 0}}},
        {"the grip reaches 16 past the knob along the axis only",
         20,
         {{110, 205, true, 100, 120, 1, 0},
          {126, 205, true, 116, 136, 1, 16},
          {142, 205, true, 132, 152, 1, 32},
          {160, 205, true, 150, 170, 1, 50},
          {186, 205, true, 150, 170, 1, 50},
          {187, 205, true, 150, 170, 0, 50},
          {165, 205, true, 150, 170, 0, 50},
          {165, 199, true, 150, 170, 0, 50},
          {165, 211, true, 150, 170, 0, 50},
          {160, 210, true, 150, 170, 0, 50},
          {144, 210, true, 134, 154, 0, 34},
          {144, 210, false, 134, 154, 2, 34},
          {170, 205, true, 134, 154, 0, 34}}},
        {"a press off the knob takes nothing", 20, {{130, 205, true, 100, 120, 0, 0}}},
        {"the knob's and the grip's edges belong to them",
         20,
         {{120, 210, true, 110, 130, 1, 10},
          {146, 200, true, 136, 156, 1, 36},
          {120, 200, true, 110, 130, 1, 10}}},
        {"an odd knob follows one pixel short and may report travel + 1",
         21,
         {{110, 205, true, 100, 120, 1, 0},
          {126, 205, true, 116, 136, 1, 16},
          {142, 205, true, 132, 152, 1, 32},
          {158, 205, true, 148, 168, 1, 48},
          {161, 205, true, 151, 171, 1, 51},
          {162, 205, true, 150, 171, 1, 50}}},
    };
    for (const auto& c : cases) {
        // A new slider for each case, while the steps within a case build on one another.
        const auto slider = Make(100, 200, c.width, 10, false, 50);
        // Without this no picture is on the HUD and the check of Shown below would find an empty
        // list.
        slider->SetActive(true);
        int index = 0;
        for (const Step& step : c.steps) {
            const std::string where = std::string(c.name) + ", step " + std::to_string(index++);
            // This call moves the knob, so it has to come before the edges and the state are read.
            EXPECT_EQ(slider->SetButtonState(step.x, step.y, step.down), step.value) << where;
            EXPECT_EQ(slider->mLeft, step.left) << where;
            EXPECT_EQ(slider->mRight, step.right) << where;
            EXPECT_EQ(slider->mTop, 200) << where;
            EXPECT_EQ(slider->mState, step.state) << where;
            EXPECT_EQ(Shown(), std::vector{slider->mSpriteIDs[step.state]}) << where;
        }
    }
}

TEST_F(EditorSliderTest, TheThreePicturesMoveWithTheKnob)
{
    const auto slider = Make(100, 200, 20, 10, false, 50);
    // The grab has to come first: 130 lies off the knob's 100 to 120, and a press there takes
    // nothing.
    slider->SetButtonState(110, 205, true);
    slider->SetButtonState(130, 205, true);
    // All three pictures must move, though the slider was never made active, so that a change of
    // state later shows the next picture in the right place.
    for (const McIdentifier id : slider->mSpriteIDs) {
        const auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(id));
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->mDoAlphaChannel);
        // The pictures are placed by their middle: left 120 plus half of 20 is 130, top 200 plus
        // half of 10 is 205.
        EXPECT_EQ(sprite->mTranslate._41, 130.0f);
        EXPECT_EQ(sprite->mTranslate._42, 205.0f);
    }
}

TEST_F(EditorSliderTest, AVerticalKnobStartsAtItsOffsetAndMovesOnY)
{
    // The track starts at 100 and the knob 10 further on, so it spans 110 to 130.
    const auto slider = Make(50, 100, 10, 20, true, 40, 10);
    EXPECT_EQ(slider->mTop, 110);
    EXPECT_EQ(slider->mBottom, 130);
    EXPECT_EQ(slider->mLeft, 50);
    EXPECT_TRUE(Shown().empty());
    // A press on the middle moves nothing, and the value counts from the track's start, not from
    // the place of the press.
    EXPECT_EQ(slider->SetButtonState(55, 120, true), 10);
    EXPECT_EQ(Drag(*slider, 120, 140, 55), 30);
    EXPECT_EQ(slider->mTop, 130);
    // The pointer at 170 asks for a top of 160, which is held to 100 + 40 = 140. The grip then
    // reaches 160 + 16 = 176, so the drag is not lost.
    EXPECT_EQ(Drag(*slider, 140, 170, 55), 40);
    EXPECT_EQ(slider->mTop, 140);
    EXPECT_EQ(slider->mBottom, 160);
    EXPECT_EQ(slider->mLeft, 50) << "across the axis nothing moves";
}

TEST_F(EditorSliderTest, TheValueIsTheOffsetsLowEightBits)
{
    const auto far = Make(0, 0, 20, 10, false, 300);
    far->SetButtonState(10, 5, true);
    // The knob's left edge is at 260, and 260 - 256 = 4.
    EXPECT_EQ(Drag(*far, 10, 270, 5), 4) << "offset 260";
    // The knob stops at 300, and 300 - 256 = 44. The pointer leaves the grip beyond 336, but the
    // knob and its value stay.
    EXPECT_EQ(Drag(*far, 270, 400, 5), 44) << "offset 300";
    // A starting offset below 0 is taken as it is: left is 95, and -5 in 8 bits is 251. The
    // pointer at (0, 0) with the button up does not touch the knob.
    const auto before = Make(100, 0, 20, 10, false, 50, -5);
    EXPECT_EQ(before->mLeft, 95);
    EXPECT_EQ(before->mRight, 115);
    EXPECT_EQ(before->SetButtonState(0, 0, false), 251) << "unclamped until dragged";
}

TEST_F(EditorSliderTest, TheMouseDriversPointerAndFirstButtonDriveCheckButtonState)
{
    const auto slider = Make(100, 200, 20, 10, false, 50);
    GcMouseDriver::sMouseVPosX = 110;
    GcMouseDriver::sMouseVPosY = 205;
    // The buttons are bits. 2 is the second button alone, so the pointer merely hovers; 3 adds the
    // first button's bit, which grabs.
    GcMouseDriver::sMouseButtons = 2;
    EXPECT_EQ(slider->CheckButtonState(), 0);
    EXPECT_EQ(slider->mState, GcEditorSlider::kHovered) << "only the first button holds";
    GcMouseDriver::sMouseButtons = 3;
    // Grabs at 110 before the pointer moves. 125 is past the knob's right edge of 120 and would
    // take nothing as a first press; once grabbed it puts the left edge at 115, value 15.
    slider->CheckButtonState();
    GcMouseDriver::sMouseVPosX = 125;
    EXPECT_EQ(slider->CheckButtonState(), 15);
    EXPECT_EQ(slider->mState, GcEditorSlider::kGrabbed);
}

TEST_F(EditorSliderTest, TheKnobStillMovesAfterTheHudLetGoOfItsPictures)
{
    const auto slider = Make(100, 200, 20, 10, false, 50);
    slider->SetActive(true);
    // The director drops its elements, so the slider's own references have to keep the pictures
    // alive for the moves that follow.
    GrInitHudDirector(true);
    EXPECT_EQ(slider->SetButtonState(110, 205, true), 0);
    EXPECT_EQ(slider->SetButtonState(130, 205, true), 20);
    // Read through the slider's own list and not by identifier, since the director no longer holds
    // the picture.
    EXPECT_EQ(slider->mKnobSprites[0]->mTranslate._41, 130.0f);
}

} // namespace
