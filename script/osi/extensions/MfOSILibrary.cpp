/*
 * Runs the four extension link functions in turn, so that callers need one call.
 */
#include "script/osi/extensions/MfOSILibrary.h"

void MrOSILinkMath();
void MrOSILinkRandom();
void MrOSILinkSLKCubicSpline();
void MrOSILinkStringFuncs();

void MrOSILinkLibraries()
{
    MrOSILinkMath();
    MrOSILinkRandom();
    MrOSILinkSLKCubicSpline();
    MrOSILinkStringFuncs();
}
