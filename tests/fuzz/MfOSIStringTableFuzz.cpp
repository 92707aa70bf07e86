// Arbitrary bytes made into a script string table: either refused with the script error, or
// every entry it counts reads back from inside the block.
#include "base/MfError.h"
#include "foundation/MfMemory.h"
#include "script/osi/MfOSIStringTable.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    void* block = MrMalloc(size ? size : 1);
    std::memcpy(block, data, size);
    McOSIVariant table;
    if (MrGuard([&] { table = MrOSIMakeStringTable(block, MtULong(size)); }).mError != _kNoException)
        return 0;
    const auto* bytes = table.AsPointer<MtUInt8>();
    MtULong count = MrOSIStringTableCount(bytes);
    for (MtULong i = 0; i < count; ++i) {
        MtULong length;
        const char* text = MrOSIStringTableEntry(bytes, i, length);
        if (text + length > reinterpret_cast<const char*>(bytes) + size)
            __builtin_trap();
    }
    table.Dispose();
    return 0;
}
