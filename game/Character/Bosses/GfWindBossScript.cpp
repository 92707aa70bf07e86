// The script class "GcWindBoss". A method called with no boss does nothing.
#include "Character/Bosses/GfWindBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcWindBoss;

GcWindBoss* GetWindBoss()
{
    return B::GetWindBoss();
}

void Start(B* boss)
{
    if (boss)
        boss->Start();
}

void Reset(B* boss)
{
    if (boss)
        boss->Reset();
}

bool NeedsIntro(B* boss)
{
    return boss && boss->mNeedsIntro;
}

void IntroFinished(B* boss)
{
    if (boss)
        boss->IntroFinished();
}

void FinishConversation(B* boss)
{
    if (boss)
        boss->FinishConversation();
}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcWindBoss", name);
}

const bool theWindBossScriptClass = [] {
    Add<&GetWindBoss>("GetWindBoss");
    Add<&Start>("Start");
    Add<&Reset>("Reset");
    Add<&NeedsIntro>("NeedsIntro");
    Add<&IntroFinished>("IntroFinished");
    Add<&FinishConversation>("FinishConversation");
    return true;
}();

} // namespace

void GrLinkWindBossScript() {}
