/*
 * Fills a system with the engine's native classes through their own registration functions.
 */
#include "script/osi/MfOSINativeClasses.h"

void MrOSIRegisterNativeClasses(McOSISystem& system)
{
    MrOSIRegisterProcessManagerClass(system);
}
