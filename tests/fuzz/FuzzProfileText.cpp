// An ini file's bytes in any encoding: what reads as text, split into its lines and joined again,
// is written back byte for byte, but for the runs of zero bytes left out of it.
#include "platform/ini/MfProfileLines.h"
#include "platform/ini/MfProfileText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const MtUInt8> bytes(data, size);
    std::optional<MtProfileText> text = MrDecodeProfileText(bytes);
    if (!text)
        return 0;
    text->text = McProfileLines(text->text).Text();
    const std::vector<MtUInt8> written = MrEncodeProfileText(*text);
    if (text->zeroBytes == 0 ? !std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())
                             : written.size() + text->zeroBytes != size)
        __builtin_trap();
    return 0;
}
