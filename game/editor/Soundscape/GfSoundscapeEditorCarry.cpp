// The picked sound held at its distance straight ahead of the camera's eye, and the markers of
// let-go sounds put back on their sounds, at the end of every pass.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfGame.h"
#include "Area/GfVisualObject.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfReleaseLog.h"

#include <cmath>

namespace {

// A distance that would carry the sound to no finite point; true when it is refused.
bool RefusedDistance(float result, const char* operation, float distance)
{
    if (std::isfinite(result))
        return false;
    __MrDebugMessageRelease(
        "Soundscape editor: %s of %g refused, the picked sound would leave every finite point", operation,
        double(distance));
    return true;
}

} // namespace

GcVisualObject* GcSoundscapeEditor::LiveMarker(const _GtEditorSound& record)
{
    // The stored pointer is only compared, never followed, until the director shows it is live.
    auto* marker = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(record.mMarkerID));
    return marker == record.mMarker ? marker : nullptr;
}

void GcSoundscapeEditor::PushPickedSound(float distance)
{
    const float result = mPickDistance + distance;
    if (!RefusedDistance(result, "PushPickedSound", distance))
        mPickDistance = result;
}

void GcSoundscapeEditor::PullPickedSound(float distance)
{
    const float result = mPickDistance - distance;
    if (!RefusedDistance(result, "PullPickedSound", distance))
        mPickDistance = result;
}

void GcSoundscapeEditor::CarryPickedSound()
{
    if (!mPickedSound)
        return;
    // A negative distance carries the sound behind the eye.
    const McPoint3d point = Ahead(GcGame::sCamera->mCameraPosition, LineOfSight(), mPickDistance);
    if (GcVisualObject* marker = LiveMarker(*mPickedSound))
        marker->SetPosition(point);
    mPickedSound->mSound->SetPosition(point);
}

void GcSoundscapeEditor::ReturnMarkers()
{
    if (mModified) {
        for (_GtEditorSound& record : mSounds) {
            if (!record.mModified)
                continue;
            // The picked marker stays where the carry put it.
            if (GcVisualObject* marker = LiveMarker(record); marker && !record.mPicked)
                marker->SetPosition(record.mSound->GetPosition());
            record.mModified = false;
        }
    }
    mModified = false;
}
