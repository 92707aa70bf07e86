#include "Directors/GfEffectsDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "overlay/Hud/GfSprite.h"

McAutoRefPtr<McRenderNodeGroup> GcEffectsDirector::sMainEffectsNode;
McAutoRefPtr<McRenderNodeGroup> GcEffectsDirector::sMainEffectsLitNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;

MtULong sNextEffectID = 0;
GcNodeRegistry sEffects;

McIdentifier Add(McRenderObject& object)
{
    const McIdentifier id(sNextEffectID++);
    return sEffects.Insert(new McRenderNode(&object, nullptr, id, kNodeFlags), id) ? id : McIdentifier(0);
}

McRenderNodeGroup* Group(bool lit)
{
    return lit ? GcEffectsDirector::sMainEffectsLitNode : GcEffectsDirector::sMainEffectsNode;
}

} // namespace

void GcEffectsDirector::Init()
{
    sMainEffectsNode = new McRenderNodeGroup(nullptr, nullptr, kEffectsDirector, kNodeFlags);
    sMainEffectsLitNode = new McRenderNodeGroup(nullptr, nullptr, kEffectsDirector, kNodeFlags);
    if (GcGame::sMainNoLightNode)
        MrAttachNode(*GcGame::sMainNoLightNode, sMainEffectsNode);
    if (GcGame::sMainNode)
        MrAttachNode(*GcGame::sMainNode, sMainEffectsLitNode);
}

McIdentifier GcEffectsDirector::AddSprite(GcSprite& sprite)
{
    return Add(sprite);
}

void GcEffectsDirector::Show(McIdentifier id, bool lit)
{
    McRenderNode* node = sEffects.Get(id);
    if (McRenderNodeGroup* group = Group(lit); node && group)
        MrAttachNodeByID(*group, node);
}

void GcEffectsDirector::Hide(McIdentifier id, bool lit)
{
    McRenderNode* node = sEffects.Get(id);
    if (McRenderNodeGroup* group = Group(lit); node && group)
        MrDetachNode(*group, node);
}

void GcEffectsDirector::Remove(McIdentifier id)
{
    Hide(id, false);
    sEffects.Erase(id);
}

void GrInitEffectsDirector(bool stop)
{
    if (!stop)
        return;
    for (McAutoRefPtr<McRenderNodeGroup>* group :
         {&GcEffectsDirector::sMainEffectsNode, &GcEffectsDirector::sMainEffectsLitNode}) {
        if (*group)
            MrEmptyGroup(**group);
        *group = nullptr;
    }
    sEffects.Clear();
}
