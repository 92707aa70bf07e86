// The HUD director's group and its registry of elements.
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "cinema/GfPreRenderCinema.h"

#include "foundation/MfProcessManager.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "render/MfRenderObjectDirector.h"
#include "script/osi/MfOSIBinding.h"

McAutoRefPtr<McRenderNodeGroup> GcHudDirector::sMainHudNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;

// Never reset: identifiers stay unique for the whole run.
MtULong sNextHudElementID = 0;
GcNodeRegistry sHudRegistry;

// The identifier 0 when the registry refuses the node; the counter moves on either way.
McIdentifier Add(McRenderObject& element)
{
    const McIdentifier id(sNextHudElementID++);
    return sHudRegistry.Insert(new McRenderNode(&element, nullptr, id, kNodeFlags), id) ? id
                                                                                        : McIdentifier(0);
}

} // namespace

void GcHudDirector::Init()
{
    sMainHudNode = new McRenderNodeGroup(nullptr, nullptr, kHudDirector, kNodeFlags);
    sMainCinema = new GcPreRenderCinema;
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

McIdentifier GcHudDirector::AddAnimSprite(GcAnimSprite& sprite)
{
    return Add(sprite);
}

McRenderObject* GcHudDirector::GetElement(McIdentifier id)
{
    McRenderNode* node = sHudRegistry.Get(id);
    return node ? static_cast<McRenderObject*>(node->mRenderObject) : nullptr;
}

void GcHudDirector::Show(McIdentifier id)
{
    McRenderNode* node = sHudRegistry.Get(id);
    if (!node || !sMainHudNode)
        return;
    for (McRenderNode* child : *sMainHudNode)
        if (child->mID == node->mID)
            return;
    MrAttachNode(*sMainHudNode, node);
    node->mStateStamp = kNeverProcess;
}

void GcHudDirector::Hide(McIdentifier id)
{
    if (McRenderNode* node = sHudRegistry.Get(id); node && sMainHudNode)
        MrDetachNode(*sMainHudNode, node);
}

void GcHudDirector::Remove(McIdentifier id)
{
    if (!sMainHudNode)
        return;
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
    GcHudDirector::sMainCinema = nullptr;
    sHudRegistry.Clear();
}

namespace {

// The script class "GcHudDirector", as far as elements are named by their identifiers.
void ScriptRemove(MtULong id)
{
    GcHudDirector::Remove(McIdentifier(id));
}

void ScriptShow(MtULong id)
{
    GcHudDirector::Show(McIdentifier(id));
}

void ScriptHide(MtULong id)
{
    GcHudDirector::Hide(McIdentifier(id));
}

void ScriptPlayCinematic(_McBaseString path, MtULong skippable)
{
    GcHudDirector::PlayCinematic(path, skippable != 0);
}

const bool theHudDirectorScriptClass = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&ScriptRemove>(system, "GcHudDirector", "Remove");
    MrOSIRegisterMethod<&ScriptShow>(system, "GcHudDirector", "Show");
    MrOSIRegisterMethod<&ScriptHide>(system, "GcHudDirector", "Hide");
    MrOSIRegisterMethod<&ScriptPlayCinematic>(system, "GcHudDirector", "PlayCinematic");
    MrOSIRegisterMethod<&GcHudDirector::KillCinematic>(system, "GcHudDirector", "KillCinematic");
    return true;
}();

} // namespace
