#pragma once
// Calls a native script method the way a script does: an assembled function "F" pushes the
// arguments and calls Class.method. Objects reach "F" as the values a script holds in its
// variables; an argument "GetVariableValue i" pushes the i-th.

#include "base/MfError.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The status of the run and the value the method returned. The variables (at most ten) are
// handed to the script, which releases them when "F" returns.
inline std::pair<McCatchMessage, McOSIVariant> RunScriptCall(const char* className, const char* method,
                                                             const std::vector<McOSIVariant>& variables,
                                                             const std::vector<std::string>& arguments)
{
    std::string text = ".function F " + std::to_string(variables.size()) + "\n";
    for (const std::string& argument : arguments)
        text += " " + argument + "\n";
    text += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
            std::to_string(arguments.size()) + "\n Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    EXPECT_LE(variables.size(), 10u);
    McOSIVariant v[10];
    std::copy(variables.begin(), variables.end(), v);
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    McOSIVariant result;
    const McCatchMessage status = MrGuard([&] {
        result = vm->CallWithReturn("F", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    });
    return {status, result};
}

inline std::pair<McCatchMessage, McOSIVariant> RunScript(const char* className, const char* method,
                                                         const std::vector<std::string>& arguments)
{
    return RunScriptCall(className, method, {}, arguments);
}

// A method of the object: the object first, then the arguments.
inline std::pair<McCatchMessage, McOSIVariant> RunMethod(const char* className, const char* method,
                                                         const McOSIVariant& object,
                                                         std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "GetVariableValue 0");
    return RunScriptCall(className, method, {object}, arguments);
}

// The instructions that push one argument.
inline std::string PushInt(long long value)
{
    return "PushConstanti32 " + std::to_string(value);
}

inline std::string PushFloat(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "PushConstantf32 %.9g", value);
    return text;
}

inline std::string PushString(const std::string& text)
{
    return "PushConstantString \"" + text + "\"";
}

// A method of a native object: each call hands the script a reference of its own, as the script
// machine takes over the reference in what it is passed.
template <class C>
std::pair<McCatchMessage, McOSIVariant> RunScriptOn(C* object, const char* className, const char* method,
                                                    const std::vector<std::string>& arguments)
{
    return RunMethod(className, method, CreateVariant(object), arguments);
}
