// The script class "GcHydraBoss". A method called with no boss does nothing.
#include "Character/Bosses/GfBossScriptRows.h"
#include "Character/Bosses/GfHydraBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcHydraBoss;
using Rows = GtBossRows<B>;

GcHydraBoss* GetHydraBoss()
{
    return B::GetHydraBoss();
}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcHydraBoss", name);
}

const bool theHydraBossScriptClass = [] {
    Add<&GetHydraBoss>("GetHydraBoss");
    Add<&Rows::Reset>("Reset");
    Add<&Rows::FinishConversation>("FinishConversation");
    return true;
}();

} // namespace

void GrLinkHydraBossScript() {}
