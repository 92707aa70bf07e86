// The sound table and an area's sound table from arbitrary bytes: each loaded and turned into
// sounds on the silent backend; damaged rows are skipped, an overlong table only reported.
#include "MfFuzzFile.h"

#include "Audio/Gf3DSound.h"
#include "Audio/Gf3DSoundLoader.h"
#include "Audio/GfSoundTableLoader.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/window/MfVideoBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        MrSetVideoBackend(MeVideoBackend::kNull);
        GcSoundTableLoader::sAbort = [] {};
        Gc3DSound::StartSoundSystem(nullptr, std::make_unique<McSilentSoundBackend>());
        return true;
    }();
    (void)started;
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("table.slb", data, size);
    MrGuard([] { GcSoundTableLoader::GetSLKFile("Root/table.slb")->Load(); });
    std::vector<_GcAreaInfo> records;
    MrGuard([&] { Gc3DSoundLoader::GetSLKFile("Root/table.slb")->CreateSounds(McIdentifier(1), records); });
    GcStaticSoundsPtrArray::Init(true);
    GcStaticSoundsPtrArray::ResetNodes();
    MrInitFileManager(true);
    return 0;
}
