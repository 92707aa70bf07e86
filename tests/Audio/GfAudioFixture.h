#pragma once
// A sound system on the recording backend over a temporary "Root" holding the sound archive,
// with the process manager published and timeGetTime on a clock the test moves.

#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "foundation/MfProcessManager.h"
#include "platform/audio/MfRecordingSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/audio/MfWaveWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <string>
#include <utility>
#include <vector>

class AudioTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MrSetTimeSource([this] { return mNow; });
        gProcessManager = &mManager;
        auto backend = std::make_unique<McRecordingSoundBackend>();
        mDevice = backend.get();
        Gc3DSound::StartSoundSystem(nullptr, std::move(backend));
        Gc3DSound::sListenerNeedsProcessing = false;
        mDevice->Take();
    }

    void TearDown() override
    {
        GcStaticSoundsPtrArray::Init(true);
        GcStaticSoundsPtrArray::ResetNodes();
        Gc3DSound::KillSoundSystem();
        Gc3DSound::sGlobalVolume = 100.0f;
        Gc3DSound::sDistanceFactor = 1.0f;
        Gc3DSound::sDopplerFactor = 1.0f;
        Gc3DSound::sRolloffFactor = 1.0f;
        Gc3DSound::sListenerNeedsProcessing = false;
        GcBlockWaveReader::sSoundBlockFile.Cleanup();
        // The manager, destroyed after this, drops the last references of sounds it runs.
        gProcessManager = nullptr;
        MrSetTimeSource({});
        MfFileFixture::TearDown();
    }

    // Writes the sound archive with these members and loads its directory.
    void WriteSounds(const std::vector<std::pair<std::string, std::vector<MtUInt8>>>& members)
    {
        McBlockArchiveWriter archive;
        for (const auto& [name, bytes] : members)
            archive.Add(name, bytes);
        Write("Data/Sounds/Sounds.blk", archive.Bytes());
        ASSERT_TRUE(GcBlockWaveReader::sSoundBlockFile.LoadHeader("Root/Data/Sounds/Sounds.blk"));
    }

    // A mono 16-bit WAV of bytes bytes of silence at 22,050 Hz (44,100 bytes a second).
    static std::vector<MtUInt8> Wave(MtULong bytes, MtWaveFormat format = {})
    {
        return MrWriteWave(format, std::vector<MtUInt8>(bytes, format.mBits == 8 ? 128 : 0));
    }

    // A sound of the sounds folder, its buffers made at its first play.
    static McAutoRefPtr<Gc3DSound> Sound(const std::string& name, MtUInt8 variety = kSoundVariety3D,
                                         bool cacheable = true)
    {
        McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
        sound->InitThisSound(McFixedStringTemplate<255>(("Root/data/sounds/" + name).c_str()), variety, 7,
                             true, cacheable);
        return sound;
    }

    McProcessManager mManager;
    McRecordingSoundBackend* mDevice = nullptr;
    DWORD mNow = 1000;
};
