/*
 * Refuses each movie it is given, logging its path and returning false.
 */
#include "cinema/GfPreRenderCinema.h"

#include "foundation/MfReleaseLog.h"

bool GcPreRenderCinema::LoadCinematic(const McFixedStringTemplate<255>& path, bool)
{
    __MrDebugMessageRelease("Movie %s is not played: no movie decoder", path.c_str());
    return false;
}
