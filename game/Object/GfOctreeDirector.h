#pragma once
// Ray casts against the world's collision geometry.

#include "Object/GfPolyList.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"

class GcOctreeDirector {
public:
    // The polygons that the segment from start to end hits, or null when it hits nothing.
    // hit receives the hit point; object (may be null) the identifier of a moving model hit.
    // Raises nothing.
    static McAutoRefPtr<GcPolyList> CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d* hit,
                                            McIdentifier* object);
};
