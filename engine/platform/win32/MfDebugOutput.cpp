/*
 * Passes each text to the one sink set for the process, or to standard error without one; null
 * texts are dropped.
 */
#include "platform/win32/MfDebugOutput.h"

#include <cstdio>

namespace {
MtDebugOutputSink sSink = nullptr;
}

void OutputDebugStringA(const char* text)
{
    if (text == nullptr)
        return;
    if (sSink != nullptr)
        sSink(text);
    else
        std::fputs(text, stderr);
}

MtDebugOutputSink MrSetDebugOutputSink(MtDebugOutputSink sink)
{
    const MtDebugOutputSink previous = sSink;
    sSink = sink;
    return previous;
}
