#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "platform/process/MfBoundedCall.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"

#include <csignal>

int main(int argumentCount, char** arguments)
{
    // A write into a pipe whose reader has gone (a sound device's output) fails, and its writer
    // takes that as the device gone; the signal it raises would end the game instead.
    std::signal(SIGPIPE, SIG_IGN);
    McInitFunc startOrder(MrStartOrder());
    // A sound device that never answered is not waited on as the process ends.
    return MrEndPastCallsLeftRunning(_QelMainCRTStartup(argumentCount, arguments, AppMain));
}
