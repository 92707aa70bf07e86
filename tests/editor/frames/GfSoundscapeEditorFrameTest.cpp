// The soundscape editor's panel open on a sound: two columns of buttons with their labels and
// read-outs, the change button of the file name latched, drawn on the GL device and compared
// with the reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfVisualObject.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "platform/audio/MfRecordingSoundBackend.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleStatus.h"

#include <memory>

namespace {

class SoundscapeEditorFrameTest : public HudFrameFixture {
protected:
    SoundscapeEditorFrameTest() : HudFrameFixture(640, 480) {}

    // A 16 by 16 picture of one colour with a clear band at the top for the lower buttons.
    void Picture(const std::string& name, MtULong colour, bool notch) const
    {
        std::vector<MtULong> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(notch && y < 5 ? 0u : colour);
        WriteFile("Data/Art/Editor/Soundscape/" + name + ".tga", MrBuildTGA(16, 16, pixels));
    }
};

TEST_F(SoundscapeEditorFrameTest, ThePanelOpenOnASoundWhoseNameIsTyped)
{
    WriteFile("Data/Art/Fonts/QuarvineFont.col", MrSampleFontArchive());
    for (const char* art : {"Change", "VolUp", "VolDown"}) {
        const bool notch = std::string(art) == "VolDown";
        Picture(std::string(art) + "_Button", 0xFF808080u, notch);
        Picture(std::string(art) + "_Selected", 0xFFE0C040u, notch);
        Picture(std::string(art) + "_Active", 0xFF40C060u, notch);
    }
    Gc3DSound::StartSoundSystem(nullptr, std::make_unique<McRecordingSoundBackend>());
    {
        const McAutoRefPtr<GcSoundscapeEditor> editor = new GcSoundscapeEditor;
        // A marker outside any scene: the pass carries it but nothing draws it.
        const McAutoRefPtr<GcVisualObject> marker =
            new GcVisualObject("Root/data/art/editor/soundscape", "spkr", kNoIdentifier, kNoIdentifier);
        _GtEditorSound record;
        record.mMarker = marker;
        record.mSound = new Gc3DSound;
        record.mSound->InitThisSound(McFixedStringTemplate<255>("Root/data/sounds/loop"), kSoundVariety3D,
                                     0xFFFF, true, true);
        record.mSound->SetFrequency(22050);
        record.mSound->SetConeOrientation(McVector(0.6f, 0, 0.8f));
        record.mPicked = true;
        editor->mSounds.push_back(record);
        editor->mPickedSound = &editor->mSounds[0];
        // A moving camera: the panel's texts appear as the camera is held.
        ASSERT_NE(GcGame::sCamera, nullptr);
        GcGame::sCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
        editor->StartAdjustPickedSound();
        // A click on the change button latches it and opens typing.
        GcMouseDriver::sMouseVPosX = 15;
        GcMouseDriver::sMouseVPosY = 105;
        for (MtUInt16 buttons : {1, 0}) {
            GcMouseDriver::sMouseButtons = buttons;
            editor->Process(0.0, 0.0);
        }
        editor->mFileName = "Root/data/sounds/rain-";
        editor->Process(0.0, 0.0);
        ExpectFrame("soundscape_editor");
        editor->EndAdjustPickedSound();
        editor->mSounds.clear();
        editor->mPickedSound = nullptr;
    }
    Gc3DSound::KillSoundSystem();
}

} // namespace
