// Every piece the game lays out in 640 by 480 and shows on the HUD, built at each size of the
// size table: whatever it shows lies inside the picture, and each editor button answers a click
// where it is drawn and not beside it. The pieces that need a scene or a hero are checked
// inside the picture over sizes of their own: the subtitles
// (CinemaEngine.TheSubtitlesStandUnderTheViewAtEverySize), the conversation's lines and prompt
// (ConversationStage.TheLinesAndThePromptStandUnderTheViewAtEverySize), the boss's title
// (BaseBoss.TheTitleLinesAreCentredNearTheBottomHiddenAndGoWithTheBoss) and the mouse hint
// (FollowCameraTest.TheMouseHintStandsAtTheMiddleOfTheRightEdgeOfEveryPicture).
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfStatusScreen.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Character/Bosses/GfBossMeter.h"
#include "Directors/GfHudDirector.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "tests/Area/AreaTestSupport.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tools/sample/MfSampleStatus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What a piece shows on the HUD: each shown element's rectangle, named for the message.
struct MtShownPiece {
    std::string mWhat;
    MtLayoutRect mRect;
};

std::vector<MtShownPiece> ShownOnTheHud()
{
    std::vector<MtShownPiece> shown;
    for (McRenderNode* node : *GcHudDirector::sMainHudNode) {
        McRenderObject* element = GcHudDirector::GetElement(node->mID);
        const std::string id = std::to_string(node->mID.mIdentifier);
        if (auto* sprite = dynamic_cast<GcHudSprite*>(element)) {
            shown.push_back({"sprite " + id, MrSpriteRect(*sprite)});
        } else if (auto* icon = dynamic_cast<GcAnimSprite*>(element)) {
            for (const McAutoRefPtr<GcHudSprite>& frame : icon->mHudSprites)
                shown.push_back({"animated sprite " + id, MrSpriteRect(*frame)});
        } else if (auto* text = dynamic_cast<McTextObject*>(element)) {
            const MtTextBox box = MrDrawnTextBox(*text);
            if (!box.mEmpty)
                shown.push_back({"\"" + std::string(text->mString.c_str()) + "\"",
                                 {box.mLeft, box.mTop, box.mRight, box.mBottom}});
        } else if (auto* rectangle = dynamic_cast<GcFilledRectangle*>(element)) {
            shown.push_back(
                {"rectangle " + id,
                 {rectangle->mMin.mX, rectangle->mMin.mY, rectangle->mMax.mX, rectangle->mMax.mY}});
        } else {
            ADD_FAILURE() << "element " << id << " is of a kind the test does not measure";
        }
    }
    return shown;
}

// The picture the button shows is its rectangle, and a press and release on the middle of it
// latches the button; one just right of it does not press it.
void ExpectClicksWhereDrawn(GcEditorButton& button, std::size_t index)
{
    const auto* sprite =
        dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(button.mSpriteIDs[button.mState]));
    ASSERT_NE(sprite, nullptr) << "button " << index;
    const MtLayoutRect drawn = MrSpriteRect(*sprite);
    EXPECT_EQ(drawn.mLeft, float(button.mLeft)) << "button " << index;
    EXPECT_EQ(drawn.mTop, float(button.mTop)) << "button " << index;
    EXPECT_EQ(drawn.mRight, float(button.mRight)) << "button " << index;
    EXPECT_EQ(drawn.mBottom, float(button.mBottom)) << "button " << index;
    const auto midX = MtUInt16((drawn.mLeft + drawn.mRight) * 0.5f),
               midY = MtUInt16((drawn.mTop + drawn.mBottom) * 0.5f);
    button.SetButtonState(MtUInt16(drawn.mRight + 1.0f), midY, true);
    EXPECT_EQ(button.mState, GcEditorButton::kNormal) << "button " << index << " pressed beside it";
    button.SetButtonState(MtUInt16(drawn.mRight + 1.0f), midY, false);
    button.SetButtonState(midX, midY, true);
    EXPECT_EQ(button.SetButtonState(midX, midY, false), GcEditorButton::kClickLatched) << "button " << index;
    button.Reset();
}

void ShowButtons(GcGameEditor& editor)
{
    for (GcEditorButton& button : editor.mButtons)
        button.SetActive(true);
}

void ExpectButtonsClickWhereDrawn(GcGameEditor& editor)
{
    for (std::size_t i = 0; i < editor.mButtons.size(); ++i)
        ExpectClicksWhereDrawn(editor.mButtons[i], i);
}

// Shows the text on the HUD, as the editor's activation does, for as long as it stands.
class MtShownText {
public:
    explicit MtShownText(McTextObject& text) : mID(GcHudDirector::AddTextObject(text))
    {
        GcHudDirector::Show(mID);
    }
    ~MtShownText() { GcHudDirector::Remove(mID); }
    MtShownText(const MtShownText&) = delete;
    MtShownText& operator=(const MtShownText&) = delete;

private:
    McIdentifier mID;
};

using MtCheck = std::function<void()>;

// A piece: built for the picture in force, shown, checked while it stands, and taken down.
struct MtPieceRow {
    const char* mKey;
    const char* mName;
    std::function<void(const MtCheck&)> mShow;
};

void PrintTo(const MtPieceRow& row, std::ostream* out)
{
    *out << row.mName;
}

