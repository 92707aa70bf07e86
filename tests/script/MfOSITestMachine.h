#pragma once
// Shared helpers of the script tests: assemble a text into an image, build a machine on
// it, and call functions holding the machine by a counted reference.

#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

inline std::vector<MtUInt8> Assemble(std::string_view text)
{
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    return assembly.mImage;
}

inline McAutoRefPtr<McOSIVirtualMachine> MakeMachine(std::string_view text)
{
    return McAutoRefPtr<McOSIVirtualMachine>(new McOSIVirtualMachine(new McOSIScript(Assemble(text))));
}

// What body raised: "" when nothing, the script error's text for kOSIError (without its
// fixed first line), or the error's four-character code.
template <class Body> std::string RaisedBy(Body&& body)
{
    McCatchMessage status = MrGuard(body);
    if (status.mError == _kNoException)
        return "";
    if (status.mError != kOSIError) {
        MtULong code = MtULong(status.mError.mError);
        return std::string{char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    }
    return MrOSILastErrorReason();
}

// The outcome of a function F without parameters whose body is code followed by Return.
struct MtOSIOutcome {
    MtUInt16 mType = kOSINoType;
    MtULong mWord = 0;
    std::string mText;  // a dynamic string's text
    std::string mError; // what was raised, "" when nothing
};

inline MtOSIOutcome Evaluate(std::string_view code, std::string_view declarations = "")
{
    std::string text = std::string(declarations) + "\n.function F 0\n" + std::string(code) + "\n    Return\n";
    auto vm = MakeMachine(text);
    MtOSIOutcome outcome;
    McOSIVariant value;
    outcome.mError = RaisedBy([&] { value = vm->CallWithReturn("F"); });
    outcome.mType = value.type;
    outcome.mWord = value.Word();
    if (value.type == kOSIString)
        outcome.mText = MrOSIStringText(value).c_str();
    value.Dispose();
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack) << "cells left behind";
    return outcome;
}

// A native object that counts how often it is freed.
class McCountedThing : public MxReferenceCountable {
public:
    static inline int sFreed = 0;
    void Free() override
    {
        ++sFreed;
        delete this;
    }
};
