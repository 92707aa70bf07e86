#pragma once
// The soundscape editor's stage with what picking, carrying, adding and saving look at: the
// camera's line of sight set directly, sounds registered under any identifier text with any
// variety, the index of the pick, and a folder of the test's own for the release log.

#include "Area/GfVisualObject.h"
#include "SoundscapeEditorTestSupport.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class SoundscapeStage : public SoundscapeEditorTest {
protected:
    static constexpr McIdentifier kOtherArea{MrFourCC("are2")};

    SoundscapeStage()
    {
        mWorkingFolder = std::filesystem::current_path();
        mLogFolder = std::filesystem::temp_directory_path() /
                     ("quarvine-soundscape-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mLogFolder);
        std::filesystem::current_path(mLogFolder);
        Look({0, 0, 0}, {0, 0, 1});
    }
    ~SoundscapeStage() override
    {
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

    // A sound of the file at the point with voice priority 0xFF, registered under the identifier
    // text and the area; it is not played.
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

    std::filesystem::path mWorkingFolder;
    std::filesystem::path mLogFolder;
};
