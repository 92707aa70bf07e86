// Parses any bytes as the body of a binary X file; the first byte picks compression (bit 0)
// and 64-bit floats (bit 1).
#include "tests/fuzz/XFileFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kHeaders[] = {"xof 0303bin 0032", "xof 0303bzip0032", "xof 0303bin 0064",
                                           "xof 0303bzip0064"};
    MrXFuzzOneFile(kHeaders[data[0] & 3], data + 1, size - 1);
    return 0;
}
