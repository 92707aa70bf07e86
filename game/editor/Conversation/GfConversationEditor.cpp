/*
 * Builds the conversation editor's buttons and number texts, shows and hides them, and runs the
 * pass that turns mouse clicks into edits. The constructor lays out the buttons from one table
 * whose order is also the button numbering used everywhere else. InitEditor binds the records,
 * SetFrameNum picks the frame in them, and SetActive puts the controls on the HUD. Process then
 * offers each click to the handlers in turn and points the typing target at the line being edited.
 * What the clicks ask of the engine waits in mChanged and mFrameChange until GetEditorData takes
 * it.
 */
#include "editor/Conversation/GfConversationEditor.h"

#include "Directors/GfHudDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "editor/Controls/GfEditorPlace.h"
#include "overlay/Fonts/MfTextObject.h"

namespace {

// How the running x moves on after a button: to the next button of the group, past a gap to
// the next group, or past the two number texts.
enum MeAdvance : MtUInt8 { kStep, kGap, kTexts };

// One button's picture and the space that follows it. An entry's index in the table below is the
// button's number in the header's enum, so the two must be reordered together.
struct MsButtonArt {
    const char* art;
    MeAdvance advance;
};

// In creation order: the middle row (0 to 12), the upper row (13 to 21), the lowest (22 to 35).
constexpr MsButtonArt kButtonArt[GcConversationEditor::kButtonCount] = {
    {"Root/Data/Art/Editor/Conversation/Cam", kGap},
    {"Root/Data/Art/Editor/Conversation/Left", kStep},
    {"Root/Data/Art/Editor/Conversation/Right", kGap},
    {"Root/Data/Art/Editor/Conversation/Ruk", kStep},
    {"Root/Data/Art/Editor/Conversation/Char", kGap},
    {"Root/Data/Art/Editor/Conversation/Side", kStep},
    {"Root/Data/Art/Editor/Conversation/Shldr", kStep},
    {"Root/Data/Art/Editor/Conversation/Head", kStep},
    {"Root/Data/Art/Editor/Conversation/Top", kGap},
    {"Root/Data/Art/Editor/Conversation/XCU", kStep},
    {"Root/Data/Art/Editor/Conversation/CU", kStep},
    {"Root/Data/Art/Editor/Conversation/MID", kStep},
    {"Root/Data/Art/Editor/Conversation/WIDE", kStep},
    {"Root/Data/Art/Editor/Conversation/Anim", kGap},
    {"Root/Data/Art/Editor/Conversation/Ruk", kStep},
    {"Root/Data/Art/Editor/Conversation/Char", kGap},
    {"Root/Data/Art/Editor/Conversation/Idle", kStep},
    {"Root/Data/Art/Editor/Conversation/Talk1", kStep},
    {"Root/Data/Art/Editor/Conversation/Talk2", kStep},
    {"Root/Data/Art/Editor/Conversation/Talk3", kStep},
    {"Root/Data/Art/Editor/Conversation/Talk4", kStep},
    {"Root/Data/Art/Editor/Conversation/Talk5", kStep},
    {"Root/Data/Art/Editor/Rew", kStep},
    {"Root/Data/Art/Editor/FF", kGap},
    {"Root/Data/Art/Editor/TextA", kStep},
    {"Root/Data/Art/Editor/Conversation/A", kStep},
    {"Root/Data/Art/Editor/TextD", kTexts},
    {"Root/Data/Art/Editor/Stop", kStep},
    {"Root/Data/Art/Editor/RFrame", kStep},
    {"Root/Data/Art/Editor/FFrame", kGap},
    {"Root/Data/Art/Editor/TextA", kStep},
    {"Root/Data/Art/Editor/Conversation/A", kStep},
    {"Root/Data/Art/Editor/TextD", kGap},
    {"Root/Data/Art/Editor/TextE", kStep},
    {"Root/Data/Art/Editor/TextC", kGap},
    {"Root/Data/Art/Editor/Save", kStep},
};

// The identifier doubles as the mark of being on the HUD: the text is added only when there is
// none, so showing it twice does not add it twice.
void PutOnHud(McTextObject& text, McIdentifier& id)
{
    if (id == kNoIdentifier)
        id = GcHudDirector::AddTextObject(text);
    GcHudDirector::Show(id);
}

// Forgets the identifier after removal, so a second call does nothing. The destructor relies on
// this when SetActive(false) has already run.
void TakeOffHud(McIdentifier& id)
{
    if (id == kNoIdentifier)
        return;
    GcHudDirector::Remove(id);
    id = kNoIdentifier;
}

} // namespace

