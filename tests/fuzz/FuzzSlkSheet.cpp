// The table converter from arbitrary bytes: the sheet's cells read, then the table built from
// its definitions and data. A damaged sheet must end in the converter's error, nothing else.
#include "tools/slkrip/MfSlkError.h"
#include "tools/slkrip/MfSlkTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)MrConvertSlkSheet(McSlkSheet({reinterpret_cast<const char*>(data), size}));
    } catch (const McSlkError&) {
    }
    return 0;
}
