// A binary table from arbitrary bytes: the relocation trailer's check, then a walk of the image
// through its views, steered by the first word.
#include "MfFuzzFile.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfSLKManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("table.slb", data, size);
    MrGuard([&] {
        McAutoRefPtr<McSLKFile> table = McSLKManager::GetSLKFile("Root/table.slb");
        McSLKRecord record = table->Root();
        for (int step = 0; step < 8; ++step) {
            const MtULong at = record.U32(0) & 0x3C;
            McSLKVector<MtULong> vector(record.Record(at));
            MtULong sum = 0;
            for (MtULong i = 0; i < vector.Count() && i < 16; ++i)
                sum += vector[i];
            (void)sum;
            (void)record.Text(4);
            record = record.Follow(at);
        }
    });
    MrInitFileManager(true);
    return 0;
}
