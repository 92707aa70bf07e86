#pragma once
// The in-game conversation editor. The conversation engine alone makes it (the first time its
// edit mode goes on), binds it to the conversation and frame it shows, runs its pass once a
// frame while editing and takes its report right after; the editor is never a process of its
// own. On the HUD it is 36 sprite buttons in three rows along the bottom of the screen and the
// numbers of the conversation and the frame. Camera and animation clicks write straight into
// the bound frame and conversation; frame and conversation commands are left for the engine.
// The frame's four text lines take typed text, and ending text editing commits them as the
// frame's string reference, the conversation's conditions and the frame's talk sound.

#include "cinema/Conversation/GfConversationData.h"
#include "cinema/Conversation/GfConversationEditorFace.h"
#include "editor/Base/GfGameEditor.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"

class GcConversationLoader;
class GcSlkFile;
class McTextObject;
class McTileFont;
struct GtConversationCharacter;

class GcConversationEditor : public GcGameEditor, public GcConversationEditorFace {
public:
    // The buttons by their place in mButtons.
    enum : MtUInt8 {
        kCamButton = 0,
        kLeftButton = 1,
        kRightButton = 2,
        kCamHeroButton = 3,
        kCamPartnerButton = 4,
        kSideButton = 5,
        kShldrButton = 6,
        kHeadButton = 7,
        kTopButton = 8,
        kXcuButton = 9,
        kCuButton = 10,
        kMidButton = 11,
        kWideButton = 12,
        kAnimButton = 13,
        kAnimHeroButton = 14,
        kAnimPartnerButton = 15,
        kIdleButton = 16,
        kTalk5Button = 21,
        kRewButton = 22,
        kFFButton = 23,
        kInsertConvButton = 24,
        kAppendConvButton = 25,
        kRemoveConvButton = 26,
        kStopButton = 27,
        kRFrameButton = 28,
        kFFrameButton = 29,
        kInsertFrameButton = 30,
        kAppendFrameButton = 31,
        kRemoveFrameButton = 32,
        kTextEditButton = 33,
        kTextClearButton = 34,
        kSaveButton = 35,
        kButtonCount = 36,
    };
    // No menu, no character, no distance.
    static constexpr MtUInt8 kNone = 0xFF;
    // The animation buttons Idle and Talk1 to Talk5.
    static constexpr MtUInt8 kAnimButtonCount = 6;
    static constexpr const char* kFontPath = "Root/Data/Art/Fonts/QuarvineFont";

    // Hidden and bound to nothing: the 36 buttons in three rows along the picture's foot at the
    // texts' scale, unlit and not shown, and the two number texts at that scale, off the HUD.
    // Whatever raises on the way leaves the constructor, and what was built is taken down again.
    GcConversationEditor();
    // Destroys the buttons (each taking its sprites off the HUD), takes the number texts off
    // the HUD when they are on it, then releases them.
    ~GcConversationEditor() override;

    MxReferenceCountable& Shared() override { return *this; }

    // Binds the editor to the table, the two speakers' records, the partner's entry and the
    // conversation; drops a request the engine has not taken. The frame follows with
    // SetFrameNum.
    void InitEditor(GcConversationLoader* loader, GtConversationCharacter* ruk,
                    GtConversationCharacter* partner, GtConvChar* convChar, GtConvInfo* convInfo) override;
    // On: shows the menu switches and the main buttons but the clear-text button, and puts the
    // two number texts on the HUD. Off: unlights and hides every button, takes the texts off the
    // HUD, closes the open menu and ends text editing without a commit, leaving no line for keys
    // to type into. Never makes the editor a process.
    void SetActive(bool active) override;
    // Reports the animation-changed flag and the pending command, and clears both.
    void GetEditorData(bool& changed, GeFrameChange& change) override;
    // Feeds the mouse to the shown buttons, hands each click to its handler and keeps the typing
    // target and its cursor on the line being typed. Always true.
    bool Process(double time, double step) override;

