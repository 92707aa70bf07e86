#pragma once
// Calls a native script method the way a script does: an assembled function "F" pushes the
// arguments (the object first, for a method of an object) and calls Class.method.

#include "base/MfError.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The status of the run and the value the method returned.
inline std::pair<McCatchMessage, McOSIVariant> RunScript(const char* className, const char* method,
                                                         const std::vector<std::string>& arguments)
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

// The same for a method of an object, which the script holds in its variable 0; each call hands
// the script a reference of its own.
template <class C>
std::pair<McCatchMessage, McOSIVariant> RunScriptOn(C* object, const char* className, const char* method,
                                                    const std::vector<std::string>& arguments)
{
    std::string text = ".function F 1\n GetVariableValue 0\n";
    for (const std::string& argument : arguments)
        text += " " + argument + "\n";
    text += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
            std::to_string(arguments.size() + 1) + "\n Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    McOSIVariant result;
    const McCatchMessage status = MrGuard([&] { result = vm->CallWithReturn("F", CreateVariant(object)); });
    return {status, result};
}
