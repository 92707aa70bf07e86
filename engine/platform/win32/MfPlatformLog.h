#pragma once
// Lines for the player's release log from below it: a draw the device left out, a movie that
// went on without its sound. The program points them at its release log as it starts; until
// then they go to standard error.

using MtPlatformLogSink = void (*)(const char* line);

// Sends the lines to sink instead (null puts standard error back); returns the previous sink.
MtPlatformLogSink MrSetPlatformLogSink(MtPlatformLogSink sink);
void MrPlatformLog(const char* line);
