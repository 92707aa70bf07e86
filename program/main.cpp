#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "platform/process/MfBoundedCall.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"

int main(int argumentCount, char** arguments)
{
    McInitFunc startOrder(MrStartOrder());
    // A sound device that never answered is not waited on as the process ends.
    return MrEndPastCallsLeftRunning(_QelMainCRTStartup(argumentCount, arguments, AppMain));
}
