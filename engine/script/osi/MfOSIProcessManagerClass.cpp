#include "foundation/MfProcessManager.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSINativeClasses.h"

namespace {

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

McOSIVariant SetFakeDeltaTime(McOSIVirtualMachine*, MtOSIWord step, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    McProcessManager::sFakeDeltaTime = MrOSIArgument<float>(step);
    return {};
}

McOSIVariant PauseCreatures(McOSIVirtualMachine*, MtOSIWord pause, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                            MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    McProcessManager::sCreaturePause = MrOSIArgument<bool>(pause);
    return {};
}

} // namespace

void MrOSIRegisterProcessManagerClass(McOSISystem& system)
{
    constexpr MtUInt16 n = kOSINothing; // an unused slot
    const MtUInt16 none[kOSIMaxArguments] = {n, n, n, n, n, n, n, n, n, n};
    const MtUInt16 integer[kOSIMaxArguments] = {kOSIInteger, n, n, n, n, n, n, n, n, n};
    const MtUInt16 real[kOSIMaxArguments] = {kOSIFloat, n, n, n, n, n, n, n, n, n};
    system.RegisterFunction("McProcessManager", "GetRealDeltaTime", GetRealDeltaTime, 0, 0, none);
    system.RegisterFunction("McProcessManager", "UseRealDeltaTime", UseRealDeltaTime, 1, 1, integer);
    system.RegisterFunction("McProcessManager", "SetFakeDeltaTime", SetFakeDeltaTime, 1, 1, real);
    system.RegisterFunction("McProcessManager", "PauseCreatures", PauseCreatures, 1, 1, integer);
}
