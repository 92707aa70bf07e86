#pragma once
// Calls a native script method the way a script does: an assembled function "F" pushes the
// arguments and calls Class.method.

#include "base/MfError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

// The status of the run and the value the method returned.
inline std::pair<McCatchMessage, McOSIVariant> RunScript(const char* className, const char* method,
                                                         std::initializer_list<std::string> arguments)
{
    std::string text = ".function F 0\n";
    for (const std::string& argument : arguments)
        text += " " + argument + "\n";
    text += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
            std::to_string(arguments.size()) + "\n Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    McOSIVariant result;
    const McCatchMessage status = MrGuard([&] { result = vm->CallWithReturn("F"); });
    return {status, result};
}
