#pragma once
// Where the device names a draw it leaves out because its counts reach past the vertices or
// indices it was given. The program points the report at its release log; until it does, the
// text goes to standard error.

using MtRefusedDrawReport = void (*)(const char* text);

// Sends the texts to report instead (null puts standard error back); returns the previous one.
MtRefusedDrawReport MrSetRefusedDrawReport(MtRefusedDrawReport report);
void MrReportRefusedDraw(const char* text);
