/*
 * Builds a virtual machine whose script functions forward to native code that turns each call into
 * text in one log for the whole process. A test takes a machine from MrScriptLogMachine, lets the
 * tested code call the script, and compares MrScriptLog with lines from MrScriptLogLine. Making
 * another logging machine clears the log, so its lines must be checked first.
 */
#pragma once
// A script machine whose "Input" and "OnEvent" pass their ten arguments, as the script
// received them, to a native function that writes them to a log: one line per call, the
// function's name and then each argument, integers in decimal and nothing as "-".

#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<std::string>& MrScriptLog()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string MrScriptLogLine(const char* function, std::initializer_list<MtLong> integers)
{
    std::string line = function;
    for (MtLong value : integers)
        line += " " + std::to_string(value);
    // Pads to the full argument count, as the script always forwards all ten: "Input" with {1, 2}
    // becomes "Input 1 2" followed by eight " -".
    for (std::size_t i = integers.size(); i < kOSIMaxArguments; ++i)
        line += " -";
    return line;
}

template <const char* kFunction>
McOSIVariant MrLogScriptCall(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord a2, MtOSIWord a3,
                             MtOSIWord a4, MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8,
                             MtOSIWord a9)
{
    std::string line = kFunction;
    for (MtOSIWord word : {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9}) {
        // The arguments are registered as kOSIByReference, so each word is the address of a
        // variant, not a value. Other argument types in the registration would break this cast.
        const auto* cell = reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word));
        if (cell->type == kOSINothing)
            line += " -";
        else if (cell->type == kOSIInteger)
            line += " " + std::to_string(cell->AsInteger());
        else
            line += " ?" + std::to_string(cell->type);
    }
    MrScriptLog().push_back(line);
    return {};
}

// A string literal cannot be a template argument, so the names are arrays with linkage.
inline constexpr char kInputName[] = "Input";
inline constexpr char kOnEventName[] = "OnEvent";

inline McAutoRefPtr<McOSIVirtualMachine> MrAssembledMachine(const std::string& text)
{
    const MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    return McAutoRefPtr<McOSIVirtualMachine>(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
}

// A new machine on the logging script; the log starts empty.
inline McAutoRefPtr<McOSIVirtualMachine> MrScriptLogMachine()
{
    // The static initialiser runs once, so later machines reuse the functions already registered
    // in the global system.
    static const bool registered = [] {
        MtUInt16 types[kOSIMaxArguments];
        for (auto& type : types)
            type = kOSIByReference;
        GetGlobalOSISystem().RegisterFunction("ScriptLog", "Input", MrLogScriptCall<kInputName>, 10, 10,
                                              types);
        GetGlobalOSISystem().RegisterFunction("ScriptLog", "OnEvent", MrLogScriptCall<kOnEventName>, 10, 10,
                                              types);
        return true;
    }();
    (void)registered;
    std::string text;
    for (const char* function : {"Input", "OnEvent"}) {
        text += std::string(".function ") + function + " 10\n";
        for (int i = 0; i < kOSIMaxArguments; ++i)
            text += "    GetVariableValue " + std::to_string(i) + "\n";
        text += std::string("    CallGameFunction \"ScriptLog\" \"") + function + "\" 10\n    Return\n";
    }
    MrScriptLog().clear();
    return MrAssembledMachine(text);
}
