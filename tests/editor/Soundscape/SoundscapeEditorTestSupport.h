#pragma once
// A stage for the soundscape editor: the HUD of the editor tests, the area director with its
// groups, a sound system on the recording backend over a sound archive of two waves, and a
// game camera in follow mode. Sounds registered here play, so they have their buffers.

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/audio/MfRecordingSoundBackend.h"
#include "render/MfScreen.h"
#include "tests/editor/EditorTestSupport.h"
#include "tools/audio/MfWaveWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

// A point's coordinates, to compare whole points.
inline std::tuple<float, float, float> Xyz(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}

class SoundscapeEditorTest : public EditorHudTest {
protected:
    static constexpr McIdentifier kArea{MrFourCC("are1")};
    static constexpr McIdentifier kLevel{MrFourCC("lev1")};

    SoundscapeEditorTest()
    {
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(640.0f, 480.0f);
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        Gc3DSound::StartSoundSystem(nullptr, std::make_unique<McRecordingSoundBackend>());
        McBlockArchiveWriter archive;
        archive.Add("loop.wav", MrWriteWave({}, std::vector<MtUInt8>(4410, 0)));
        archive.Add("other.wav", MrWriteWave({}, std::vector<MtUInt8>(4410, 0)));
        Write("Data/Sounds/Sounds.blk", archive.Bytes());
        EXPECT_TRUE(GcBlockWaveReader::sSoundBlockFile.LoadHeader("Root/Data/Sounds/Sounds.blk"));
        mCamera = new GcZorvCamera({0, 2, -6}, {0, 0, 0}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
        mCamera->mCameraAIMode = GcZorvCamera::kFollowMode;
        GcGame::sCamera = mCamera;
        // Pictures for the raise buttons' rest state and the change buttons' pressed state
        // only, so that the three arts tell apart.
        Write("Data/Art/Editor/Soundscape/VolUp_Button.tga", MakeTga(4, 4, 32));
        Write("Data/Art/Editor/Soundscape/Change_Selected.tga", MakeTga(4, 4, 32));
        mEditor = new GcSoundscapeEditor;
    }
    ~SoundscapeEditorTest() override
    {
        if (mEditor->mActivated)
            mEditor->Deactivate(false);
        mManager.RemoveProcess(mEditor, McProcessManager::kPriority2);
        mEditor = nullptr;
        GcGame::sCamera = nullptr;
        mCamera = nullptr;
        GcStaticSoundsPtrArray::Init(true);
        GcStaticSoundsPtrArray::ResetNodes();
        Gc3DSound::KillSoundSystem();
        GcBlockWaveReader::sSoundBlockFile.Cleanup();
        GcAreaDirector::ResetNodes();
        GrInitAreaDirector(true);
        GcGame::sMainAreaNode = nullptr;
        GcMouseDriver::sMouseButtons = 0;
        MrInitScreenManager(true);
    }

    // Registers and starts a sound of the archive at position.
    static Gc3DSound* AddSound(const char (&id)[5], McPoint3d position, McIdentifier area = kArea,
                               const char* file = "Root/data/sounds/loop")
    {
        const McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
        sound->InitThisSound(McFixedStringTemplate<255>(file), kSoundVariety3D, 0xFFFF, true, true);
        sound->SetPosition(position);
        GcStaticSoundsPtrArray::AddSound(sound, McIdentifier(MrFourCC(id)), area);
        GcStaticSoundsPtrArray::ShowSound(McIdentifier(MrFourCC(id)), area);
        return sound;
    }

    // Activates over one sound, picks it and opens the panel on it. The passes carry it on the
    // camera's line of sight.
    Gc3DSound& AdjustOneSound()
    {
        AddSound("snd0", {1, 2, 3});
        mEditor->Activate(kLevel, kArea);
        EXPECT_EQ(mEditor->mSounds.size(), 1u);
        mEditor->PickClosestSound();
        EXPECT_EQ(mEditor->mPickedSound, &mEditor->mSounds[0]);
        mEditor->StartAdjustPickedSound();
        return *mEditor->mSounds[0].mSound;
    }

    // One frame pass with the pointer at (x, y) and the first mouse button as given.
    void Pass(MtUInt16 x, MtUInt16 y, bool down)
    {
        GcMouseDriver::sMouseVPosX = x;
        GcMouseDriver::sMouseVPosY = y;
        GcMouseDriver::sMouseButtons = down ? 1 : 0;
        EXPECT_TRUE(mEditor->Process(0.0, 0.0));
    }
    // Press and release over the middle of the button.
    void Click(MtUInt16 control)
    {
        const GcEditorButton& button = mEditor->mButtons[control];
        Pass(button.mLeft + 10, button.mTop + 10, true);
        Pass(button.mLeft + 10, button.mTop + 10, false);
    }
    std::string Readout(GcSoundscapeEditor::MeRow row) const
    {
        return mEditor->mTexts[2 * row + 1].mText->mString.c_str();
    }

    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<GcSoundscapeEditor> mEditor;
};
