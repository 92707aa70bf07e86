#include "script/osi/extensions/MfOSILibrary.h"

void MrOSILinkMath();
void MrOSILinkRandom();

void MrOSILinkLibraries()
{
    MrOSILinkMath();
    MrOSILinkRandom();
}
