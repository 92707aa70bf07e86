// The script class "GcIceBoss": the level script finds the boss, starts and resets the fight,
// reports the hero's platform, ends the fight after the closing conversation and times the
// fist effects.
#include "Character/Bosses/GfIceBoss.h"

#include "Directors/GfModelDirector.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// Looks the boss up afresh on each call; a model of another class gives null through the
// dynamic_cast.
GcIceBoss* GetIceBoss()
{
    return dynamic_cast<GcIceBoss*>(GcModelDirector::Get(GcIceBoss::kIceBossID));
}
void Start(GcIceBoss* boss)
{
    boss->Start();
}
void Reset(GcIceBoss* boss)
{
    boss->Reset();
}
void Hit(GcIceBoss* boss)
{
    boss->Hit();
}
void FinishConversation(GcIceBoss* boss)
{
    boss->FinishConversation();
}
void SetRukPlat(GcIceBoss* boss, MtLong platform)
{
    boss->SetRukPlat(platform);
}
void SetRukOnPlat(GcIceBoss* boss, MtLong on)
{
    boss->SetRukOnPlat(on);
}
// The boss picks the fist from the effect number alone; its override leaves the bone argument
// unused.
void EmitterBegin(GcIceBoss* boss, MtULong effect, MtULong bone)
{
    boss->EmitterBegin(effect, bone);
}
void EmitterEnd(GcIceBoss* boss, MtULong effect, MtULong bone)
{
    boss->EmitterEnd(effect, bone);
}

// The constructor does the work: the one static object below registers the methods during static
// initialization. Each wrapper takes the boss as its first argument, and the strings are the names
// the scripts call, so renaming one breaks the scripts that use it.
const struct GcIceBossScriptClass {
    GcIceBossScriptClass()
    {
        McOSISystem& system = GetGlobalOSISystem();
        const char* name = "GcIceBoss";
        MrOSIRegisterMethod<&GetIceBoss>(system, name, "GetIceBoss");
        MrOSIRegisterMethod<&Start>(system, name, "Start");
        MrOSIRegisterMethod<&Reset>(system, name, "Reset");
        MrOSIRegisterMethod<&Hit>(system, name, "Hit");
        MrOSIRegisterMethod<&FinishConversation>(system, name, "FinishConversation");
        MrOSIRegisterMethod<&SetRukPlat>(system, name, "SetRukPlat");
        MrOSIRegisterMethod<&SetRukOnPlat>(system, name, "SetRukOnPlat");
        MrOSIRegisterMethod<&EmitterBegin>(system, name, "EmitterBegin");
        MrOSIRegisterMethod<&EmitterEnd>(system, name, "EmitterEnd");
    }
} theIceBossScriptClass;

} // namespace

// Empty on purpose: a call to it makes the linker take this object file from a static library, and
// with it the registering object above.
void GrLinkIceBossScript() {}
