/*
 * Advances one file-wide state per draw, so callers share one sequence.
 */
#include "platform/crt/MfRand.h"

namespace {

MtULong sState = 1;

} // namespace

void MrSrand(MtULong seed)
{
    sState = seed;
}

MtLong MrRand()
{
    sState = sState * 1103515245u + 12345u;
    return MtLong((sState >> 16) & 0x7FFF);
}
