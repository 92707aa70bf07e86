// Opening and closing the panel on the picked sound, and its read-outs.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Fonts/MfTextObject.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// The name of a voice priority on the editor's ladder; off the ladder, none.
const char* PriorityName(MtULong priority)
{
    // These values repeat the ladder in StepPriority; a rung changed there without its case here
    // shows an empty priority.
    switch (priority) {
    case 0:
        return "Lowest";
    case 0xFF:
        return "Low";
    case 0xFFFF:
        return "Normal";
    case 0xFFFFFF:
        return "High";
    case 0xFFFFFFFF:
        return "Highest";
    default:
        return "";
    }
}

} // namespace

void GcSoundscapeEditor::StartAdjustPickedSound()
{
    if (!mPickedSound)
        return;
    mAdjusting = true;
    // Without a game camera there is nothing to hold; the panel still opens.
    GcZorvCamera* camera = GcGame::sCamera;
    // The mode is saved only when the camera is not yet held. Without this test a second call
    // would save kHoldMode itself, and EndAdjustPickedSound would then leave the camera held.
    if (!camera || camera->GetCameraAIMode() != GcZorvCamera::kHoldMode) {
        if (camera)
            mSavedCameraMode = camera->GetCameraAIMode();
        ShowTexts(true);
    }
    if (camera)
        camera->SetCameraAIMode(GcZorvCamera::kHoldMode);
    SetActive(true);
    // Typing starts from the current sound's name, so calling this again drops whatever was typed.
    mFileName = mPickedSound->mSound->GetRootFilename();
}

// The panel has to be closed while its sound is still picked: after UnPick or RemovePickedSound
// this returns at once, and the camera mode, the texts and mAdjusting stay as they were.
void GcSoundscapeEditor::EndAdjustPickedSound()
{
    if (!mPickedSound)
        return;
    if (GcGame::sCamera)
        GcGame::sCamera->SetCameraAIMode(mSavedCameraMode);
    SetActive(false);
    ShowTexts(false);
    mAdjusting = false;
}

void GcSoundscapeEditor::ShowTexts(bool show)
{
    for (const _GtEditorText& text : mTexts) {
        if (show)
            GcHudDirector::Show(text.mTextID);
        else
            GcHudDirector::Hide(text.mTextID);
    }
}

void GcSoundscapeEditor::RefreshReadouts()
{
    // Without a pick the read-outs keep what they last showed.
    if (!mPickedSound)
        return;
    const Gc3DSound& sound = *mPickedSound->mSound;
    // Each row takes two entries of mTexts and the read-out is the second: row 0 writes entry 1,
    // row 3 entry 7. Returning a reference lets a row be either assigned or formatted.
    const auto set = [this](MeRow row) -> McFixedString& { return mTexts[2 * row + 1].mText->mString; };
    const McVector front = sound.GetConeOrientation();
    set(kFilenameRow) = mFileName;
    set(kPriorityRow) = PriorityName(sound.GetVoicePriority());
    set(kVolumeRow).Format("%.2f", double(sound.GetVolume()));
    set(kFrequencyRow).Format("%d", int(sound.GetFrequency()));
    set(kAngleOffZRow).Format("%.2f", double(float(std::atan2(front.mX, front.mZ)) * kDegreesPerRadian));
    set(kPitchRow).Format("%.2f", double(float(std::atan2(front.mY, front.mZ)) * kDegreesPerRadian));
    set(kTypeRow) = sound.GetVariety() == kSoundVariety3D ? "3-Dimensional" : "Ambient";
    set(kMinDistRow).Format("%.2f", double(sound.GetMinDistance()));
    set(kMaxDistRow).Format("%.2f", double(sound.GetMaxDistance()));
    set(kInsideAngleRow).Format("%d", int(sound.GetConeAngle(false)));
    set(kOutsideAngleRow).Format("%d", int(sound.GetConeAngle(true)));
    set(kOutsideVolRow).Format("%.2f", double(sound.GetConeOutsideVolume()));
}
