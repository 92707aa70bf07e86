#include "script/osi/extensions/MfMLOSIDebug.h"

#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cstdint>

namespace {

bool SwitchedOff()
{
    return false;
}

bool (*gDebugSwitch)() = SwitchedOff;

// The string object an argument word refers to; null when the argument had no string.
McOSIString* StringObject(MtOSIWord word)
{
    return reinterpret_cast<McOSIString*>(std::uintptr_t(word));
}

} // namespace

McOSIVariant McMLOSIDebug::Print(McOSIVirtualMachine* machine, MtOSIWord text, MtOSIWord, MtOSIWord,
                                 MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    McOSIString* string = StringObject(text);
    if (gDebugSwitch())
        __MrDebugMessageRelease("%s", string ? string->c_str() : "");
    if (!string) {
        machine->Message("\n");
        return {};
    }
    string->append("\n");
    machine->Message("%s", string->c_str());
    return {};
}

McOSIVariant McMLOSIDebug::Assert(McOSIVirtualMachine* machine, MtOSIWord condition, MtOSIWord text,
                                  MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                                  MtOSIWord)
{
    if (MtULong(condition) == 0) {
        const McOSIString* string = StringObject(text);
        machine->Message("%s", string ? string->c_str() : "");
    }
    return {};
}

void McMLOSIDebug::SetDebugSwitch(bool (*debugSwitch)())
{
    gDebugSwitch = debugSwitch ? debugSwitch : SwitchedOff;
}

void InitMLOSIDebug(bool stop)
{
    if (stop)
        return;
    constexpr MtUInt16 n = kOSINothing;
    const MtUInt16 print[kOSIMaxArguments] = {kOSIString, n, n, n, n, n, n, n, n, n};
    const MtUInt16 assert[kOSIMaxArguments] = {kOSIInteger, kOSIString, n, n, n, n, n, n, n, n};
    McOSISystem& system = GetGlobalOSISystem();
    system.RegisterFunction("Debug", "Print", McMLOSIDebug::Print, 1, 1, print);
    system.RegisterFunction("Debug", "Assert", McMLOSIDebug::Assert, 2, 2, assert);
}
