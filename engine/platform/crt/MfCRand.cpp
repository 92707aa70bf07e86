/*
 * Steps a linear congruential state; after MrCSRand(1) the first MrCRand gives 16838.
 */
#include "platform/crt/MfCRand.h"

namespace {

MtULong gState = 1;

} // namespace

MtLong MrCRand()
{
    gState = gState * 1103515245u + 12345u;
    return MtLong((gState >> 16) & 0x7FFF);
}

void MrCSRand(MtULong seed)
{
    gState = seed;
}
