// Parses any bytes as the body of a text X file.
#include "tests/fuzz/XFileFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrXFuzzOneFile("xof 0303txt 0032", data, size);
    return 0;
}
