// Every function of every script class of the cameras, directors, sprites and HUD, the hero
// and projectiles, the bosses, sounds, cinema, conversations and the editors is registered in
// the program's script system: a script calling one of them never stops with "Call to
// unregistered Game Function".
#include "script/osi/MfOSISystem.h"
#include "tests/support/MfScriptClassTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptClasses, EveryFunctionOfEveryClassIsRegistered)
{
    for (const McScriptClass& scriptClass : ScriptClasses())
        for (const char* function : scriptClass.mFunctions)
            EXPECT_NE(GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(function),
                                                        McOSISystem::GetToken(scriptClass.mName)),
                      nullptr)
                << scriptClass.mName << "." << function;
}

} // namespace
