#include "script/osi/extensions/MfOSILibrary.h"

void MrOSILinkMath();
void MrOSILinkRandom();
void MrOSILinkStringFuncs();

void MrOSILinkLibraries()
{
    MrOSILinkMath();
    MrOSILinkRandom();
    MrOSILinkStringFuncs();
}
