// Adding a looping placeholder sound with its marker ahead of the camera, and taking the picked
// sound out of the area with its marker and record.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <algorithm>

namespace {

constexpr MtULong kNewSoundPriority = 0xFFFF;
// What a number past 9999 gives: no four-character text.
constexpr McIdentifier kNoMarkerIdentifier{0xFFFFFFFF};

bool Registered(McIdentifier soundID, McIdentifier areaID)
{
    const std::vector<_GtStaticSound>& sounds = *GcStaticSoundsPtrArray::GetArrayPtr();
    return std::any_of(sounds.begin(), sounds.end(), [&](const _GtStaticSound& sound) {
        return sound.mSoundID == soundID && sound.mAreaID == areaID;
    });
}

} // namespace

McIdentifier GcSoundscapeEditor::MarkerIdentifier(MtULong number)
{
    McFixedStringTemplate<255> text;
    text.Format("%04u", unsigned(number));
    return McMLOSIFoundation::StringToIdentifier(text);
}

void GcSoundscapeEditor::SkipTakenMarkerNumbers()
{
    for (;;) {
        const McIdentifier id = MarkerIdentifier(mMarkerCount);
        // From 10000 on no number is free: the marker is then refused.
        if (id == kNoMarkerIdentifier || (!GcAreaDirector::Get(id) && !Registered(id, mAreaID)))
            return;
        ++mMarkerCount;
    }
}

void GcSoundscapeEditor::AddAndPickSound()
{
    if (!mActivated)
        return;
    const McPoint3d eye = GcGame::sCamera->mCameraPosition;
    // As many look-at vectors ahead as the distance says, however long the vector is.
    const McPoint3d point = Ahead(eye, GcGame::sCamera->GetLookAtVector(), kNewSoundDistance);
    // The sound is registered under its marker's identifier, which must name neither another
    // object of the area director nor another sound of the area.
    SkipTakenMarkerNumbers();
    _GtEditorSound record;
    if (!AddMarker(record, point)) {
        __MrDebugMessageRelease("Soundscape editor: no sound is added, the marker numbers are used up");
        return;
    }
    record.mSound = new Gc3DSound;
    record.mSound->InitThisSound(_McBaseString(kNewSoundFile), kSoundVariety3D, kNewSoundPriority, true,
                                 true);
    record.mSound->Play(true, false);
    record.mSoundID = record.mMarkerID;
    record.mSoundAreaID = mAreaID;
    GcStaticSoundsPtrArray::AddSound(record.mSound, record.mSoundID, mAreaID);
    record.mSound->SetPosition(point);
    mPickDistance = kNewSoundDistance;
    mSounds.push_back(record);
    // The records may have moved: the pick stays on the record it was on.
    RefindPick();
    PickFrontestSound();
}

void GcSoundscapeEditor::RemovePickedSound()
{
    if (!mPickedSound)
        return;
    // Unregistering stops the sound; the record's reference goes with the record.
    GcStaticSoundsPtrArray::RemoveSound(mPickedSound->mSoundID, mPickedSound->mSoundAreaID);
    // A marker the area director dropped is gone already; its identifier may name another's object.
    if (LiveMarker(*mPickedSound)) {
        GcAreaDirector::Hide(mPickedSound->mMarkerID, kSpeakerAreaID);
        GcAreaDirector::Remove(mPickedSound->mMarkerID, kSpeakerAreaID);
    }
    mSounds.erase(mSounds.begin() + (mPickedSound - mSounds.data()));
    mPickedSound = nullptr;
}
