// A level's surface material table from arbitrary bytes: loaded, then every record's material
// looked up.
#include "MfFuzzFile.h"

#include "Object/Collision/GfMaterialTable.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("material.slb", data, size);
    MrGuard([] {
        const McAutoRefPtr<GcMaterialTable> table = GcMaterialTable::GetSLKFile("Root/material.slb");
        for (MtULong material = 0; material < 16; ++material)
            table->GetMaterialFlags(material);
    });
    MrInitFileManager(true);
    return 0;
}
