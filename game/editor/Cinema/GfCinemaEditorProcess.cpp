// Activation and the editor's frame: clicks on the buttons drive the cut-scene, the elapsed
// time is shown and the subtitle line under edit keeps its cursor.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "foundation/MfProcessManager.h"

#include <algorithm>
#include <cmath>

// Runs the same teardown and reload in both directions, so switching off also leaves a newly
// loaded, stopped engine behind. The order counts: the entry under edit is dropped and the old
// engine stopped before the new engine takes its place and loads.
void GcCinemaEditor::SetActive(bool active)
{
    const bool wasActive = mActive;
    mActive = active;
    // Every activation starts a fresh engine, stopped at normal speed, so the transport starts
    // stopped too; the buttons of the paused state go until the next pause.
    mPlayState = kStop;
    mSpeedState = 0;
    // Reset comes before SetActive because a change of state shows its picture even on an inactive
    // button; SetActive(false) afterwards hides it again. kFF is 4, so activation shows positions
    // 0 to 4.
    for (MtUInt8 position = 0; position < mButtons.size(); ++position) {
        mButtons[position].Reset();
        mButtons[position].SetActive(active && position <= kFF);
    }
    mPointer.Show(active);
    // The new engine's load replaces the subtitle table the entry under edit lives in.
    DropCurrentText();
    // It points into a line of the dropped entry, and DropCurrentText clears it only when the
    // entry had already left the table.
    mEditString = nullptr;
    // A paused scene holds the game as a playing one does.
    if (mCinemaEngine)
        mCinemaEngine->Stop();

    mLevelID = GcAreaDirector::sLevelID;
    mAreaID = GcAreaDirector::sCurAreaID;
    mRukID = GcGame::sRuk ? GcGame::sRuk->mID : kNoIdentifier;
    mCinemaEngine = new GcCinemaEngine;
    LoadScene();

    // Holding an identifier does not prove that the HUD still has the text, so the element is
    // looked up too; when it is gone, activation adds the text again and keeps the identifier it
    // gets back.
    const bool shown = mTimeTextID != kNoIdentifier && GcHudDirector::GetElement(mTimeTextID);
    if (active) {
        // Switched on again while on, it stays in the frame pass once.
        if (!wasActive)
            gProcessManager->AddProcess(this, McProcessManager::kPriority2);
        if (!shown)
            mTimeTextID = GcHudDirector::AddTextObject(*mTimeText);
        GcHudDirector::Show(mTimeTextID);
    } else {
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
        if (shown)
            GcHudDirector::Remove(mTimeTextID);
        mTimeTextID = kNoIdentifier;
    }
}

void GcCinemaEditor::SetPauseButtons(bool paused)
{
    Button(kRew)->SetActive(!paused);
    Button(kFF)->SetActive(!paused);
    // In edit mode the loop covers positions 5 to 11, otherwise 5 and 6. Pausing shows 5, 6, 8, 9
    // and 10 and leaves Save and TextC to SetEditButtons, while resuming hides the whole range.
    const MtUInt8 last = mEditMode ? kTextC : kFFrame;
    for (MtUInt8 position = kRFrame; position <= last; ++position) {
        GcEditorButton& button = *Button(position);
        if (!paused) {
            button.SetActive(false);
        } else if (position != kSave && position != kTextC) {
            button.SetActive(true);
            button.Reset();
        }
    }
}

void GcCinemaEditor::LoadScene()
{
    mCinemaEngine->Load(MrAsString(mCinemaID));
    mCinemaEngine->SetEditorActive(true);
    // Read only after Load. SetEditButtons may change both values later, and SaveSlkFile writes
    // them, so a reload discards a reference that was typed but not saved.
    mTextLabel = mCinemaEngine->GetLabel();
    mTextIdx = mCinemaEngine->GetIdx();
}

