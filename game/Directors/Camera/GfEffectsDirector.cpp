/*
 * Keeps overlay objects such as lines, rectangles, sprites and texts in a registry and draws those
 * that are shown. Adding wraps an object in a render node under a running number, but nothing
 * appears until Show attaches that node to the unlit or the lit group. Hide detaches it again, and
 * Remove also drops it from the registry. Init must have made the groups before Show can have an
 * effect. Scripts reach the same functions through the class registered at the end.
 */
#include "Directors/Camera/GfEffectsDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"

McAutoRefPtr<McRenderNodeGroup> GcEffectsDirector::sMainEffectsNode;
McAutoRefPtr<McRenderNodeGroup> GcEffectsDirector::sMainEffectsLitNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;

MtULong sNextEffectID = 0;
GcNodeRegistry sEffects;

McIdentifier Add(McRenderObject& object)
{
    const McIdentifier id(sNextEffectID++);
    // The registry can refuse the node, and then the caller gets 0 instead of the number.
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
    // The two parent nodes must exist by now. A group whose parent is missing is still made, but
    // hangs nowhere and so is not drawn through it.
    if (GcGame::sMainNoLightNode)
        GrAttachNode(*GcGame::sMainNoLightNode, sMainEffectsNode);
    if (GcGame::sMainNode)
        GrAttachNode(*GcGame::sMainNode, sMainEffectsLitNode);
}

McIdentifier GcEffectsDirector::AddLine(GcLine& line)
{
    return Add(line);
}

McIdentifier GcEffectsDirector::AddRectangle(GcRectangle& rect)
{
    return Add(rect);
}

McIdentifier GcEffectsDirector::AddSprite(GcSprite& sprite)
{
    return Add(sprite);
}

McIdentifier GcEffectsDirector::AddFont(GcHudFont& font)
{
    // Drawn with its alpha channel, among the transparent objects.
    font.mDoAlphaChannel = true;
    return Add(font);
}

McIdentifier GcEffectsDirector::AddBigSprite(GcBigSprite& sprite)
{
    return Add(sprite);
}

void GcEffectsDirector::Show(McIdentifier id, bool lit)
{
    McRenderNode* node = sEffects.Get(id);
    // An unknown identifier or a missing group, as before Init or after the shutdown, makes this
    // do nothing.
    if (McRenderNodeGroup* group = Group(lit); node && group)
        GrAttachNodeByID(*group, node);
}

void GcEffectsDirector::Hide(McIdentifier id, bool lit)
{
    McRenderNode* node = sEffects.Get(id);
    // The node stays in the registry, so the same identifier can be shown again.
    if (McRenderNodeGroup* group = Group(lit); node && group)
        GrDetachNode(*group, node);
}

void GcEffectsDirector::Remove(McIdentifier id)
{
    Hide(id, false);
    sEffects.Erase(id);
}

void GrInitEffectsDirector(bool stop)
{
    // Only the stopping call has work to do here; the groups are made by GcEffectsDirector::Init.
    if (!stop)
        return;
    // The loop goes over the addresses of the two pointers, so that it can empty each group and
    // then reset the static member itself.
    for (McAutoRefPtr<McRenderNodeGroup>* group :
         {&GcEffectsDirector::sMainEffectsNode, &GcEffectsDirector::sMainEffectsLitNode}) {
        if (*group)
            GrEmptyGroup(**group);
        *group = nullptr;
    }
    sEffects.Clear();
}

namespace {

// The script class "GcEffectsDirector": class functions of one argument. An object the script
// does not pass is not added and gives the identifier 0, as a refused add does.

template <class Object, McIdentifier (*AddObject)(Object&)> MtULong ScriptAdd(Object* object)
{
    return object ? AddObject(*object).mIdentifier : 0;
}

void ScriptShow(MtULong id)
{
    // Scripts have no say in the lighting: showing and hiding from a script concern the unlit
    // group.
    GcEffectsDirector::Show(McIdentifier(id), false);
}

void ScriptHide(MtULong id)
{
    GcEffectsDirector::Hide(McIdentifier(id), false);
}

void ScriptRemove(MtULong id)
{
    GcEffectsDirector::Remove(McIdentifier(id));
}

// Runs during static initialisation, before Init has made the groups; it only registers functions
// and touches no node.
const bool theEffectsDirectorScriptClass = [] {
    using D = GcEffectsDirector;
    McOSISystem& system = GetGlobalOSISystem();
    constexpr const char* kClass = "GcEffectsDirector";
    MrOSIRegisterMethod<&ScriptAdd<GcSprite, &D::AddSprite>>(system, kClass, "AddSprite");
    MrOSIRegisterMethod<&ScriptAdd<GcLine, &D::AddLine>>(system, kClass, "AddLine");
    MrOSIRegisterMethod<&ScriptAdd<GcRectangle, &D::AddRectangle>>(system, kClass, "AddRectangle");
    MrOSIRegisterMethod<&ScriptAdd<GcHudFont, &D::AddFont>>(system, kClass, "AddFont");
    MrOSIRegisterMethod<&ScriptAdd<GcBigSprite, &D::AddBigSprite>>(system, kClass, "AddBigSprite");
    MrOSIRegisterMethod<&ScriptRemove>(system, kClass, "Remove");
    MrOSIRegisterMethod<&ScriptShow>(system, kClass, "Show");
    MrOSIRegisterMethod<&ScriptHide>(system, kClass, "Hide");
    return true;
}();

} // namespace
