// An ini file's bytes in any encoding: its text, written back, reads as the same text, and a
// UTF-16 file is written back unit for unit.
#include "platform/ini/MfProfileText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const MtUInt8> bytes(data, size);
    const MtProfileText text = MrDecodeProfileText(bytes);
    const std::vector<MtUInt8> written = MrEncodeProfileText(text);
    const MtProfileText again = MrDecodeProfileText(written);
    if (again.encoding != text.encoding || again.text != text.text)
        __builtin_trap();
    const bool utf16 = text.encoding == MeProfileEncoding::kUtf16LittleEndian ||
                       text.encoding == MeProfileEncoding::kUtf16BigEndian;
    if (utf16 &&
        !std::equal(written.begin(), written.end(), bytes.begin(), bytes.begin() + (size & ~std::size_t(1))))
        __builtin_trap();
    return 0;
}
