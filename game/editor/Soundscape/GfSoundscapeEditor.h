#pragma once
// The in-game editor of the area sounds: activated for a level and an area, it shows a speaker
// marker at every registered sound, lets a script pick one and carry it before the camera, opens
// a panel of 22 buttons and 24 texts on the picked sound whose buttons step its properties, and
// writes the sounds back as the area's sound spreadsheet.

#include "Audio/Gf3DSound.h"
#include "editor/Base/GfGameEditor.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "script/osi/MfOSIClassName.h"

#include <array>
#include <vector>

class GcEditorPlace;
class GcVisualObject;
struct _GtStaticSound;
class McTextObject;
class McTileFont;

// One sound under edit. Copies share the sound; the marker and the registration are not owned.
struct _GtEditorSound {
    GcVisualObject* mMarker = nullptr;
    McIdentifier mMarkerID{kNoIdentifier};
    McAutoRefPtr<Gc3DSound> mSound;
    McIdentifier mSoundID{kNoIdentifier};
    McIdentifier mSoundAreaID{kNoIdentifier};
    // The picked record; its marker follows the carry instead of its sound.
    bool mPicked = false;
    // The marker waits to be put back on its sound at the end of the next pass.
    bool mModified = false;
};

// One text of the panel and the HUD identifier it is registered under.
struct _GtEditorText {
    McTextObject* mText = nullptr;
    McIdentifier mTextID{kNoIdentifier};
};

class GcSoundscapeEditor : public GcGameEditor {
public:
    // The panel's rows, top to bottom in the left column, then in the right one.
    enum MeRow : MtUInt8 {
        kFilenameRow,
        kPriorityRow,
        kVolumeRow,
        kFrequencyRow,
        kAngleOffZRow,
        kPitchRow,
        kTypeRow,
        kMinDistRow,
        kMaxDistRow,
        kInsideAngleRow,
        kOutsideAngleRow,
        kOutsideVolRow,
        kRowCount
    };
    // The buttons by their place in mButtons, which selects what a click does.
    enum MeControl : MtUInt8 {
        kChangeFile,
        kPriorityUp,
        kPriorityDown,
        kVolumeUp,
        kVolumeDown,
        kFrequencyUp,
        kFrequencyDown,
        kTurnLeft,
        kTurnRight,
        kTiltUp,
        kTiltDown,
        kChangeType,
        kMinDistUp,
        kMinDistDown,
        kMaxDistUp,
        kMaxDistDown,
        kInsideAngleUp,
        kInsideAngleDown,
        kOutsideAngleUp,
        kOutsideAngleDown,
        kOutsideVolUp,
        kOutsideVolDown,
        kControlCount
    };

    // The area under which the area director holds the speaker markers.
    static constexpr McIdentifier kSpeakerAreaID{MrFourCC("ESAr")};
    // Where a new sound and its marker come from.
    static constexpr const char* kSpeakerDirectory = "Root/data/art/editor/soundscape";
    static constexpr const char* kSpeakerModel = "spkr";
    static constexpr float kSpeakerScale = 0.005f;
    static constexpr const char* kNewSoundFile = "Root/data/sounds/dummy";
    static constexpr float kNewSoundDistance = 5.0f;

    // Builds the panel, hidden, with the font "Root/Data/Art/Fonts/QuarvineFont", its 640 by 480
    // layout as large as the picture holds it, centred; not activated and not yet a process.
    GcSoundscapeEditor();
    // Gives back the records' sound references; markers, texts and registrations stay.
    ~GcSoundscapeEditor() override;

    // Takes every registered sound into a record with a shown marker and schedules the pass;
    // ignored while activated.
    void Activate(McIdentifier level, McIdentifier area);
    // Unschedules the pass, saves when asked (only while activated), removes the markers and
    // empties the records. The sounds stay registered and keep their values.
    void Deactivate(bool save);

    // While adjusting: the mouse, the buttons and the read-outs; then always the carry and the
    // markers' return. Always true.
    bool Process(double time, double delta) override;

    // Picking (the sound most nearly ahead of the eye, or the nearest one) and letting go.
    void PickFrontestSound();
    void PickClosestSound();
    void UnPick();
    // Lengthens or shortens the distance at which the picked sound is carried.
    void PushPickedSound(float distance);
    void PullPickedSound(float distance);

    // With a sound picked: holds the camera, shows the panel and schedules the pass.
    void StartAdjustPickedSound();
    // With a sound picked: gives the camera back its mode and hides the panel.
    void EndAdjustPickedSound();

