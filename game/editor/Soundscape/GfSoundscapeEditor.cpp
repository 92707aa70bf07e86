/*
 * Builds the sound editor's panel and manages its speaker markers over one activation. The
 * constructor lays out buttons and texts once; Activate then copies each registered sound that
 * gets a marker into mSounds and schedules the pass, and Deactivate undoes that. Since
 * mPickedSound points into mSounds, it has to be found again or cleared whenever that vector
 * changes.
 */
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfVisualObject.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "editor/Controls/GfEditorPlace.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"

namespace {

constexpr const char* kArtChange = "Root/Data/Art/Editor/Soundscape/Change";
constexpr const char* kArtUp = "Root/Data/Art/Editor/Soundscape/VolUp";
constexpr const char* kArtDown = "Root/Data/Art/Editor/Soundscape/VolDown";

// In MeRow order, because the constructor takes the label by row number.
constexpr const char* kRowLabels[GcSoundscapeEditor::kRowCount] = {
    "Filename", "Priority",   "Volume",     "Frequency",    "Angle Off Z",   "Pitch",
    "Type:",    "Min. Dist.", "Max. Dist.", "Inside Angle", "Outside Angle", "Outside Vol.",
};

constexpr MtUInt16 kColumnLeft[2] = {10, 450};
constexpr MtUInt16 kColumnTop = 100;
constexpr MtUInt16 kRowsPerColumn = 6;
constexpr MtUInt16 kButtonSize = 20;
constexpr MtUInt16 kTextIndent = 25;
// "%04d" of a larger count is no four-character identifier.
constexpr MtULong kMarkerLimit = 10000;

} // namespace

GcSoundscapeEditor::GcSoundscapeEditor() : GcGameEditor(true)
{
    mFont = new McTileFont(McFixedStringTemplate<255>("Root/Data/Art/Fonts/QuarvineFont"));
    // The panel whole inside the picture, as large as its 4:3 layout fits, centred.
    const GcEditorPlace place(MeLayoutStand::kWhole);
    // Runs on across both columns, 0 to 5 on the left and 6 to 11 on the right, so that 2 * row
    // finds the text pair.
    MtUInt8 row = 0;
    for (const MtUInt16 x : kColumnLeft) {
        MtUInt16 y = kColumnTop;
        for (MtUInt16 k = 0; k < kRowsPerColumn; ++k, ++row) {
            _GtEditorText& label = mTexts[2 * row];
            _GtEditorText& readout = mTexts[2 * row + 1];
            // The first row of each column, file name or type, has a single change button. With y
            // at 100 the button spans 100 to 120, and the label at 105 and read-out at 115 lie
            // either side of its middle.
            if (k == 0) {
                AddControl(place, kArtChange, x, y);
                label = MakeText(place, kRowLabels[row], x, y += 5);
                readout = MakeText(place, "--", x, y += 10);
                continue;
            }
            // Each further row takes 50 units: after a read-out at 115 come the up button at 135,
            // label at 145, down button at 155 and read-out at 165. Up is added before down
            // because a button's place in mButtons is its MeControl value.
            AddControl(place, kArtUp, x, y += 20);
            label = MakeText(place, kRowLabels[row], x, y += 10);
            AddControl(place, kArtDown, x, y += 10);
            readout = MakeText(place, "--", x, y += 10);
        }
    }
}

GcSoundscapeEditor::~GcSoundscapeEditor() = default;

void GcSoundscapeEditor::AddControl(const GcEditorPlace& place, const char* art, MtUInt16 x, MtUInt16 y)
{
    // Both corners placed, so that buttons laid out edge to edge stay so.
    const MtUInt16 left = place.X(x), top = place.Y(y);
    mButtons.emplace_back(_McBaseString(art), left, top, MtUInt16(place.X(x + kButtonSize) - left),
                          MtUInt16(place.Y(y + kButtonSize) - top));
}

_GtEditorText GcSoundscapeEditor::MakeText(const GcEditorPlace& place, const char* text, MtUInt16 x,
                                           MtUInt16 y)
{
    // The indent of 25 starts the text 5 units past the right edge of a 20-unit button.
    auto* object = new McTextObject(float(place.X(float(x + kTextIndent))), float(place.Y(y)), 0.0f, mFont,
                                    McFixedStringTemplate<255>(text));
    object->mJustification = MeFontJustify(kFontVCenter | kFontHLeft);
    object->mJustified = true;
    // Scaled with the layout, so the text keeps its proportion to the buttons.
    object->mXScale = object->mYScale = 0.5f * place.Scale();
    return {object, GcHudDirector::AddTextObject(*object)};
}

void GcSoundscapeEditor::Activate(McIdentifier level, McIdentifier area)
{
    if (mActivated)
        return;
    mAreaID = area;
    mLevelID = level;
    for (const _GtStaticSound& entry : *GcStaticSoundsPtrArray::GetArrayPtr()) {
        _GtEditorSound record;
        record.mSound = entry.mSound;
        record.mSoundID = entry.mSoundID;
        record.mSoundAreaID = entry.mAreaID;
        // A registration without a sound, or one whose marker could not be made, gets no record
        // and cannot be picked.
        if (record.mSound && AddMarker(record, record.mSound->GetPosition()))
            mSounds.push_back(record);
    }
    // Done after the loop, since push_back may move the records and leave an earlier pointer
    // dangling.
    RefindPick();
    mModified = false;
    mActivated = true;
    gProcessManager->AddProcess(this, McProcessManager::kPriority2);
}

void GcSoundscapeEditor::Deactivate(bool save)
{
    gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    // Saving comes before mActivated is cleared, because SaveSlkFile works only while the editor
    // is activated.
    if (save)
        SaveSlkFile();
    mActivated = false;
    for (const _GtEditorSound& record : mSounds) {
        // A marker the area director dropped with its area may have left its identifier to another.
        if (!LiveMarker(record))
            continue;
        GcAreaDirector::Hide(record.mMarkerID, kSpeakerAreaID);
        GcAreaDirector::Remove(record.mMarkerID, kSpeakerAreaID);
    }
    mSounds.clear();
    // The picked record is gone with the others.
    mPickedSound = nullptr;
}

bool GcSoundscapeEditor::AddMarker(_GtEditorSound& record, const McPoint3d& position)
{
    if (mMarkerCount >= kMarkerLimit)
        return false;
    // The number is used up even if the identifier is refused: after trying "0007" the next marker
    // tries "0008". Deactivate does not reset the count, so numbers are not reused; 9999 is the
    // last.
    const McIdentifier id = MarkerIdentifier(mMarkerCount++);
    // A refused identifier names someone else's object: leave it alone.
    if (!GcAreaDirector::AddVisualObjectInstance(kSpeakerDirectory, kSpeakerModel, id, kSpeakerAreaID))
        return false;
    auto* marker = static_cast<GcVisualObject*>(GcAreaDirector::Get(id));
    marker->SetScale(McPoint3d(kSpeakerScale, kSpeakerScale, kSpeakerScale));
    // Size and position are set before Show, so the marker first appears in its place.
    marker->SetPosition(position);
    GcAreaDirector::Show(id, kSpeakerAreaID);
    record.mMarker = marker;
    record.mMarkerID = id;
    return true;
}

void GcSoundscapeEditor::RefindPick()
{
    mPickedSound = nullptr;
    // Taken by reference, since the address kept must be that of the element in mSounds and not of
    // a copy.
    for (_GtEditorSound& record : mSounds)
        if (record.mPicked)
            mPickedSound = &record;
}