bool GcCinemaEditor::Process(double, double)
{
    // Comes first because the steps below write into the entry, which may have left the table
    // since the last frame.
    CheckCurrentText();
    // The scene ran past its end, or a frame step took it there.
    if (mPlayState != kStop && !mCinemaEngine->HoldsTheGame())
        ShowStopped();
    MtUInt16 x = 0, y = 0;
    bool down = false;
    mPointer.Read(x, y, down);
    // mActive is tested as each button's turn comes, so a click can show or hide later buttons
    // within the same pass. Buttons that a pause has just shown are in the normal state and see
    // the mouse button up, so they report no click.
    for (MtUInt8 position = 0; position < mButtons.size(); ++position) {
        if (!mButtons[position].mActive)
            continue;
        if (const MtUInt8 click = mButtons[position].SetButtonState(x, y, down))
            Clicked(position, click);
    }
    ShowElapsedTime();
    if (mCurrentText) {
        mEditString = &mCurrentText->lines[mEditLine];
        AddCursor();
    } else {
        mEditString = nullptr;
    }
    return true;
}

// The button has already changed its own state by the time this runs. Each case therefore corrects
// the row around it: a refused click is undone with Reset or Set, a one-shot button is popped back
// up, and a rival button is released by hand.
void GcCinemaEditor::Clicked(MtUInt8 position, MtUInt8 click)
{
    GcCinemaEngine& engine = *mCinemaEngine;
    const bool on = click == GcEditorButton::kClickLatched;
    const auto resetTextE = [this] {
        if (mEditMode)
            Button(kTextE)->Reset();
    };
    // Only a playing scene winds.
    if ((position == kRew || position == kFF) && mPlayState != kPlay) {
        Button(position)->Reset();
        return;
    }
    switch (position) {
    case kPlay:
        if (!on) {
            // Clicking the latched Play would release it, so it is latched again; only Pause or
            // Stop ends playing.
            Button(kPlay)->Set();
            break;
        }
        if (mPlayState == kStop) {
            // The last stop let go of the scene's tracks; it plays again from its start.
            if (engine.mStopped)
                LoadScene();
            engine.Play();
            if (!engine.HoldsTheGame()) {
                // The engine did not start, so the button pops up and the break skips the
                // assignment below, leaving mPlayState at kStop.
                Button(kPlay)->Reset();
                break;
            }
            Button(kPause)->Reset();
            Button(kStop)->Reset();
            DropCurrentText();
            mEditString = nullptr;
            resetTextE();
        } else if (mPlayState == kPause) {
            // Pause works as a toggle: the call that held the scene also lets it run on.
            engine.Pause();
            Button(kPause)->Reset();
            DropCurrentText();
            resetTextE();
            SetPauseButtons(false);
        }
        mPlayState = kPlay;
        break;
    case kPause:
        // A stopped scene has nothing to hold.
        if (mPlayState == kStop) {
            Button(kPause)->Reset();
            break;
        }
        engine.Pause();
        if (on) {
            Button(kPlay)->Reset();
            EndWinding();
            mPlayState = kPause;
            SetPauseButtons(true);
        } else {
            Button(kPlay)->Set();
            DropCurrentText();
            resetTextE();
            mPlayState = kPlay;
            SetPauseButtons(false);
        }
        break;
    case kStop:
        if (!on)
            break;
        engine.Stop();
        ShowStopped();
        break;
    case kRew:
        // Rewind and FastForward are toggles as well, so the opposite winding must be switched off
        // before this one starts. With FF in force (4), a click on Rew calls FastForward to end
        // it, sets mSpeedState to 3 and calls Rewind; a second click sets 0 and calls Rewind again
        // to end it.
        if (on && mSpeedState == kFF) {
            Button(kFF)->Reset();
            engine.FastForward();
        }
        mSpeedState = on ? kRew : 0;
        engine.Rewind();
        break;
    case kFF:
        if (on && mSpeedState == kRew) {
            Button(kRew)->Reset();
            engine.Rewind();
        }
        mSpeedState = on ? kFF : 0;
        engine.FastForward();
        break;
    case kRFrame:
        // A step that takes the scene past its end is noticed by the next Process, which then
        // shows the row as stopped.
        engine.BackFrame();
        Button(kRFrame)->Reset();
        break;
    case kFFrame:
        engine.ForwardFrame();
        Button(kFFrame)->Reset();
        break;
    case kSave:
        if (mCurrentText) {
            RemoveCursor();
            SaveSlkFile();
            AddCursor();
        }
        Button(kSave)->Reset();
        break;
    case kTextE:
        if (on) {
            SetEditButtons(true);
            SelectCurrentText();
        } else if (mCurrentText) {
            // The cursor must come off first, or it would be read as part of the typed reference.
            // SetEditButtons(false) dereferences mCurrentText, so the pointer is cleared only
            // after it.
            RemoveCursor();
            SetEditButtons(false);
            mCurrentText = nullptr;
        }
        break;
    case kTextA:
        engine.AddText();
        SelectCurrentText();
        if (mCurrentText)
            Button(kTextE)->Set();
        Button(kTextA)->Reset();
        break;
    case kTextD:
        // The entry under edit may be the one removed.
        DropCurrentText();
        engine.RemoveText();
        SelectCurrentText();
        Button(kTextD)->Reset();
        break;
    case kTextC:
        if (mCurrentText) {
            for (McFixedStringTemplate<255>& line : mCurrentText->lines)
                line = "";
            mEditLine = 0;
        }
        Button(kTextC)->Reset();
        break;
    default:
        break;
    }
}

