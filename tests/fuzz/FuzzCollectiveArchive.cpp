// A collective archive's header and directory and the loads of its members, from arbitrary bytes.
#include "MfFuzzFile.h"

#include "foundation/MfCollectiveFile.h"
#include "foundation/MfCompressionCallback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrCompressionInit(false);
    MtFileInitData init;
    init.mNativePath = MrWriteFuzzFile("archive.col", data, size).c_str();
    MrGuard([&] {
        McCollectiveFile archive(init, false);
        for (const char* name : {"one", "two", "a", "b", "c", "stored", "coded"}) {
            MrGuard([&] {
                void* member = nullptr;
                MtULong length = 0;
                archive.SubFileLoad(name, member, length);
                MrFree(member);
            });
        }
    });
    MrCompressionInit(true);
    return 0;
}
