/*
 * Calls the link anchors one after another; a further script library needs its anchor both
 * declared and called here to keep its registrations in a static link.
 */
#include "script/osi/extensions/MfOSILibrary.h"

void MrOSILinkMath();
void MrOSILinkRandom();
void MrOSILinkSLKCubicSpline();
void MrOSILinkStringFuncs();
void MrOSILinkFoundation();
void MrOSILinkFileIO();
void MrOSILinkStringMapper();

void MrOSILinkLibraries()
{
    MrOSILinkMath();
    MrOSILinkRandom();
    MrOSILinkSLKCubicSpline();
    MrOSILinkStringFuncs();
    MrOSILinkFoundation();
    MrOSILinkFileIO();
    MrOSILinkStringMapper();
}
