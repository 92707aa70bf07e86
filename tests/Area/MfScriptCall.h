#pragma once
// Calls a native script method the way a script does: an assembled function "F" pushes the
// arguments and calls Class.method. For a method of an object, "F" receives the object as a
// script holds it and pushes it first.

#include "base/MfError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The status of the run and the value the method returned. The object's value is handed to the
// script, which releases it when "F" returns.
inline std::pair<McCatchMessage, McOSIVariant> RunScriptCall(const char* className, const char* method,
                                                             std::optional<McOSIVariant> object,
                                                             const std::vector<std::string>& arguments)
{
    std::string text = object ? ".function F 1\n GetVariableValue 0\n" : ".function F 0\n";
    for (const std::string& argument : arguments)
        text += " " + argument + "\n";
    const std::size_t count = arguments.size() + (object ? 1 : 0);
    text += " CallGameFunction \"" + std::string(className) + "\" \"" + method + "\" " +
            std::to_string(count) + "\n Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    McOSIVariant result;
    const McCatchMessage status =
        MrGuard([&] { result = object ? vm->CallWithReturn("F", *object) : vm->CallWithReturn("F"); });
    return {status, result};
}

inline std::pair<McCatchMessage, McOSIVariant> RunScript(const char* className, const char* method,
                                                         const std::vector<std::string>& arguments)
{
    return RunScriptCall(className, method, std::nullopt, arguments);
}

inline std::pair<McCatchMessage, McOSIVariant> RunMethod(const char* className, const char* method,
                                                         const McOSIVariant& object,
                                                         const std::vector<std::string>& arguments)
{
    return RunScriptCall(className, method, object, arguments);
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
