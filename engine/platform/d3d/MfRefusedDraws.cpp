/*
 * Passes refused-draw messages to one process-wide handler, or to stderr with a newline while none
 * is set.
 */
#include "platform/d3d/MfRefusedDraws.h"

#include <cstdio>

namespace {
MtRefusedDrawReport sReport = nullptr;
}

// Returns the previous handler so a caller can restore it.
MtRefusedDrawReport MrSetRefusedDrawReport(MtRefusedDrawReport report)
{
    const MtRefusedDrawReport previous = sReport;
    sReport = report;
    return previous;
}

void MrReportRefusedDraw(const char* text)
{
    if (sReport != nullptr) {
        sReport(text);
        return;
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}