const MtPieceRow kPieces[] = {
    {"CinemaEditor", "the cinema editor's row and its time",
     [](const MtCheck& check) {
         const McAutoRefPtr<GcCinemaEditor> editor = new GcCinemaEditor(kNoIdentifier, true);
         ShowButtons(*editor);
         const MtShownText time(*editor->mTimeText);
         check();
         ExpectButtonsClickWhereDrawn(*editor);
     }},
    {"ConversationEditor", "the conversation editor's rows and numbers",
     [](const MtCheck& check) {
         const McAutoRefPtr<GcConversationEditor> editor = new GcConversationEditor;
         ShowButtons(*editor);
         const MtShownText conversation(*editor->mConvNumText), frame(*editor->mFrameNumText);
         check();
         ExpectButtonsClickWhereDrawn(*editor);
     }},
    {"SoundscapeEditor", "the soundscape editor's panel",
     [](const MtCheck& check) {
         const McAutoRefPtr<GcSoundscapeEditor> editor = new GcSoundscapeEditor;
         ShowButtons(*editor);
         for (std::size_t i = 0; i < editor->mTexts.size(); ++i) {
             // The longest read-outs the panel shows.
             if (i % 2 == 1)
                 editor->mTexts[i].mText->mString = i == 1 ? "Root/data/sounds/loop" : "3-Dimensional";
             GcHudDirector::Show(editor->mTexts[i].mTextID);
         }
         check();
         ExpectButtonsClickWhereDrawn(*editor);
         // The editor leaves its texts on the HUD when it goes, as they last were.
         for (const _GtEditorText& text : editor->mTexts)
             GcHudDirector::Hide(text.mTextID);
     }},
    {"EditorsArrow", "the editors' arrow at the picture's corners and middle",
     [](const MtCheck& check) {
         GcEditorPointer pointer;
         const auto width = MtUInt16(GcGame::GetResolutionWidth()),
                    height = MtUInt16(GcGame::GetResolutionHeight());
         // The driver lets the cursor run 64 past the right and bottom edges.
         const MtUInt16 places[][2] = {{0, 0},
                                       {MtUInt16(width + 64), 0},
                                       {0, MtUInt16(height + 64)},
                                       {MtUInt16(width + 64), MtUInt16(height + 64)},
                                       {MtUInt16(width / 2), MtUInt16(height / 2)}};
         pointer.Show(true);
         for (const auto& place : places) {
             SCOPED_TRACE(testing::Message() << "the cursor at " << place[0] << ", " << place[1]);
             GcMouseDriver::sMouseVPosX = place[0];
             GcMouseDriver::sMouseVPosY = place[1];
             MtUInt16 x = 0, y = 0;
             bool down = false;
             pointer.Read(x, y, down);
             check();
         }
         pointer.Show(false);
         GcMouseDriver::sMouseVPosX = GcMouseDriver::sMouseVPosY = 0;
     }},
    {"BossMeter", "the boss's meter and its star",
     [](const MtCheck& check) {
         GcBossMeter meter;
         meter.InitMeter(int(GcBossMeter::kMaxLights));
         check();
         meter.Remove();
     }},
    {"LoadingBar", "the loading bar's dots, track and picture",
     [](const MtCheck& check) {
         const GcLoadingBar bar(GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
         for (McRenderNode* node : *GcHudDirector::sMainHudNode)
             if (auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(node->mID)))
                 text->mString = std::string(GcLoadingBar::kFullBar, '.').c_str();
         check();
     }},
    {"StatusScreen", "the status screen",
     [](const MtCheck& check) {
         GcStatusScreen::ShowInventory();
         // Its background reaches past its 4:3 area on every side, to cover it whole.
         GcHudDirector::Hide(GcStatusScreen::mBackgroundID);
         check();
         GcStatusScreen::HideInventory();
     }},
    {"ScreenTransition",
     "the screen transition's two-sided wipes at full cover, their soft edges over the other panel",
     [](const MtCheck& check) {
         for (const MtUInt8 style : {GcScreenTransition::kWipeVert, GcScreenTransition::kWipeHoriz}) {
             SCOPED_TRACE(testing::Message() << "style " << int(style));
             const McAutoRefPtr<GcScreenTransition> transition = new GcScreenTransition;
             transition->StartTransition(0.0, style, GcScreenTransition::kTransitionIdle);
             for (int i = 0; i < 3 && transition->Process(0.1) != GcScreenTransition::kTransitionCovered;
                  ++i) {
             }
             ASSERT_EQ(transition->mOffset, 0.0f);
             check();
             transition->CleanUp();
         }
     }},
};

class PiecesInThePicture : public McAreaTestBase, public testing::WithParamInterface<MtPieceRow> {
protected:
    PiecesInThePicture()
    {
        GcHudDirector::Init();
        McBlockArchiveWriter area;
        WriteArea(area);
        // The texts are measured in the game's own font.
        const std::vector<MtUInt8> font = MrSampleFontArchive();
        std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    }
    ~PiecesInThePicture() override { GrInitHudDirector(true); }
};

TEST_P(PiecesInThePicture, WhatThePieceShowsLiesInsideThePictureAtEverySize)
{
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << GetParam().mName << " at " << size);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        GetParam().mShow([&size] {
            const std::vector<MtShownPiece> shown = ShownOnTheHud();
            EXPECT_FALSE(shown.empty()) << "nothing shown";
            for (const MtShownPiece& piece : shown)
                EXPECT_TRUE(MrWithin(piece.mRect, MrPictureRect(size)))
                    << piece.mWhat << " at " << piece.mRect;
        });
        EXPECT_TRUE(GcHudDirector::sMainHudNode->empty()) << "the piece left something shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, PiecesInThePicture, testing::ValuesIn(kPieces),
                         [](const testing::TestParamInfo<MtPieceRow>& info) {
                             return std::string(info.param.mKey);
                         });

} // namespace
