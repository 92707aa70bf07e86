// The script class "GcModelDirector": adding, showing, hiding and removing the hero, the
// characters and the bosses, their input states and AI as groups, looking them up, and the
// limits of the nearest selection.
// Identifiers travel as integers holding the four-character code.
#include "Directors/GfModelDirectorScript.h"

#include "Character/Bosses/GfBaseBoss.h"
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

// An instance the director chooses for '????' stays with the director.
bool AddCharacter(_McBaseString name, MtULong type, MtULong area, MtULong input, MtULong instance)
{
    McIdentifier chosen(instance);
    return GcModelDirector::AddCharacter(name.c_str(), McIdentifier(type), McIdentifier(area),
                                         McIdentifier(input), chosen, nullptr);
}

bool AddBoss(MtULong id)
{
    return GcModelDirector::AddBoss(McIdentifier(id));
}

void Remove(MtULong id, MtULong second)
{
    GcModelDirector::Remove(McIdentifier(id), McIdentifier(second));
}

void RemoveWhenSafe(MtULong id)
{
    GcModelDirector::RemoveWhenSafe(McIdentifier(id));
}

void Show(MtULong id, MtULong second)
{
    GcModelDirector::Show(McIdentifier(id), McIdentifier(second));
}

void Hide(MtULong id, MtULong second)
{
    GcModelDirector::Hide(McIdentifier(id), McIdentifier(second));
}

void SetInputState(MtULong id, MtULong second, MtULong state)
{
    GcModelDirector::SetInputState(McIdentifier(id), McIdentifier(second), McIdentifier(state));
}

// Nothing when the identifier names no character; the second argument is not read.
McOSIVariant GetCharacter(McIdentifier id, McIdentifier)
{
    return CreateVariant(dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)));
}

GcRuk* GetRuk()
{
    return dynamic_cast<GcRuk*>(GcModelDirector::Get(kCont1));
}

GcBaseBoss* GetBoss(MtULong id)
{
    return dynamic_cast<GcBaseBoss*>(GcModelDirector::Get(McIdentifier(id)));
}

void SetAccelerationGravity(float gravity)
{
    GcModelDirector::sAccelerationGravity = gravity;
}

// Left out, the type is 0: every type.
void AIAllEnableDefault(MtULong type)
{
    GcModelDirector::AIAllEnableDefault(McIdentifier(type));
}

void AIAllDisableDefault(MtULong type)
{
    GcModelDirector::AIAllDisableDefault(McIdentifier(type));
}

// The low eight bits: 256 is 0, 261 is 5.
void SetNearestMax(MtULong count)
{
    GcModelDirector::sMaxCharacters = MtUInt8(count);
}

void SetNearestMaxDist(float distance)
{
    GcModelDirector::sMaxCharacterDist = distance;
}

MtULong GetNearestMax()
{
    return GcModelDirector::sMaxCharacters;
}

template <auto Native> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcModelDirector", name, minArgs);
}

const bool theModelDirectorScriptClass = [] {
    Add<&AddRuk>("AddRuk");
    Add<&AddCharacter>("AddCharacter");
    Add<&AddBoss>("AddBoss");
    Add<&Remove>("Remove");
    Add<&RemoveWhenSafe>("RemoveWhenSafe");
    Add<&Show>("Show");
    Add<&Hide>("Hide");
    Add<&GcModelDirector::ResetCharacters>("ResetCharacters");
    Add<&SetInputState>("SetInputState");
    Add<&GetCharacter>("GetCharacter", 1);
    Add<&GetRuk>("GetRuk");
    Add<&GetBoss>("GetBoss");
    Add<&SetAccelerationGravity>("SetAccelerationGravity");
    Add<&AIAllEnableDefault>("AIAllEnableDefault", 0);
    Add<&AIAllDisableDefault>("AIAllDisableDefault", 0);
    Add<&SetNearestMax>("SetNearestMax");
    Add<&SetNearestMaxDist>("SetNearestMaxDist");
    Add<&GetNearestMax>("GetNearestMax");
    return true;
}();

} // namespace

void GrLinkModelDirectorScript()
{
    (void)theModelDirectorScriptClass;
}
