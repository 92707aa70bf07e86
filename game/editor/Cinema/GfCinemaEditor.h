#pragma once
// The cut-scene editor: a row of buttons along the bottom of the screen that play, pause, stop,
// wind and step a cut-scene of the current level, with its elapsed time beside them. Built in
// edit mode it also edits the subtitle in force at the paused moment (typed text or a string-table
// reference) and saves the cut-scene's subtitle table, which the converter then turns into the
// table the game loads. Scripts make and switch it through the script class "GcCinemaEditor".

#include "cinema/Cinema/GfCinemaEngine.h"
#include "editor/Base/GfGameEditor.h"
#include "foundation/MfAutoRefPtr.h"
#include "overlay/Fonts/MfTextObject.h"

class GcCinemaEditor : public GcGameEditor {
public:
    // Positions of the buttons in mButtons; the last five exist in edit mode only.
    enum MeButton : MtUInt8 {
        kPlay = 0,
        kPause = 1,
        kStop = 2,
        kRew = 3,
        kFF = 4,
        kRFrame = 5,
        kFFrame = 6,
        kSave = 7,
        kTextE = 8,
        kTextA = 9,
        kTextD = 10,
        kTextC = 11,
    };

    // The row along the picture's foot at the texts' scale, not active, nothing loaded, stopped. The
    // cinema names the cut-scene of the current level that activation loads; edit mode adds
    // the Save and subtitle buttons.
    explicit GcCinemaEditor(McIdentifier cinema = kNoIdentifier, bool editMode = false);
    // Lets the buttons, the time display and the engine go; activation's work is not undone.
    ~GcCinemaEditor() override;

    // Clicks of the shown buttons become commands, then the elapsed time is shown and the line
    // under edit gets its cursor. Always true.
    bool Process(double time, double delta) override;
    // Loads the cut-scene afresh into a new engine, stopped at normal speed, and enters the
    // editor into the frame pass and its time display into the HUD (on), or takes both out.
    void SetActive(bool active) override;

    McIdentifier GetLevelID() const { return mLevelID; }
    McIdentifier GetAreaID() const { return mAreaID; }
    McIdentifier GetRukID() const { return mRukID; }

    McAutoRefPtr<GcCinemaEngine> mCinemaEngine;
    McAutoRefPtr<McTextObject> mTimeText;
    McIdentifier mTimeTextID = kNoIdentifier;
    // The entry of gCinemaTexts under edit, looked up again before each use; null for none.
    _GcCinemaTextInfo* mCurrentText = nullptr;
    bool mEditMode;
    McIdentifier mLevelID = kNoIdentifier;
    McIdentifier mAreaID = kNoIdentifier;
    McIdentifier mRukID = kNoIdentifier;
    McIdentifier mCinemaID;
    MtULong mTextLabel = 0;
    MtULong mTextIdx = 0;
    // The position of the transport button in force: play, pause or stop.
    MtUInt8 mPlayState = kStop;
    // The position of the winding button in force, or 0 at normal speed.
    MtUInt8 mSpeedState = 0;

protected:
    // Rew and FF while running; the frame steps and, in edit mode, the subtitle buttons while
    // paused.
    void SetPauseButtons(bool paused);
    // Entering shows Save and TextC instead of the frame steps; leaving swaps them back and
    // reads line 0 of the entry as typed: 1 to 3 characters are the string number, 4 to 10
    // "label index number"; the subtitle is then fetched and wrapped into the four lines.
    void SetEditButtons(bool edit);
    // Writes the subtitle table below the data folder and converts it; a save that fails keeps
    // the previous table and is logged.
    void SaveSlkFile();
    // The preamble and the definition rows, up to the "DATA" row; the counter is left at the
    // first data row. Nothing for a null sheet.
    void FormatSlkFile(GcSlkFile* file, MtUInt16& row);

private:
    GcEditorButton* Button(MtUInt8 position);
    // The action of a completed click on the button at position.
    void Clicked(MtUInt8 position, MtUInt8 click);
    // The entry under edit, when the engine's table still holds it; the cursor comes off its
    // line first when dropped.
    void CheckCurrentText();
    void DropCurrentText();
    void RemoveCursor();
    void AddCursor();
    // Takes the entry in force at the elapsed time for editing from line 0.
    void SelectCurrentText();
    // Loads the cut-scene into the engine for editing and reads its subtitle table's reference.
    void LoadScene();
    // The row as a stop leaves it: the paused buttons and the entry under edit gone, the winding
    // ended, Stop latched.
    void ShowStopped();
    // Ends any winding in the engine.
    void EndWinding();
    void ShowElapsedTime();
};

OSI_SCRIPT_CLASS(GcCinemaEditor);
// Keeps the script class "GcCinemaEditor" in a static link.
void GrLinkCinemaEditorScript();
