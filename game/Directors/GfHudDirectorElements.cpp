// The HUD director's group and its registry of elements.
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "cinema/Cinema/GfPreRenderCinema.h"

#include "foundation/MfProcessManager.h"
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "render/MfRenderObjectDirector.h"
#include "script/osi/MfOSIBinding.h"

// Null before Init and again after GrInitHudDirector(true). Show, Hide and Remove test it and do
// nothing without it.
McAutoRefPtr<McRenderNodeGroup> GcHudDirector::sMainHudNode;

namespace {

// Shared by the HUD group and the node of each element.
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

// Has to run before the first Show, but elements may be added earlier, since Add touches only the
// registry and the counter.
void GcHudDirector::Init()
{
    sMainHudNode = new McRenderNodeGroup(nullptr, nullptr, kHudDirector, kNodeFlags);
    sMainCinema = new GcPreRenderCinema;
    McRenderObjectDirector::AddCountable(sMainHudNode, kHudDirector);
    // The process manager must exist by now: the pointer is used without a test.
    gProcessManager->AddProcess(sMainHudNode, McProcessManager::kPriority2);
}

// This function and its siblings differ only in the parameter type, which lets each script method
// accept a single element class; the shared Add sees them all as McRenderObject.
McIdentifier GcHudDirector::AddLine(GcLine& line)
{
    return Add(line);
}

McIdentifier GcHudDirector::AddRectangle(GcRectangle& rectangle)
{
    return Add(rectangle);
}

McIdentifier GcHudDirector::AddFilledRectangle(GcFilledRectangle& rectangle)
{
    return Add(rectangle);
}

McIdentifier GcHudDirector::AddSprite(GcHudSprite& sprite)
{
    return Add(sprite);
}

McIdentifier GcHudDirector::AddFont(GcHudFont& font)
{
    // Set on the font itself, not on its node, so it stays set after the font is removed from the
    // HUD.
    font.mDoAlphaChannel = true;
    return Add(font);
}

McIdentifier GcHudDirector::AddBigSprite(GcBigSprite& sprite)
{
    return Add(sprite);
}

McIdentifier GcHudDirector::AddTextObject(McTextObject& text)
{
    return Add(text);
}

McIdentifier GcHudDirector::AddAnimSprite(GcAnimSprite& sprite)
{
    return Add(sprite);
}

McRenderObject* GcHudDirector::GetElement(McIdentifier id)
{
    McRenderNode* node = sHudRegistry.Get(id);
    // The registry holds the wrapping node, and the element is that node's render object.
    return node ? static_cast<McRenderObject*>(node->mRenderObject) : nullptr;
}

void GcHudDirector::Show(McIdentifier id)
{
    McRenderNode* node = sHudRegistry.Get(id);
    if (!node || !sMainHudNode)
        return;
    // An element already shown keeps its place in the drawing order: after showing 3, 5 and 3
    // again, 5 is still drawn over 3. To bring 3 to the front, hide it and then show it.
    for (McRenderNode* child : *sMainHudNode)
        if (child->mID == node->mID)
            return;
    GrAttachNode(*sMainHudNode, node);
    node->mStateStamp = kNeverProcess;
}

void GcHudDirector::Hide(McIdentifier id)
{
    if (McRenderNode* node = sHudRegistry.Get(id); node && sMainHudNode)
        GrDetachNode(*sMainHudNode, node);
}

void GcHudDirector::Remove(McIdentifier id)
{
    if (!sMainHudNode)
        return;
    // Hide looks the node up in the registry, so the entry must still be there; erasing first
    // would leave the node attached and drawn.
    Hide(id);
    sHudRegistry.Erase(id);
}

// Only the stopping half does any work; Init does the setting up.
void GrInitHudDirector(bool stop)
{
    if (!stop)
        return;
    // Init also handed the group to the render-object director and the process manager, so
    // dropping the reference below need not free it. Emptying it first makes sure no element stays
    // attached.
    if (GcHudDirector::sMainHudNode)
        GrEmptyGroup(*GcHudDirector::sMainHudNode);
    GcHudDirector::sMainHudNode = nullptr;
    GcHudDirector::sMainCinema = nullptr;
    // The identifier counter is left alone, so an identifier a script kept from before the stop
    // does not match an element added later.
    sHudRegistry.Clear();
}

namespace {

// The script class "GcHudDirector". Elements come as objects of their own script classes (the
// script machine hands over only live objects of the right class); identifiers travel as
// integers.
template <class Element, McIdentifier (*AddElement)(Element&)> MtULong ScriptAdd(Element* element)
{
    // Each pairing of class and function makes a separate plain function, whose address Register
    // can take. The script receives the bare integer and passes it back to Show, Hide and Remove.
    return AddElement(*element).mIdentifier;
}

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
    // Any number other than zero makes the movie skippable, so 2 counts the same as 1.
    GcHudDirector::PlayCinematic(path, skippable != 0);
}

template <auto Native> void Register(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcHudDirector", name);
}

// Runs during static initialization. The director's own functions are defined in the same source,
// so a program that links Init gets these registrations with it.
const bool theHudDirectorScriptClass = [] {
    Register<&ScriptAdd<GcHudSprite, &GcHudDirector::AddSprite>>("AddSprite");
    Register<&ScriptAdd<GcLine, &GcHudDirector::AddLine>>("AddLine");
    Register<&ScriptAdd<GcRectangle, &GcHudDirector::AddRectangle>>("AddRectangle");
    Register<&ScriptAdd<GcFilledRectangle, &GcHudDirector::AddFilledRectangle>>("AddFilledRectangle");
    Register<&ScriptAdd<GcHudFont, &GcHudDirector::AddFont>>("AddFont");
    Register<&ScriptAdd<GcBigSprite, &GcHudDirector::AddBigSprite>>("AddBigSprite");
    Register<&ScriptAdd<McTextObject, &GcHudDirector::AddTextObject>>("AddTextObject");
    Register<&ScriptAdd<GcAnimSprite, &GcHudDirector::AddAnimSprite>>("AddAnimSprite");
    Register<&ScriptRemove>("Remove");
    Register<&ScriptShow>("Show");
    Register<&ScriptHide>("Hide");
    Register<&ScriptPlayCinematic>("PlayCinematic");
    // Registered without a wrapper, as it has no argument to convert.
    Register<&GcHudDirector::KillCinematic>("KillCinematic");
    return true;
}();

} // namespace
