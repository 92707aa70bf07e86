#include "Directors/GfNoLightDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"

McAutoRefPtr<McRenderNodeGroup> GcNoLightDirector::sNoLightNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;

GcNodeRegistry sUnlit;

} // namespace

void GcNoLightDirector::Init()
{
    sNoLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoLightDirector, kNodeFlags);
    MrAttachNode(*GcGame::sMainNoLightNode, sNoLightNode);
}

bool GcNoLightDirector::AddAnimSprite(GcAnimSprite& sprite, McIdentifier id, McIdentifier group)
{
    return sUnlit.Insert(
        new McRenderNode(&sprite, nullptr, McIdentifier(GcEventManager::EventKey(id, group)), kNodeFlags),
        id);
}

bool GcNoLightDirector::AddSprite(GcSprite& sprite, McIdentifier id, McIdentifier group)
{
    return sUnlit.Insert(
        new McRenderNode(&sprite, nullptr, McIdentifier(GcEventManager::EventKey(id, group)), kNodeFlags),
        id);
}

bool GcNoLightDirector::AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir)
{
    return sUnlit.Insert(new GcMoveableObj(name, id, area, dir), id);
}

McRenderNode* GcNoLightDirector::Get(McIdentifier id, McIdentifier)
{
    return sUnlit.Get(id);
}

void GcNoLightDirector::Show(McIdentifier id, McIdentifier)
{
    if (sNoLightNode)
        MrAttachNode(*sNoLightNode, sUnlit.Get(id));
}

void GcNoLightDirector::Hide(McIdentifier id, McIdentifier)
{
    if (McRenderNode* node = sUnlit.Get(id); node && sNoLightNode)
        MrDetachNode(*sNoLightNode, node);
}

void GcNoLightDirector::Remove(McIdentifier id, McIdentifier group)
{
    if (!sNoLightNode)
        return;
    Hide(id, group);
    sUnlit.Erase(id);
}

void GcNoLightDirector::ResetNodes()
{
    if (sNoLightNode)
        MrEmptyGroup(*sNoLightNode);
    sUnlit.Clear();
}

void GrInitNoLightDirector(bool stop)
{
    if (!stop)
        return;
    GcNoLightDirector::ResetNodes();
    GcNoLightDirector::sNoLightNode = nullptr;
}
