/*
 * Runs a script function as a process and turns its result into the answer the process returns.
 */
#include "Area/MfMLOSIProcess.h"

#include "foundation/MfProcessManager.h"

McMLOSIProcess::McMLOSIProcess(McAutoRefPtr<McOSIVirtualMachine> vm, const char* function)
    : mVM(std::move(vm)), mFunction(function)
{
}

bool McMLOSIProcess::Process(double time, double delta)
{
    // Without a process manager the script is given frame 0.
    const MtULong frames = gProcessManager ? gProcessManager->mFrameCount : 0;
    McOSIVariant result =
        mVM->CallWithReturn(mFunction.c_str(), McOSIVariant::Float(float(time)),
                            McOSIVariant::Float(float(delta)), McOSIVariant::Integer(MtLong(frames)));
    // Only an integer 0 gives false; a result of another type is disposed of and counts as done.
    if (result.type == kOSIInteger)
        return result.Word() != 0;
    result.Dispose();
    return true;
}
