#pragma once
// A sound placement editor over a silent sound system: the game camera, the area group the
// markers hang in, sounds registered under areas, and a folder of the test's own for the
// release log.

#include "Area/GfGame.h"
#include "Area/GfVisualObject.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "editor/Soundscape/GfSoundscapeEditor.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "tests/editor/EditorTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class SoundscapeStage : public EditorHudTest {
protected:
    static constexpr McIdentifier kLevel{MrFourCC("edst")};
    static constexpr McIdentifier kArea{MrFourCC("are1")};
    static constexpr McIdentifier kOtherArea{MrFourCC("are2")};

    SoundscapeStage()
    {
        mWorkingFolder = std::filesystem::current_path();
        mLogFolder = std::filesystem::temp_directory_path() /
                     ("quarvine-soundscape-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mLogFolder);
        std::filesystem::current_path(mLogFolder);
        GcGame::sMainAreaNode = new GcRenderNodeGroup;
        GcAreaDirector::Init();
        Gc3DSound::StartSoundSystem(nullptr, std::make_unique<McSilentSoundBackend>());
        mCamera = new GcZorvCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 45.0f, 1.0f, 0.1f, 1000.0f);
        GcGame::sCamera = mCamera;
        mEditor = new GcSoundscapeEditor;
    }
    ~SoundscapeStage() override
    {
        if (mEditor->mActivated)
            mEditor->Deactivate(false);
        // The frame that takes the editor off the process manager's lists.
        mManager.Process();
        mEditor = nullptr;
        GcGame::sCamera = nullptr;
        GcStaticSoundsPtrArray::ResetNodes();
        Gc3DSound::KillSoundSystem();
        GrInitAreaDirector(true);
        GcGame::sMainAreaNode = nullptr;
        std::error_code ignored;
        std::filesystem::current_path(mWorkingFolder, ignored);
        std::filesystem::remove_all(mLogFolder, ignored);
    }

    // The camera's eye and look-at vector, as its modes leave them: the vector of any length.
    void Look(const McPoint3d& eye, const McVector& lookAt)
    {
        mCamera->mCameraPosition = eye;
        mCamera->mLookAtVector = lookAt;
    }

    // A sound of the file at the point, registered under the four characters and the area.
    static McAutoRefPtr<Gc3DSound> Register(const char* id, const McPoint3d& at, McIdentifier area = kArea,
                                            const char* file = "Root/data/sounds/hum",
                                            MtUInt8 variety = kSoundVariety3D)
    {
        McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
        sound->InitThisSound(_McBaseString(file), variety, 0xFF, true, true);
        sound->SetPosition(at);
        GcStaticSoundsPtrArray::AddSound(sound, McMLOSIFoundation::StringToIdentifier(_McBaseString(id)),
                                         area);
        return sound;
    }

    // Registers a sound at each point (ids "s000", "s001", ...) and activates the editor on them.
    void ActivateOver(const std::vector<McPoint3d>& points)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            Register(("s00" + std::to_string(i)).c_str(), points[i]);
        mEditor->Activate(kLevel, kArea);
        ASSERT_EQ(mEditor->mSounds.size(), points.size());
    }

    // The index of the picked record, or -1.
    int Picked() const
    {
        return mEditor->mPickedSound ? int(mEditor->mPickedSound - mEditor->mSounds.data()) : -1;
    }

    static McPoint3d Where(const GcVisualObject* marker) { return marker->mPosition; }

    McAutoRefPtr<GcZorvCamera> mCamera;
    McAutoRefPtr<GcSoundscapeEditor> mEditor;
    std::filesystem::path mWorkingFolder;
    std::filesystem::path mLogFolder;
};
