// The script class "GcAreaDirector": levels and areas, the director's objects and their
// nearest limits and fades, fog, texts, the language and emitters. All are class functions;
// identifiers travel as integers holding the four-character code.
#include "Directors/GfAreaDirectorScript.h"

#include "Area/GfArea.h"
#include "Character/Bosses/GfHive.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using D = GcAreaDirector;

void Remove(McIdentifier id, McIdentifier area)
{
    D::Remove(id, area);
}

// The lookups hand out the registered object only when it is of the class the function names;
// their second argument is not read.
GcArea* GetArea(McIdentifier id, McIdentifier)
{
    // dynamic_cast passes a null pointer through, so an unregistered identifier and an object of
    // another class both give null.
    return dynamic_cast<GcArea*>(D::Get(id));
}

GcArea* GetMainArea()
{
    // Looked up afresh on each call, so the result follows sMainAreaID when the main area changes.
    return dynamic_cast<GcArea*>(D::Get(D::sMainAreaID));
}

MtULong GetCurrentLevel()
{
    return D::sLevelID.mIdentifier;
}

GcMoveableObj* GetMoveableObj(McIdentifier id, McIdentifier)
{
    return dynamic_cast<GcMoveableObj*>(D::Get(id));
}

GcHive* GetHive(McIdentifier id)
{
    return dynamic_cast<GcHive*>(D::Get(id));
}

MtULong GetCurrentArea()
{
    return D::sCurAreaID.mIdentifier;
}

void SetNearestMax(MtULong count)
{
    // Only the low eight bits are kept: 255 is stored as it is, 256 becomes 0 and 300 becomes 44,
    // which GetNearestMax then reports.
    D::sMaxObjects = MtUInt8(count);
}

MtULong GetNearestMax()
{
    return D::sMaxObjects;
}

void SetNearestMaxDist(float distance)
{
    D::sMaxObjectDist = distance;
}

float GetNearestMaxDist()
{
    return D::sMaxObjectDist;
}

// The function is a template argument, so its parameter and return types are known when the
// binding is compiled. A call that leaves out minArgs passes on -1.
template <auto Native> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcAreaDirector", name, minArgs);
}

// The lambda runs while the program's static objects are being initialized, so GetGlobalOSISystem
// has to work that early. The constant's value carries nothing; it only gives the registrations a
// place to run. The strings are the names scripts call, so changing one breaks the scripts that
// use it.
const bool theAreaDirectorScriptClass = [] {
    // Unqualified names here are the wrappers above, which cast the looked-up object, unwrap an
    // identifier or reach a static field; those with D:: go straight to the director.
    Add<&Remove>("Remove");
    Add<&D::Show>("Show");
    Add<&D::Hide>("Hide");
    // The one entry with its own minimum: a script may give just the identifier, as the second
    // argument is not read.
    Add<&GetArea>("GetArea", 1);
    Add<&GetMainArea>("GetMainArea");
    Add<&D::SetCurrentLevel>("SetCurrentLevel");
    Add<&GetCurrentLevel>("GetCurrentLevel");
    Add<&GetMoveableObj>("GetMoveableObj");
    Add<&D::ShowArea>("ShowArea");
    Add<&D::HideArea>("HideArea");
    Add<&GetHive>("GetHive");
    Add<&D::RemoveArea>("RemoveArea");
    Add<&D::SetCurrentArea>("SetCurrentArea");
    Add<&D::SwitchCurrentArea>("SwitchCurrentArea");
    Add<&GetCurrentArea>("GetCurrentArea");
    Add<&D::SwitchAreas>("SwitchAreas");
    Add<&SetNearestMax>("SetNearestMax");
    Add<&GetNearestMax>("GetNearestMax");
    Add<&SetNearestMaxDist>("SetNearestMaxDist");
    Add<&GetNearestMaxDist>("GetNearestMaxDist");
    Add<&D::SetFog>("SetFog");
    Add<&D::SetAllObjectsAlpha>("SetAllObjectsAlpha");
    Add<&D::SetAllObjectsADFade>("SetAllObjectsADFade");
    Add<&D::GetScriptString>("GetScriptString");
    Add<&D::GetScriptStringFlt>("GetScriptStringFlt");
    Add<&D::GetScriptStringUInt>("GetScriptStringUInt");
    Add<&D::GetScriptFluffString>("GetScriptFluffString");
    Add<&D::GetScriptFluffStringFlt>("GetScriptFluffStringFlt");
    Add<&D::GetScriptFluffStringUInt>("GetScriptFluffStringUInt");
    Add<&D::GetScriptFluffStringMax>("GetScriptFluffStringMax");
    Add<&D::SetLanguage>("SetLanguage");
    Add<&D::GetLanguage>("GetLanguage");
    Add<&D::CreateEmitter>("CreateEmitter");
    Add<&D::ReleaseEmitter>("ReleaseEmitter");
    return true;
}();

} // namespace

void GrLinkAreaDirectorScript()
{
    (void)theAreaDirectorScriptClass;
}