    // Lights the camera buttons of the current frame and records its target, angle and
    // distance, hides the buttons of the closed menus (with the camera menu open, shows its
    // distance buttons as opening it does), and ends text editing unless that is the open menu.
    void InitFrame() override;
    // Shows n ("%02d") and makes frame n (from 1) of the bound conversation current; a number
    // outside the conversation's frames leaves no frame current.
    void SetFrameNum(MtUInt8 n) override;
    // Shows n ("%02d").
    void SetConvNum(MtUInt8 n) override;

    McAutoRefPtr<McTextObject> mFrameNumText;
    McAutoRefPtr<McTextObject> mConvNumText;
    McIdentifier mFrameNumTextId = kNoIdentifier;
    McIdentifier mConvNumTextId = kNoIdentifier;
    // The switch of the open menu: 0 camera, 13 animation, 33 text editing; kNone.
    MtUInt8 mMenu = kNone;
    // The lit distance button, 9 to 12; kNone.
    MtUInt8 mCamDistButton = kMidButton;
    MtUInt16 mCamAngle = MtUInt16(kConvHead);
    MtUInt16 mCamTarget = MtUInt16(kConvRuk);
    // Whose animation the animation menu edits: 14 the hero, 15 the partner; kNone.
    MtUInt8 mAnimCharButton = kNone;
    bool mChanged = false;
    GeFrameChange mFrameChange = kNoFrameChange;
    // The records bound, none owned: they belong to the engine and its loader.
    GcConversationLoader* mLoader = nullptr;
    GtConvChar* mConvChar = nullptr;
    GtConvInfo* mConvInfo = nullptr;
    GtConvFrame* mFrame = nullptr;
    bool mTextEdit = false;
    GtConversationCharacter* mRukChar = nullptr;
    GtConversationCharacter* mPartnerChar = nullptr;

protected:
    // Shows or hides the distance buttons; hiding unlights them first.
    void ShowDistButtons(bool show);
    // Unlights the first count animation buttons (at most six) and shows or hides them.
    void ShowAnimButtons(MtUInt8 count, bool show);
    // Shows or hides the buttons of menu 0, 13 or 33; any other value does nothing.
    void ShowMenuButtons(MtUInt16 menu, bool show);

    // The click handlers, in the order the pass offers a click: each takes the button's place
    // and its click result and answers true exactly for its own buttons.
    bool CheckMainButtons(MtUInt16 button, MtUInt8 click);
    bool CheckMenuButtons(MtUInt16 button, MtUInt8 click);
    bool CheckAnimButtons(MtUInt16 button, MtUInt8 click);
    bool CheckCamButtons(MtUInt16 button, MtUInt8 click);

    // Ends text editing and commits the typed lines; nothing while text editing is off.
    void CloseTextEdit();
    // The condition words of text line `line` of the frame, stored as the conversation's start
    // (line 1) or end (line 2) condition; a line without any leaves it as it was.
    void GetCondition(MtUInt8 line);

    // Writes the area's conversation table as a sheet and has it converted to the table the
    // engine loads; a sheet that cannot be written is logged and the previous one kept.
    void SaveSlkFile();
    // The sheet's header and its preamble: the counter starts at 1 and ends at 72.
    void FormatSlkFile(GcSlkFile& sheet, MtUInt16& row);

private:
    void MakeButton(const char* art, MtUInt16 x, MtUInt16 y, MtUInt16 size);
    McTextObject* MakeNumberText(float x, float y, float scale, McTileFont* font, const char* text);
    // Appends the cursor mark while it fits; a full line is typed into without one.
    static void AppendCursor(McFixedString& line);
    void LightCamera();
    // Text line 0 as a label, an index and an offset, each closed by a blank. False, changing
    // nothing, for a label word too long to be one.
    bool CommitTextReference();
    void SetTarget(MtUInt8 button, MtUInt8 click);
    void SetAngle(MtUInt8 button, MtUInt8 click);
    void SetDistance(MtUInt8 button, MtUInt8 click);
    void ChooseAnimCharacter(MtUInt8 button, MtUInt8 click);
    void ChooseAnimation(MtUInt8 button, MtUInt8 click);
    void SwitchTextEdit(MtUInt8 click);
    GtConversationCharacter* AnimCharacter(MtUInt8 button) const;
};

// Installs the conversation engine's maker of this editor; the program calls it at start-up.
void GrInstallConversationEditor();
