/*
 * Hands each line to the one sink set for the process, or to standard error without one.
 */
#include "platform/win32/MfPlatformLog.h"

#include <cstdio>

namespace {
MtPlatformLogSink sSink = nullptr;
}

MtPlatformLogSink MrSetPlatformLogSink(MtPlatformLogSink sink)
{
    const MtPlatformLogSink previous = sSink;
    sSink = sink;
    return previous;
}

void MrPlatformLog(const char* line)
{
    if (sSink != nullptr) {
        sSink(line);
        return;
    }
    // A sink gets the line without this newline.
    std::fputs(line, stderr);
    std::fputc('\n', stderr);
}
