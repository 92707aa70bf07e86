// Script object file records from arbitrary bytes, read into values of a small image's classes
// and then let go; the first byte picks the byte order.
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfOSIValueRecords.h"
#include "tools/osi/MfOSIAssembler.h"

#include <cstdint>

namespace {

McOSIVirtualMachine& Machine()
{
    static McAutoRefPtr<McOSIVirtualMachine> machine(new McOSIVirtualMachine(new McOSIScript(MrOSIAssemble(R"(
.class Thing
    .property speed
    .property name
    .property parts
.end
.class Empty
.end
.function F 0
    Return
)")
                                                                                                 .mImage)));
    return *machine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    MrGuard([&] { MrOSIReadValueRecord(Machine(), {data + 1, size - 1}, data[0] & 1).Dispose(); });
    return 0;
}
