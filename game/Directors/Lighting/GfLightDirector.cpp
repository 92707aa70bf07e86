/*
 * Keeps the registry of lights and the two scene groups they hang under. A light comes in through
 * one of the Add functions, which wrap it in a render node and file it in sLightMap; Show then
 * puts its identifier on the shown list, and GetNearest hangs the chosen nodes under the groups.
 * Init has to run first, because both groups are null until then. Hide takes a light out of the
 * list and the groups but leaves it registered, while Remove drops it from the registry too. The
 * shown list holds identifiers rather than pointers, so a light is looked up again at each use.
 */
#include "Directors/Lighting/GfLightDirector.h"

#include "Area/GfGame.h"
#include "Directors/Lighting/GfLight.h"
#include "render/MfDrawableSwitches.h"

#include <algorithm>

McAutoRefPtr<McRenderNodeGroup> GcLightDirector::sLightNode;
McAutoRefPtr<McRenderNodeGroup> GcLightDirector::sMovingLightNode;
std::vector<McIdentifier> GcLightDirector::sCurAreaLightIDs;
MtUInt8 GcLightDirector::sLightCount = 0;
bool GcLightDirector::sConstOn = true;
McIdentifier GcLightDirector::sPickupObjIDs[3] = {kNoIdentifier, kNoIdentifier, kNoIdentifier};
GcNodeRegistry GcLightDirector::sLightMap;

namespace {

constexpr MtULong kGroupFlags = 0x11;

McAutoRefPtr<McRenderNodeGroup> NewGroup()
{
    return new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
}

} // namespace

void GcLightDirector::Init()
{
    sLightNode = NewGroup();
    sMovingLightNode = NewGroup();
    GrAttachNode(*GcGame::sMainMovingLightNode, sMovingLightNode);
    GrAttachNode(*GcGame::sMainStaticLightNode, sLightNode);
    McDrawableSwitches::sUseSpecialLightColor = false;
}

bool GcLightDirector::Add(McRenderNode* node, McIdentifier id)
{
    // The light carries its own identifier because a projectile light hides itself by mID and the
    // per-frame choice tests mID against the shadow light range.
    static_cast<GcLight*>(static_cast<McRenderObject*>(node->mRenderObject))->mID = id;
    return sLightMap.Insert(node, id);
}

bool GcLightDirector::AddPointLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                    const McPoint3d& position, GeLightStyle style,
                                    MeAttenuationAlgorithm attenuation, float range)
{
    return Add(new McRenderNode(new GcLight(colour, intensity, position, style, attenuation, range), nullptr,
                                id, kGroupFlags),
               id);
}

bool GcLightDirector::AddDirectionalLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                          const McPoint3d& direction)
{
    return Add(new McRenderNode(new GcLight(colour, intensity, direction), nullptr, id, kGroupFlags), id);
}

bool GcLightDirector::AddSpotLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                   const McPoint3d& position, const McVector& direction, float inner,
                                   float outer, float range)
{
    return Add(new McRenderNode(new GcLight(colour, intensity, position, direction, inner, outer, range),
                                nullptr, id, kGroupFlags),
               id);
}

bool GcLightDirector::AddAmbientLight(McIdentifier id, const McRGBAFloats& colour)
{
    return Add(new McRenderNode(new GcLight(colour), nullptr, id, kGroupFlags), id);
}

GcLight* GcLightDirector::GetLight(McIdentifier id)
{
    McRenderNode* node = sLightMap.Get(id);
    return node ? static_cast<GcLight*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// An identifier that names no light is not shown: the per-frame choice relies on every shown
// identifier having its light.
void GcLightDirector::Show(McIdentifier id)
{
    if (!sLightMap.Get(id) ||
        std::find(sCurAreaLightIDs.begin(), sCurAreaLightIDs.end(), id) != sCurAreaLightIDs.end())
        return;
    // Appending keeps the order shown, which GetNearest follows when it attaches the fixed and
    // moving lights and when two distances tie.
    sCurAreaLightIDs.push_back(id);
}

void GcLightDirector::Hide(McIdentifier id)
{
    const auto shown = std::find(sCurAreaLightIDs.begin(), sCurAreaLightIDs.end(), id);
    if (shown != sCurAreaLightIDs.end())
        sCurAreaLightIDs.erase(shown);
    // The list entry is gone by now even if the identifier names no light; the groups can be
    // searched only by node.
    McRenderNode* node = sLightMap.Get(id);
    if (!node)
        return;
    for (McRenderNodeGroup* group :
         {static_cast<McRenderNodeGroup*>(sMovingLightNode), static_cast<McRenderNodeGroup*>(sLightNode)})
        if (group)
            GrDetachNode(*group, node);
}

void GcLightDirector::Remove(McIdentifier id)
{
    // Hiding comes first because it finds the node through the registry; after the erase the
    // groups could keep a node that no identifier reaches.
    Hide(id);
    sLightMap.Erase(id);
}

void GcLightDirector::ResetNodes()
{
    for (McRenderNodeGroup* group :
         {static_cast<McRenderNodeGroup*>(sMovingLightNode), static_cast<McRenderNodeGroup*>(sLightNode)})
        if (group)
            GrEmptyGroup(*group);
    // Swapping with an empty vector gives up the storage as well, which clear would not do.
    std::vector<McIdentifier>().swap(sCurAreaLightIDs);
}

void GrInitLightDirector(bool stop)
{
    if (!stop)
        return;
    for (McAutoRefPtr<McRenderNodeGroup>* group :
         {&GcLightDirector::sLightNode, &GcLightDirector::sMovingLightNode})
        if (*group) {
            // Emptied before the pointer is dropped, so the lights leave the group even while the
            // main light node it was attached to still holds it.
            GrEmptyGroup(**group);
            *group = nullptr;
        }
    std::vector<McIdentifier>().swap(GcLightDirector::sCurAreaLightIDs);
    GcLightDirector::sLightMap.Clear();
}
