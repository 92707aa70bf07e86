// The script class "GcModelDirector", as far as the game's scripts add, show and fetch the hero.
// Identifiers travel as integers holding the four-character code.
#include "Directors/GfModelDirectorScript.h"

#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// The standard characters folder applies.
bool AddRuk(_McBaseString name)
{
    return GcModelDirector::AddRuk(name, nullptr);
}

void Show(MtULong id, MtULong second)
{
    GcModelDirector::Show(McIdentifier(id), McIdentifier(second));
}

GcRuk* GetRuk()
{
    return dynamic_cast<GcRuk*>(GcModelDirector::Get(kCont1));
}

template <auto Native> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcModelDirector", name);
}

const bool theModelDirectorScriptClass = [] {
    Add<&AddRuk>("AddRuk");
    Add<&Show>("Show");
    Add<&GetRuk>("GetRuk");
    return true;
}();

} // namespace

void GrLinkModelDirectorScript()
{
    (void)theModelDirectorScriptClass;
}
