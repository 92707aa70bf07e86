#pragma once
// The script classes the program registers, each with every function a script may call on it:
// one list for the test that finds them all registered and for the tests of single classes.

#include <vector>

struct McScriptClass {
    const char* mName;
    std::vector<const char*> mFunctions;
};

// The whole table.
const std::vector<McScriptClass>& ScriptClasses();
// The functions of one class; empty for a class the table does not hold.
const std::vector<const char*>& ScriptClassFunctions(const char* className);
