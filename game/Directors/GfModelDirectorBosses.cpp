// The model director's bosses: built by their identifier and registered under it.
#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfIceBoss.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"

#include <algorithm>
#include <iterator>

namespace {

// The bosses the director builds; the mud and rock bosses build themselves.
constexpr McIdentifier kBosses[] = {McIdentifier(MrFourCC("imon")), McIdentifier(MrFourCC("hydr")),
                                    McIdentifier(MrFourCC("wind")), McIdentifier(MrFourCC("drag"))};

} // namespace

bool GcModelDirector::AddBoss(McIdentifier bossID)
{
    const McFixedStringTemplate<5> name = MrAsString(bossID);
    if (std::find(std::begin(kBosses), std::end(kBosses), bossID) == std::end(kBosses)) {
        __MrDebugMessageRelease("Boss %s is not added: no such boss", name.c_str());
        return false;
    }
    // A second boss of the identifier would take over the first one's input and triggers: it
    // is refused before anything is built.
    if (Get(bossID)) {
        __MrDebugMessageRelease("Boss %s is not added: its identifier is taken", name.c_str());
        return false;
    }
    McAutoRefPtr<GcBaseBoss> boss;
    if (bossID == GcIceBoss::kIceBossID) {
        const McAutoRefPtr<GcIceBoss> ice = new GcIceBoss;
        if (!ice->HasItsBones()) {
            __MrDebugMessageRelease("Boss %s is not added: its model lacks its fists' or target's bones",
                                    name.c_str());
            ice->CleanUp();
            return false;
        }
        boss = static_cast<GcIceBoss*>(ice);
    } else {
        boss = new GcBaseBoss(name.c_str(), bossID);
    }
    const McIdentifier area = GcAreaDirector::sCurAreaID;
    if (TrackUniqueBySlkType(boss->mControllerID, boss->mCharacterID) == 1)
        InitializeAnimationEvents(nullptr, boss, area);
    McCurrentBlockFileScope archive(MrGetCurBlockFile());
    boss->LoadCharBlockHeader();
    LoadSpecialTextures(name.c_str(), boss);
    if (!Insert(boss, boss->mControllerID))
        return false;
    boss->InitializeCollisionPhysics(area, nullptr);
    // Every attack sphere.
    boss->ActivateAttackCollisions(McIdentifier(0));
    return true;
}
