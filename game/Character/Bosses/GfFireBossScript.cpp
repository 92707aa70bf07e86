// The script class "GcFireBoss". A method called with no boss does nothing.
#include "Character/Bosses/GfBossScriptRows.h"
#include "Character/Bosses/GfFireBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcFireBoss;
using Rows = GtBossRows<B>;

GcFireBoss* GetFireBoss()
{
    return B::GetFireBoss();
}

void Drop(B* boss)
{
    if (boss)
        boss->Drop();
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

// The constant exists for its initializer, which registers the methods during static
// initialization, with no explicit call.
const bool theFireBossScriptClass = [] {
    Add<&GetFireBoss>("GetFireBoss");
    Add<&Drop>("Drop");
    Add<&Rows::Reset>("Reset");
    Add<&Rows::FinishConversation>("FinishConversation");
    Add<&StartNow>("StartNow");
    return true;
}();

} // namespace

// Empty on purpose: a call to it from elsewhere makes a static link keep this object file, and the
// registration above with it.
void GrLinkFireBossScript() {}
