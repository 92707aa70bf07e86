#include "Directors/GfAreaDirector.h"

#include "Area/GfGraphicsOptions.h"
#include "Directors/GfAreaDirectorScript.h"
#include "Directors/GfIdentifierMap.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "foundation/GfStringTableLoader.h"
#include "foundation/MfAutoRefPtr.h"

McAutoRefPtr<GcMaterialTable> GcAreaDirector::sMaterialTable;
McAutoRefPtr<GcSpecTextureLoader> GcAreaDirector::sSpecialTextures;
McAutoRefPtr<GcStringTableLoader> GcAreaDirector::sStringTable;
McAutoRefPtr<GcStringTableLoader> GcAreaDirector::sFluffStringTable;

namespace {
// Made on first use, so that it outlives every static that registers with it.
GcIdentifierMap& AreaMap()
{
    static GcIdentifierMap map;
    return map;
}

// Wherever the director is linked, its script class is.
const bool theScriptClassLinked = (GrLinkAreaDirectorScript(), true);
} // namespace

bool GcAreaDirector::Add(MxReferenceCountable* object, McIdentifier id)
{
    return AreaMap().insert(object, id);
}

MxReferenceCountable* GcAreaDirector::Get(McIdentifier id)
{
    return AreaMap().get(id);
}

void GcAreaDirector::Remove(McIdentifier id)
{
    AreaMap().erase(id);
}

void GcAreaDirector::SetFog(MtULong colour, float start, float end, float density)
{
    GcGraphicsOptions::SetFogValue(colour, -start, -end, density);
}

void GcAreaDirector::ResetNodes()
{
    // The object group holds the near objects by plain pointers: they leave it before they go.
    GcBAGroup::ClearObjectsAndHives();
    for (McAutoRefPtr<McRenderNodeGroup>* group : {&sAreaNode, &sAreaLightNode, &sNearestNode})
        if (*group)
            GrEmptyGroup(**group);
    sObjIDs.clear();
    sSafeRemoveIDs.clear();
    AreaMap().clear();
}

void GrInitAreaDirector(bool stop)
{
    if (!stop)
        return;
    GcAreaDirector::ResetNodes();
    GcAreaDirector::sAreaNode = nullptr;
    GcAreaDirector::sAreaLightNode = nullptr;
    GcAreaDirector::sNearestNode = nullptr;
    GcAreaDirector::sMaterialTable = nullptr;
    GcAreaDirector::sSpecialTextures = nullptr;
    GcAreaDirector::sStringTable = nullptr;
    GcAreaDirector::sFluffStringTable = nullptr;
}
