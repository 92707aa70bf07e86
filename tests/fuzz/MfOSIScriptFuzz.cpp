// Loads arbitrary bytes as a script image and, when they load, calls "Setup" under a step
// limit. Every outcome must be a clean return or the engine's error.
#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Stops after a number of steps, and refuses to store an object or array inside another:
// scripts can build reference cycles, which live on by design and would read as leaks.
class McBoundedMachine : public McOSIVirtualMachine {
public:
    using McOSIVirtualMachine::McOSIVirtualMachine;

protected:
    void Run() override
    {
        for (int steps = 0; (this->*handlers[*thePC])();)
            if (++steps == 100000)
                Error("step limit");
    }

    void RefuseShared(int depth)
    {
        MtUInt16 type = theStack.Peek(depth).type;
        if (type == kOSIObject || type == kOSIArray)
            Error("no shared values inside others while fuzzing");
    }
    bool BCLSetMemberValue() override { return RefuseShared(2), McOSIVirtualMachine::BCLSetMemberValue(); }
    bool BCLSetThisMemberValue() override
    {
        return RefuseShared(1), McOSIVirtualMachine::BCLSetThisMemberValue();
    }
    bool BCLSetMemberValueFromString() override
    {
        return RefuseShared(3), McOSIVirtualMachine::BCLSetMemberValueFromString();
    }
    bool BCLSetArrayValue() override { return RefuseShared(1), McOSIVirtualMachine::BCLSetArrayValue(); }
    bool BCLAppendToArray() override { return RefuseShared(1), McOSIVirtualMachine::BCLAppendToArray(); }
    bool BCLInsertIntoArray() override { return RefuseShared(1), McOSIVirtualMachine::BCLInsertIntoArray(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<MtUInt8> image(data, data + size);
    MrGuard([&] {
        McAutoRefPtr<McOSIVirtualMachine> vm(new McBoundedMachine(new McOSIScript(std::move(image))));
        McOSIVariant result = vm->CallWithReturn("Setup", McOSIVariant::Integer(1));
        result.Dispose();
    });
    return 0;
}
