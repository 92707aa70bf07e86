// The script class "GcWindBoss". A method called with no boss does nothing.
#include "Character/Bosses/GfBossScriptRows.h"
#include "Character/Bosses/GfWindBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcWindBoss;
using Rows = GtBossRows<B>;

GcWindBoss* GetWindBoss()
{
    return B::GetWindBoss();
}

void Start(B* boss)
{
    if (boss)
        boss->Start();
}

// With no boss the answer is false, the same as for a boss whose flag is clear.
bool NeedsIntro(B* boss)
{
    return boss && boss->mNeedsIntro;
}

void IntroFinished(B* boss)
{
    if (boss)
        boss->IntroFinished();
}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcWindBoss", name);
}

// Initialising this constant runs the registrations during static initialisation, so
// GetGlobalOSISystem() must already work that early.
const bool theWindBossScriptClass = [] {
    Add<&GetWindBoss>("GetWindBoss");
    Add<&Start>("Start");
    Add<&Rows::Reset>("Reset");
    Add<&NeedsIntro>("NeedsIntro");
    Add<&IntroFinished>("IntroFinished");
    Add<&Rows::FinishConversation>("FinishConversation");
    return true;
}();

} // namespace

// The body is empty, but a reference to this symbol makes the linker pull this object, and the
// registrations above, out of a static library.
void GrLinkWindBossScript() {}
