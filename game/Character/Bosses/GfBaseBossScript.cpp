// The script class "GcBaseBoss": the effect hooks a boss's animations call for.
#include "Character/Bosses/GfBaseBoss.h"
#include "script/osi/MfOSIBinding.h"

namespace {

void EmitterBegin(GcBaseBoss* boss, MtULong effect, MtULong bone)
{
    if (boss)
        boss->EmitterBegin(effect, bone);
}

void EmitterEnd(GcBaseBoss* boss, MtULong effect, MtULong bone)
{
    if (boss)
        boss->EmitterEnd(effect, bone);
}

const bool theBaseBossScriptClass = [] {
    MrOSIRegisterMethod<&EmitterBegin>(GetGlobalOSISystem(), "GcBaseBoss", "EmitterBegin");
    MrOSIRegisterMethod<&EmitterEnd>(GetGlobalOSISystem(), "GcBaseBoss", "EmitterEnd");
    return true;
}();

} // namespace

void GrLinkBaseBossScript() {}
