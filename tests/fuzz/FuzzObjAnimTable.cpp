// An object's animation table from arbitrary bytes: the load's count check, then every record
// read and one past the end.
#include "MfFuzzFile.h"

#include "Object/Moveables/GfObjAnimLoader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("anims.slb", data, size);
    volatile MtULong sum = 0;
    MrGuard([&] {
        McAutoRefPtr<GcObjAnimLoader> table = GcObjAnimLoader::GetSLKFile("Root/anims.slb");
        for (MtULong i = 0; i <= table->GetSize(); ++i)
            sum = sum + table->GetAnimID(i).mIdentifier;
    });
    MrInitFileManager(true);
    return 0;
}