// Changes only the row and the winding, not the transport of the engine. It serves both the Stop
// click and a scene that ended by itself, which is why Stop is latched here explicitly.
void GcCinemaEditor::ShowStopped()
{
    SetPauseButtons(false);
    // Stop ends the winding as Pause does, so the next Play runs at normal speed.
    EndWinding();
    DropCurrentText();
    mEditString = nullptr;
    if (mEditMode)
        Button(kTextE)->Reset();
    Button(kPlay)->Reset();
    Button(kPause)->Reset();
    Button(kStop)->Set();
    mPlayState = kStop;
}

// Calls the toggle only for a winding that is in force, since a call at normal speed would start
// one. Clearing mSpeedState makes a second call harmless.
void GcCinemaEditor::EndWinding()
{
    if (mSpeedState == kRew) {
        Button(kRew)->Reset();
        mCinemaEngine->Rewind();
    } else if (mSpeedState == kFF) {
        Button(kFF)->Reset();
        mCinemaEngine->FastForward();
    }
    mSpeedState = 0;
}

void GcCinemaEditor::SelectCurrentText()
{
    // Must precede the reset of mEditLine, because the old cursor is found through the old line
    // number. The new entry may be null, in which case AddCursor does nothing.
    DropCurrentText();
    mCurrentText = mCinemaEngine->GetCurrentText();
    mEditLine = 0;
    AddCursor();
}

void GcCinemaEditor::CheckCurrentText()
{
    // Only addresses are compared, so a pointer to an entry that is gone is never dereferenced.
    if (mCurrentText &&
        std::none_of(gCinemaTexts.begin(), gCinemaTexts.end(),
                     [this](const _GcCinemaTextInfo& entry) { return &entry == mCurrentText; })) {
        mCurrentText = nullptr;
        mEditString = nullptr;
    }
}

void GcCinemaEditor::DropCurrentText()
{
    // Clears a stale pointer first, so that RemoveCursor writes only to an entry still in the
    // table.
    CheckCurrentText();
    RemoveCursor();
    mCurrentText = nullptr;
}

void GcCinemaEditor::RemoveCursor()
{
    if (!mCurrentText)
        return;
    McFixedString& line = mCurrentText->lines[mEditLine];
    if (!line.empty() && line[line.size() - 1] == kCursorMark)
        line.erase(line.size() - 1);
}

void GcCinemaEditor::AddCursor()
{
    if (!mCurrentText)
        return;
    McFixedString& line = mCurrentText->lines[mEditLine];
    // A line left full gets no cursor rather than an error.
    if ((line.empty() || line[line.size() - 1] != kCursorMark) && line.size() + 1 < line.max_size())
        line.append(1, kCursorMark);
}

// Leading zeros come from the choice of format: 75.5 seconds gives 1 and 15.5, shown as
// "01:15.50", and 605.25 gives 10 and 5.25, shown as "10:05.25". The fabs drops a minus sign that
// rounding could leave on the seconds.
void GcCinemaEditor::ShowElapsedTime()
{
    const float elapsed = float(mCinemaEngine->GetElapsed());
    const float minutes = std::floor(float(double(elapsed) * (1.0 / 60.0)));
    const float seconds = std::fabs(elapsed - minutes * 60.0f);
    const char* format = minutes < 10.0f ? (seconds < 10.0f ? "0%.0f:0%.2f" : "0%.0f:%.2f")
                                         : (seconds < 10.0f ? "%.0f:0%.2f" : "%.0f:%.2f");
    McFixedStringTemplate<255> text;
    text.Format(format, double(minutes), double(seconds));
    mTimeText->mString = text;
}
