#pragma once
// The debugger output: texts a developer reads while the game runs, never shown to the
// player. They go to standard error unless a test takes them.

using MtDebugOutputSink = void (*)(const char* text);

void OutputDebugStringA(const char* text);
// Sends the texts to sink instead (null puts standard error back); returns the previous sink.
MtDebugOutputSink MrSetDebugOutputSink(MtDebugOutputSink sink);
