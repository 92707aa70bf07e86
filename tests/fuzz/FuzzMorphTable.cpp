// A morph table from arbitrary bytes: the load's checks, every record read, and the target
// checks of the loading (no target model exists, so every table that gets that far is refused).
#include "MfFuzzFile.h"

#include "Character/Looks/GfMorphLoader.h"
#include "Character/Looks/GfMorphModel.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("table.slb", data, size);
    volatile MtULong sum = 0;
    MrGuard([&] {
        const McAutoRefPtr<GcMorphLoader> table = GcMorphLoader::GetSLKFile("Root/table.slb");
        for (MtULong i = 0; i < table->Count(); ++i)
            sum = sum + table->TargetID(i).mIdentifier + MtULong(table->TargetIndex(i));
        McAutoRefPtr<GcMorphModel> model = new GcMorphModel(McIdentifier(0));
        table->LoadTargets(_McBaseString("Root"), _McBaseString("fuzz"), *model);
    });
    MrInitFileManager(true);
    return 0;
}