GcConversationEditor::GcConversationEditor() : GcGameEditor(true)
{
    mEditLineCount = 4;

    // Three rows along the foot at the texts' scale, in single precision throughout: the units
    // must come out the same at every size.
    const GcEditorPlace place(MeLayoutStand::kFoot);
    // The gap includes a button's own width, as it is the whole advance from one button's left
    // edge to the next group's. At a scale of 1 a step is 25 and a gap 35.
    const MtUInt16 size = GcEditorPlace::Pixels(place.Scaled(25.0f));
    const MtUInt16 gap = GcEditorPlace::Pixels(place.Scaled(10.0f) + float(size));
    const MtUInt16 margin = place.X(10.0f);
    // The lowest row's foot; the rows above stand on one another.
    const MtUInt16 foot = place.Y(470.0f);
    // With the foot at 470 and a size of 25, the rows' tops are at 445, 420 and 395.
    const MtUInt16 lowestRow = MtUInt16(foot - size);
    const MtUInt16 middleRow = MtUInt16(foot - 2 * size);
    const MtUInt16 upperRow = MtUInt16(foot - 3 * size);
    const MtUInt16 half = size / 2;

    // Room for all of them at once, so that adding a button does not relocate the ones already
    // built.
    mButtons.reserve(kButtonCount);
    MtUInt16 x = margin;
    MtUInt16 y = middleRow;
    for (MtUInt8 button = 0; button < kButtonCount; ++button) {
        // Buttons 13 and 22 each open a new row at the left margin; the middle row is begun by the
        // starting values of x and y.
        if (button == kAnimButton || button == kRewButton) {
            x = margin;
            y = button == kAnimButton ? upperRow : lowestRow;
        }
        MakeButton(kButtonArt[button].art, x, y, size);
        switch (kButtonArt[button].advance) {
        case kStep:
            x = MtUInt16(x + size);
            break;
        case kGap:
            x = MtUInt16(x + gap);
            break;
        // With a size of 25, a gap of 35 and a half of 12, a button at x 0 puts the conversation
        // number at 47, the frame number at 97 and the next button at 144. The texts are centred
        // vertically, so they take the middle of the row and not its top.
        case kTexts: {
            const McAutoRefPtr<McTileFont> font = new McTileFont(McFixedStringTemplate<255>(kFontPath));
            x = MtUInt16(x + gap + half);
            const float textY = float(MtUInt16(y + half));
            mConvNumText = MakeNumberText(float(x), textY, place.Scale(), font, "CT");
            x = MtUInt16(x + 2 * size);
            mFrameNumText = MakeNumberText(float(x), textY, place.Scale(), font, "FT");
            x = MtUInt16(x + half + gap);
            break;
        }
        }
    }
}

GcConversationEditor::~GcConversationEditor()
{
    mButtons.clear();
    TakeOffHud(mConvNumTextId);
    TakeOffHud(mFrameNumTextId);
    mConvNumText = nullptr;
    mFrameNumText = nullptr;
}

void GcConversationEditor::MakeButton(const char* art, MtUInt16 x, MtUInt16 y, MtUInt16 size)
{
    mButtons.emplace_back(_McBaseString(art), x, y, size, size);
}

// Returns a new object that the caller must put in a counted reference at once. The text given is
// only a placeholder until SetConvNum or SetFrameNum writes a number over it.
McTextObject* GcConversationEditor::MakeNumberText(float x, float y, float scale, McTileFont* font,
                                                   const char* text)
{
    McTextObject* object = new McTextObject(x, y, 0.0f, font, McFixedStringTemplate<255>(text));
    object->mXScale = object->mYScale = scale;
    object->mJustification = MeFontJustify(kFontVCenter | kFontHLeft);
    object->mJustified = true;
    return object;
}

// Leaves mFrame as it was, pointing into whatever conversation was bound before, so SetFrameNum
// has to follow before the frame is used.
void GcConversationEditor::InitEditor(GcConversationLoader* loader, GtConversationCharacter* ruk,
                                      GtConversationCharacter* partner, GtConvChar* convChar,
                                      GtConvInfo* convInfo)
{
    mLoader = loader;
    mRukChar = ruk;
    mPartnerChar = partner;
    mConvChar = convChar;
    mConvInfo = convInfo;
    mChanged = false;
    mFrameChange = kNoFrameChange;
}

