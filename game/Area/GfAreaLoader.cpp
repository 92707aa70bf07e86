/*
 * Takes one object out of an area: the record is looked up by identifier, and an object of the
 * area director is withdrawn there too.
 */
#include "Area/GfAreaLoader.h"

#include "Directors/GfAreaDirector.h"

#include <algorithm>

void GcAreaLoader::RemoveObject(McIdentifier id)
{
    const auto found = std::find_if(mAreaInfo.begin(), mAreaInfo.end(),
                                    [id](const _GcAreaInfo& info) { return info.objID == id; });
    if (found == mAreaInfo.end())
        return;
    if (found->whichDirector == kAreaDirector)
        GcAreaDirector::Remove(id);
    mAreaInfo.erase(found);
}
