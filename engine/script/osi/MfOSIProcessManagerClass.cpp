/*
 * Lets scripts read and set the engine clock and pause creatures. Registration ties each script
 * name to a small function here, which unpacks its argument word and hands the value to
 * McProcessManager. The settings live in that class's static members and not in the calling
 * machine, so they are shared by all scripts.
 */
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSINativeClasses.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <string>

namespace {

// Every function here takes the machine and ten argument words, used or not, because
// RegisterFunction is given them all in the same way.
McOSIVariant GetRealDeltaTime(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(McProcessManager::GetRealDeltaTime());
}

McOSIVariant UseRealDeltaTime(McOSIVirtualMachine*, MtOSIWord useReal, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    McProcessManager::UseRealDeltaTime(MrOSIArgument<bool>(useReal));
    return {};
}

// A modder's step that the clock cannot run by is named in the release log, with the script that
// asked for it, once a run however often it is asked for (a script may set it every frame); the
// game goes on.
McOSIVariant SetFakeDeltaTime(McOSIVirtualMachine* machine, MtOSIWord step, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    // The float argument is widened to double, so a script's 0.1 arrives as the nearest float and
    // not as the nearest double.
    const double asked = MrOSIArgument<float>(step);
    const McProcessManager::MeStepAnswer answer = McProcessManager::SetFakeDeltaTime(asked);
    if (answer == McProcessManager::kStepTaken)
        return {};
    // The machine may be null, and the script may have no source name; the message then simply
    // starts without the quoted prefix.
    const McOSIScript* script = machine ? machine->GetScript() : nullptr;
    const std::string source = script && !script->Source().empty() ? "\"" + script->Source() + "\": " : "";
    // Both messages print sFakeDeltaTime after the call, so they show the step now in force beside
    // the one asked for.
    if (answer == McProcessManager::kStepRefused)
        __MrDebugMessageReleaseOnce(
            "%sScript is calling McProcessManager.SetFakeDeltaTime with %g: a step is a "
            "finite number of 0 or more; the step stays %g",
            source.c_str(), asked, McProcessManager::sFakeDeltaTime);
    else
        __MrDebugMessageReleaseOnce("%sScript is calling McProcessManager.SetFakeDeltaTime with %g: past the "
                                    "longest step; the step is %g",
                                    source.c_str(), asked, McProcessManager::sFakeDeltaTime);
    return {};
}

McOSIVariant PauseCreatures(McOSIVirtualMachine*, MtOSIWord pause, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                            MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    // Written straight to the static flag, so the last call wins; pauses are not counted.
    McProcessManager::sCreaturePause = MrOSIArgument<bool>(pause);
    return {};
}

} // namespace

void MrOSIRegisterProcessManagerClass(McOSISystem& system)
{
    constexpr MtUInt16 n = kOSINothing; // an unused slot
    // Each signature fills all ten slots, real types first and kOSINothing after them. The two
    // switches are declared as integers, though their functions read the word as bool.
    const MtUInt16 none[kOSIMaxArguments] = {n, n, n, n, n, n, n, n, n, n};
    const MtUInt16 integer[kOSIMaxArguments] = {kOSIInteger, n, n, n, n, n, n, n, n, n};
    const MtUInt16 real[kOSIMaxArguments] = {kOSIFloat, n, n, n, n, n, n, n, n, n};
    system.RegisterFunction("McProcessManager", "GetRealDeltaTime", GetRealDeltaTime, 0, 0, none);
    system.RegisterFunction("McProcessManager", "UseRealDeltaTime", UseRealDeltaTime, 1, 1, integer);
    system.RegisterFunction("McProcessManager", "SetFakeDeltaTime", SetFakeDeltaTime, 1, 1, real);
    system.RegisterFunction("McProcessManager", "PauseCreatures", PauseCreatures, 1, 1, integer);
}
