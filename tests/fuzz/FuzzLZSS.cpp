// LZSS decoding of arbitrary input into a destination whose size the input's first bytes set.
#include "foundation/MfDecompress.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const MtULong capacity = MtULong(data[0]) << 8 | data[1];
    std::vector<MtUInt8> out(capacity);
    const MtUInt16 slot = MrInitDecompress();
    const MtULong n = MrDecodeLZSS(data + 2, out.data(), MtULong(size - 2), capacity, slot);
    MrEndDecompress(slot);
    if (n > capacity)
        __builtin_trap();
    return 0;
}
