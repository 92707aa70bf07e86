// A spheres.cdx from arbitrary bytes: the reader refuses it or takes exactly the records it holds.
#include "Object/Collision/GfSpheresFile.h"
#include "base/MfError.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // A block of its own, so reads past its end are caught.
    std::unique_ptr<MtUInt8[]> copy(new MtUInt8[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), data, size);
    try {
        const std::vector<GtSphereRecord> spheres = GrReadSpheresFile(copy.get(), MtULong(size));
        if (4 + 20 * spheres.size() > size)
            std::abort();
    } catch (const McCatchMessage& error) {
        if (error.mError != kFileBad)
            std::abort();
    }
    return 0;
}
