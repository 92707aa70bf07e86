/*
 * Defines the registry's single map and empties it on stopping.
 */
#include "foundation/MfDirector.h"

McIdentifierMap<McAutoRefPtr<MxReferenceCountable>> gDirectorMap;

void MrInitDirector(bool destroy)
{
    if (destroy)
        gDirectorMap.erase(gDirectorMap.begin(), gDirectorMap.end());
}
