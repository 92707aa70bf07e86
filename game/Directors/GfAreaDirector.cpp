#include "Directors/GfAreaDirector.h"

#include "Area/Save/GfSaver.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "foundation/MfAutoRefPtr.h"

#include <algorithm>
#include <utility>
#include <vector>

McAutoRefPtr<GcMaterialTable> GcAreaDirector::sMaterialTable;
McAutoRefPtr<GcSpecTextureLoader> GcAreaDirector::sSpecialTextures;

namespace {

// Searched from the front, in the order of registration.
std::vector<std::pair<McIdentifier, McAutoRefPtr<MxReferenceCountable>>>& Registry()
{
    static std::vector<std::pair<McIdentifier, McAutoRefPtr<MxReferenceCountable>>> registry;
    return registry;
}

auto Find(McIdentifier id)
{
    return std::find_if(Registry().begin(), Registry().end(),
                        [id](const auto& entry) { return entry.first == id; });
}

} // namespace

bool GcAreaDirector::Insert(MxReferenceCountable* object, McIdentifier id)
{
    if (Find(id) != Registry().end())
        return false;
    Registry().emplace_back(id, object);
    return true;
}

MxReferenceCountable* GcAreaDirector::Get(McIdentifier id)
{
    const auto found = Find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

void GcAreaDirector::Remove(McIdentifier id)
{
    const auto found = Find(id);
    if (found != Registry().end())
        Registry().erase(found);
}

void GcAreaDirector::SetLanguage(MtULong language)
{
    sLanguage = MtUInt8(language);
    GcSaver::SetLanguage(sLanguage);
}

void GcAreaDirector::ResetNodes()
{
    // The object group holds the near objects by plain pointers: they leave it before they go.
    GcBAGroup::ClearObjectsAndHives();
    for (McAutoRefPtr<McRenderNodeGroup>* group : {&sAreaNode, &sAreaLightNode, &sNearestNode})
        if (*group)
            MrEmptyGroup(**group);
    sObjIDs.clear();
    sSafeRemoveIDs.clear();
    Registry().clear();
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
}
