// A character kind's animation-event table from arbitrary bytes: loaded, then every record read.
#include "MfFuzzFile.h"

#include "Object/Events/GfAnimationEventFile.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("animevents.slb", data, size);
    // Volatile, so the compiler cannot drop the reads of the record fields.
    volatile double sum = 0.0;
    // Arbitrary bytes may make the load raise; the guard ends the attempt there.
    MrGuard([&] {
        const McAutoRefPtr<GcAnimationEventFile> table =
            GcAnimationEventFile::GetSLKFile("Root/animevents.slb");
        GcAnimationEvent event;
        for (MtULong i = 0; i < table->GetSize(); ++i) {
            table->GetEvent(i, event);
            sum = sum + event.mEventTime + double(event.mVar5);
        }
    });
    // Stands outside the guard, so it also runs after a raise and before the next input.
    MrInitFileManager(true);
    return 0;
}
