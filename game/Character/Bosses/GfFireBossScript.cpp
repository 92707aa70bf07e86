// The script class "GcFireBoss". A method called with no boss does nothing.
#include "Character/Bosses/GfFireBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcFireBoss;

GcFireBoss* GetFireBoss()
{
    return B::GetFireBoss();
}

void Drop(B* boss)
{
    if (boss)
        boss->Drop();
}

void Reset(B* boss)
{
    if (boss)
        boss->Reset();
}

void FinishConversation(B* boss)
{
    if (boss)
        boss->FinishConversation();
}

void StartNow(B* boss)
{
    if (boss)
        boss->StartNow();
}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcFireBoss", name);
}

const bool theFireBossScriptClass = [] {
    Add<&GetFireBoss>("GetFireBoss");
    Add<&Drop>("Drop");
    Add<&Reset>("Reset");
    Add<&FinishConversation>("FinishConversation");
    Add<&StartNow>("StartNow");
    return true;
}();

} // namespace

void GrLinkFireBossScript() {}
