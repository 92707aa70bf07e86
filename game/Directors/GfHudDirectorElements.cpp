// The HUD director's group and its registry of elements.
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"

#include "foundation/MfProcessManager.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "render/MfRenderObjectDirector.h"

McAutoRefPtr<McRenderNodeGroup> GcHudDirector::sMainHudNode;

namespace {

constexpr MtULong kHudGroupFlags = 0x11;
constexpr MtULong kElementFlags = McRenderNode::kEnabled | McRenderNode::kVisible;

// Never reset: identifiers stay unique for the whole run.
MtULong sNextHudElementID = 0;
GcNodeRegistry sHudRegistry;

McIdentifier Add(McRenderObject& element)
{
    const McIdentifier id(sNextHudElementID++);
    sHudRegistry.Insert(new McRenderNode(&element, nullptr, id, kElementFlags), id);
    return id;
}

} // namespace

void GcHudDirector::Init()
{
    sMainHudNode = new McRenderNodeGroup(nullptr, nullptr, kHudDirector, kHudGroupFlags);
    McRenderObjectDirector::AddCountable(sMainHudNode, kHudDirector);
    gProcessManager->AddProcess(sMainHudNode, McProcessManager::kPriority2);
}

McIdentifier GcHudDirector::AddSprite(GcHudSprite& sprite)
{
    return Add(sprite);
}

McIdentifier GcHudDirector::AddTextObject(McTextObject& text)
{
    return Add(text);
}

McIdentifier GcHudDirector::AddFilledRectangle(GcFilledRectangle& rectangle)
{
    return Add(rectangle);
}

McRenderObject* GcHudDirector::GetElement(McIdentifier id)
{
    McRenderNode* node = sHudRegistry.Get(id);
    return node ? static_cast<McRenderObject*>(node->mRenderObject) : nullptr;
}

void GcHudDirector::Show(McIdentifier id)
{
    if (sMainHudNode)
        MrAttachNode(*sMainHudNode, sHudRegistry.Get(id));
}

void GcHudDirector::Hide(McIdentifier id)
{
    if (McRenderNode* node = sHudRegistry.Get(id); node && sMainHudNode)
        MrDetachNode(*sMainHudNode, node);
}

void GcHudDirector::Remove(McIdentifier id)
{
    Hide(id);
    sHudRegistry.Erase(id);
}

void GrInitHudDirector(bool stop)
{
    if (!stop)
        return;
    if (GcHudDirector::sMainHudNode)
        MrEmptyGroup(*GcHudDirector::sMainHudNode);
    GcHudDirector::sMainHudNode = nullptr;
    sHudRegistry.Clear();
}
