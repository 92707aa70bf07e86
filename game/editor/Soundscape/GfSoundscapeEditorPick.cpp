// Choosing the one sound the editor works on, as the game camera sees the sounds: the one most
// nearly straight ahead, or the nearest one.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfGame.h"
#include "Area/GfVisualObject.h"
#include "Directors/Camera/GfZorvCamera.h"

namespace {

// Shorter vectors have no direction to speak of.
constexpr float kUnitTolerance = 0.00001f;
// Nothing this far from the eye or farther is the nearest sound.
constexpr float kPickRange = 100000.0f;

} // namespace

McVector GcSoundscapeEditor::LineOfSight()
{
    McVector sight = GcGame::sCamera->GetLookAtVector();
    return sight.Normalize(kUnitTolerance);
}

McPoint3d GcSoundscapeEditor::Ahead(const McPoint3d& eye, const McVector& direction, float distance)
{
    return eye + McPoint3d(direction.mX * distance, direction.mY * distance, direction.mZ * distance);
}

void GcSoundscapeEditor::PickFrontestSound()
{
    const McPoint3d eye = GcGame::sCamera->mCameraPosition;
    const McVector sight = LineOfSight();
    // Only a sound less than 90 degrees off the line of sight qualifies; on equal angles the
    // earlier record stays the candidate.
    float bestCosine = 0.0f;
    _GtEditorSound* candidate = nullptr;
    for (_GtEditorSound& record : mSounds) {
        const McPoint3d offset = record.mSound->GetPosition() - eye;
        McVector direction(offset.mX, offset.mY, offset.mZ);
        const float cosine = MrDotProduct(direction.Normalize(kUnitTolerance), sight);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            candidate = &record;
        }
    }
    if (candidate)
        TakePick(*candidate, eye, sight);
}

void GcSoundscapeEditor::PickClosestSound()
{
    const McPoint3d eye = GcGame::sCamera->mCameraPosition;
    const McVector sight = LineOfSight();
    float bestDistance = kPickRange;
    _GtEditorSound* candidate = nullptr;
    for (_GtEditorSound& record : mSounds) {
        const float distance = MrDistanceBetweenPoints(eye, record.mSound->GetPosition(), false);
        if (distance < bestDistance) {
            bestDistance = distance;
            candidate = &record;
        }
    }
    if (candidate)
        TakePick(*candidate, eye, sight);
}

void GcSoundscapeEditor::UnPick()
{
    if (!mPickedSound)
        return;
    mPickedSound->mPicked = false;
    mPickedSound->mModified = true;
    mModified = true;
    mPickedSound = nullptr;
}

void GcSoundscapeEditor::TakePick(_GtEditorSound& record, const McPoint3d& eye, const McVector& sight)
{
    if (mPickedSound) {
        mPickedSound->mPicked = false;
        mPickedSound->mModified = true;
    }
    mPickedSound = &record;
    mPickDistance = MrDistanceBetweenPoints(eye, record.mSound->GetPosition(), false);
    // The sound itself follows at the next pass's carry.
    if (GcVisualObject* marker = LiveMarker(record))
        marker->SetPosition(Ahead(eye, sight, mPickDistance));
    record.mPicked = true;
    record.mModified = true;
    mModified = true;
}
