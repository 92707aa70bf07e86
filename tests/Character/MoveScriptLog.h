/*
 * Installs a small assembled script as the game's script machine; its two-argument OnEvent passes
 * both variables on to a registered native function, which appends them to a static list as
 * integers. The constructor must run before the events a test wants to see. That list and
 * GcGame::sVM are shared by the whole program, so two live objects would overwrite each other's
 * state.
 */
#pragma once
// A game script whose "OnEvent" records its first two arguments as integers, installed as the
// game's script machine for the life of the object.

#include "Area/GfGame.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

class MoveScriptLog {
public:
    MoveScriptLog()
    {
        // A function-local static runs its initialiser once per process, so later objects do not
        // register the function again.
        static const bool registered = [] {
            MtUInt16 types[kOSIMaxArguments];
            for (auto& type : types)
                type = kOSIByReference;
            GetGlobalOSISystem().RegisterFunction("MoveLog", "OnEvent", Record, 2, 2, types);
            return true;
        }();
        (void)registered;
        // The list outlives the object, so entries of an earlier test are dropped here.
        Events().clear();
        const MtOSIAssembly assembly =
            MrOSIAssemble(".function OnEvent 2\n GetVariableValue 0\n GetVariableValue 1\n"
                          " CallGameFunction \"MoveLog\" \"OnEvent\" 2\n Return\n");
        EXPECT_EQ(assembly.mError, "");
        GcGame::sVM = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    }
    ~MoveScriptLog() { GcGame::sVM = nullptr; }

    // (event, first value) of every "OnEvent".
    static std::vector<std::pair<MtLong, MtLong>>& Events()
    {
        static std::vector<std::pair<MtLong, MtLong>> events;
        return events;
    }

private:
    static McOSIVariant Record(McOSIVirtualMachine*, MtOSIWord a0, MtOSIWord a1, MtOSIWord, MtOSIWord,
                               MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
    {
        const auto value = [](MtOSIWord word) {
            // Arguments were registered as by reference, so each word is the address of a variant,
            // not its value.
            return reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word))->AsInteger();
        };
        Events().emplace_back(value(a0), value(a1));
        return {};
    }
};