    // A new sound from kNewSoundFile, kNewSoundDistance ahead of the eye, then picked.
    void AddAndPickSound();
    // Unregisters the picked sound and removes its marker and record.
    void RemovePickedSound();

    // The spreadsheet's head: the preamble and the record type of the sound table, rows 1 to 44;
    // the counter is left at 45. A null sheet takes nothing and leaves the counter.
    void FormatSlkFile(GcSlkFile* file, MtUInt16& row);
    // While activated: writes the edited area's registered sounds as its sound spreadsheet and
    // converts it to the table the area loads. A sheet that cannot be saved keeps the previous
    // one and the table is not converted; the reasons are logged.
    void SaveSlkFile();

    McIdentifier mLevelID{kNoIdentifier};
    McIdentifier mAreaID{kNoIdentifier};
    bool mActivated = false;
    // A record of mSounds or null; re-found with RefindPick whenever mSounds changes.
    _GtEditorSound* mPickedSound = nullptr;
    float mPickDistance = 0.0f;
    std::vector<_GtEditorSound> mSounds;
    // Some record waits for its marker to be put back on its sound.
    bool mModified = false;
    // Markers made in the editor's life; "%04d" of it names the next one.
    MtULong mMarkerCount = 0;
    MtUInt8 mSavedCameraMode = 0;
    bool mAdjusting = false;
    // Not counted: the texts hold it.
    McTileFont* mFont = nullptr;
    // The picked sound's file name; the typed-key target while a new name is typed.
    McFixedStringTemplate<255> mFileName;
    // Entry 2 x row is the row's label, 2 x row + 1 its read-out. Held by the HUD.
    std::array<_GtEditorText, 2 * kRowCount> mTexts;

private:
    // Makes, scales, places and shows a new marker for a sound at position; fills the record's
    // marker fields and counts the marker. False (nothing made) when the identifiers are used up
    // or the area director refuses the identifier.
    bool AddMarker(_GtEditorSound& record, const McPoint3d& position);
    // Points mPickedSound at the record whose mPicked is set, or null.
    void RefindPick();

    // Panel construction, at a point of the 640 by 480 layout placed in the picture.
    void AddControl(const GcEditorPlace& place, const char* art, MtUInt16 x, MtUInt16 y);
    _GtEditorText MakeText(const GcEditorPlace& place, const char* text, MtUInt16 x, MtUInt16 y);

    // The branch of a button that fired.
    void RunControl(MtUInt16 index);
    void ChangeFile();
    void StepPriority(bool up);
    // Turns the cone about the vertical axis, or tilts it about the horizontal one across it.
    void TurnCone(float radians);
    void TiltCone(float radians);
    // The 12 read-outs from the picked sound.
    void RefreshReadouts();
    // Shows or hides the 24 texts.
    void ShowTexts(bool show);

    // The pass's closing steps: the picked sound and its marker kept ahead of the eye, and the
    // other modified records' markers put back on their sounds.
    void CarryPickedSound();
    void ReturnMarkers();

    // The record's marker while the area director still holds it, else null: the director drops
    // its objects when the area is cleaned up, the editor's markers among them.
    static GcVisualObject* LiveMarker(const _GtEditorSound& record);
    // The camera's look-at vector at unit length; (0, 0, 1) when it is too short to tell.
    static McVector LineOfSight();
    // The point distance along direction from eye.
    static McPoint3d Ahead(const McPoint3d& eye, const McVector& direction, float distance);
    // Makes the record the pick: the pick before it lets go, the distance from the eye becomes
    // the carrying distance and the record's marker goes onto the line of sight.
    void TakePick(_GtEditorSound& record, const McPoint3d& eye, const McVector& sight);

    // The identifier "%04d" of a marker number makes (0xFFFFFFFF from 10000 on).
    static McIdentifier MarkerIdentifier(MtULong number);
    // Passes over the marker numbers whose identifier already names an object of the area
    // director or a sound registered under the edited area.
    void SkipTakenMarkerNumbers();

    // One sound's 19 rows of the spreadsheet.
    static void WriteSoundBlock(GcSlkFile* file, MtUInt16& row, const _GtStaticSound& sound);
};

OSI_SCRIPT_CLASS(GcSoundscapeEditor);
// Keeps the script class "GcSoundscapeEditor" in a static link.
void GrLinkSoundscapeEditorScripts();
