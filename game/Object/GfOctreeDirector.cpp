#include "Object/GfOctreeDirector.h"

McAutoRefPtr<GcPolyList> GcOctreeDirector::CastRay(const McPoint3d&, const McPoint3d&, McPoint3d*,
                                                   McIdentifier*)
{
    // The world's octree and the moving collision models join the cast when the collision
    // subsystem loads them; until an area's collision geometry is loaded nothing is hit.
    return {};
}
