// A localized string table from arbitrary bytes: preparation, then lookups, escape cleaning,
// placeholder filling and wrapping.
#include "MfFuzzFile.h"

#include "foundation/GfStringTableLoader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("strings.slb", data, size);
    MrGuard([&] {
        McAutoRefPtr<GcStringTableLoader> table = GcStringTableLoader::GetSLKFile("Root/strings.slb");
        table->InitStrings();
        McFixedStringTemplate<255> out;
        for (MtULong key = 0; key < 4; ++key) {
            // Each lookup has a guard of its own, so an error from one still lets the other lookup
            // and the later keys run, while an error from GetSLKFile or InitStrings reaches the
            // outer guard and ends the attempt.
            MrGuard([&] { table->GetStringMax(key, key, 0, key * 7, out); });
            MrGuard([&] { table->GetStringUInt(key, 1, 1, 42, out); });
        }
    });
    MrInitFileManager(true);
    return 0;
}
