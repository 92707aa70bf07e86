#pragma once
// A process that calls one script function in every update pass, with the game time, the step
// and the frame count. The function's result says whether the process is done for the frame:
// an integer 0 asks to be called again later in the same frame.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfProcess.h"
#include "script/osi/MfOSIVirtualMachine.h"

class McMLOSIProcess : public McProcess {
public:
    // The function's name is not copied: it must outlive the process.
    McMLOSIProcess(McAutoRefPtr<McOSIVirtualMachine> vm, const char* function);

    bool Process(double time, double delta) override;

    McAutoRefPtr<McOSIVirtualMachine> mVM;
    _McBaseString mFunction;
};