void GcConversationEditor::SetActive(bool active)
{
    mActive = active;
    mPointer.Show(active);
    if (active) {
        mButtons[kCamButton].SetActive(true);
        mButtons[kAnimButton].SetActive(true);
        for (MtUInt8 button = kRewButton; button <= kSaveButton; ++button)
            mButtons[button].SetActive(true);
        // The loop has just shown this one along with the rest of its row, but it belongs to the
        // text menu and appears through ShowMenuButtons.
        mButtons[kTextClearButton].SetActive(false);
        PutOnHud(*mFrameNumText, mFrameNumTextId);
        PutOnHud(*mConvNumText, mConvNumTextId);
        return;
    }
    // Unlit as well as hidden, so that the next showing starts with no button lit.
    for (GcEditorButton& button : mButtons) {
        button.Reset();
        button.SetActive(false);
    }
    TakeOffHud(mFrameNumTextId);
    TakeOffHud(mConvNumTextId);
    // Cleared directly and not through CloseTextEdit, which would commit the typed lines.
    mTextEdit = false;
    // Every switch is now unlit: no menu stays open behind them, and no key types into a line
    // the engine may drop before the editor is shown again.
    mMenu = kNone;
    mEditString = nullptr;
}

void GcConversationEditor::GetEditorData(bool& changed, GeFrameChange& change)
{
    changed = mChanged;
    change = mFrameChange;
    mChanged = false;
    mFrameChange = kNoFrameChange;
}

// The time arguments play no part: a pass depends only on the pointer, the shown buttons and the
// bound frame.
bool GcConversationEditor::Process(double, double)
{
    MtUInt16 x = 0;
    MtUInt16 y = 0;
    bool down = false;
    mPointer.Read(x, y, down);

    // By place, not by iterator: a handler may show a button further on, which is then tested
    // in this same pass.
    for (MtUInt16 button = 0; button < mButtons.size(); ++button) {
        if (!mButtons[button].mActive)
            continue;
        const MtUInt8 click = mButtons[button].SetButtonState(x, y, down);
        if (click == GcEditorButton::kNoClick)
            continue;
        // The first handler to answer true ends the chain, so a click reaches one group only. The
        // camera handler is last and its answer is not needed.
        if (!CheckMainButtons(button, click) && !CheckMenuButtons(button, click) &&
            !CheckAnimButtons(button, click))
            CheckCamButtons(button, click);
    }

    // Worked out afresh after the clicks, since one of them may have ended text editing or changed
    // the line being edited.
    mEditString = nullptr;
    if (mFrame && mTextEdit) {
        McFixedString& line = mFrame->textLines[mEditLine];
        mEditString = &line;
        // The empty test must come first: there is no last character to look at in an empty line,
        // and size() - 1 would wrap.
        if (line.empty() || line[line.size() - 1] != kCursorMark)
            AppendCursor(line);
    }
    return true;
}

// Leaves one place unused below max_size: with a max_size of 255 the mark still goes on at 253
// characters but no longer at 254.
void GcConversationEditor::AppendCursor(McFixedString& line)
{
    if (line.size() + 1 < line.max_size())
        line.append(1, kCursorMark);
}

// Showing leaves the lights alone, so a distance that is already lit stays lit.
void GcConversationEditor::ShowDistButtons(bool show)
{
    for (MtUInt8 button = kXcuButton; button <= kWideButton; ++button) {
        if (!show)
            mButtons[button].Reset();
        mButtons[button].SetActive(show);
    }
}

void GcConversationEditor::ShowAnimButtons(MtUInt8 count, bool show)
{
    // Held to six because the next button after Talk5 is Rew: a count of 9 would otherwise reach
    // into the lowest row.
    const MtUInt8 buttons = count < kAnimButtonCount ? count : kAnimButtonCount;
    for (MtUInt8 i = 0; i < buttons; ++i) {
        mButtons[kIdleButton + i].Reset();
        mButtons[kIdleButton + i].SetActive(show);
    }
}

// Opening the animation menu shows only the two character buttons, unlit and with no character
// chosen; the six animation buttons are shown separately by ShowAnimButtons. Closing it hides all
// eight, whichever were shown.
void GcConversationEditor::ShowMenuButtons(MtUInt16 menu, bool show)
{
    if (menu == kCamButton) {
        for (MtUInt8 button = kLeftButton; button <= kWideButton; ++button)
            mButtons[button].SetActive(show);
    } else if (menu == kAnimButton && show) {
        mButtons[kAnimHeroButton].SetActive(true);
        mButtons[kAnimPartnerButton].SetActive(true);
        mButtons[kAnimHeroButton].Reset();
        mButtons[kAnimPartnerButton].Reset();
        mAnimCharButton = kNone;
    } else if (menu == kAnimButton) {
        for (MtUInt8 button = kAnimHeroButton; button <= kTalk5Button; ++button)
            mButtons[button].SetActive(false);
    } else if (menu == kTextEditButton) {
        mButtons[kTextClearButton].SetActive(show);
    }
}

// Builds nothing itself: the editor and its HUD sprites come into being only when the stored maker
// is called.
void GrInstallConversationEditor()
{
    GcConversationEditorFace::sMaker = []() -> GcConversationEditorFace* { return new GcConversationEditor; };
}
