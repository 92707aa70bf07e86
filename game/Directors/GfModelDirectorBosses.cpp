// The model director's bosses: built by their identifier and registered under it.
#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfHydraBoss.h"
#include "Character/Bosses/GfIceBoss.h"
#include "Character/Bosses/GfWindBoss.h"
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

// The elders who talk with the hero after the fire, wind and hydra bosses' fights.
constexpr McIdentifier kFireElder{MrFourCC("6sav")};
constexpr McIdentifier kWindElder{MrFourCC("5sav")};
constexpr McIdentifier kHydraElder{MrFourCC("2sav")};

McAutoRefPtr<GcBaseBoss> MakeBoss(McIdentifier bossID)
{
    if (bossID == GcFireBoss::kFireBossID)
        return new GcFireBoss(kFireElder);
    if (bossID == GcWindBoss::kWindBossID)
        return new GcWindBoss(kWindElder);
    if (bossID == GcIceBoss::kIceBossID)
        return new GcIceBoss;
    // The last of the table, 'hydr'.
    return new GcHydraBoss(kHydraElder);
}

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
    // A boss whose art is missing says so in the log and is not built.
    if (const McCatchMessage failure = MrGuard([&] { boss = MakeBoss(bossID); });
        failure.mError != _kNoException) {
        __MrDebugMessageRelease("Boss %s is not added: it could not be built (error '%s')", name.c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
        return false;
    }
    // The ice boss strikes with its fists and is hit on its target: a model without those bones
    // is refused.
    if (bossID == GcIceBoss::kIceBossID) {
        GcIceBoss* ice = static_cast<GcIceBoss*>(static_cast<GcBaseBoss*>(boss));
        if (!ice->HasItsBones()) {
            __MrDebugMessageRelease("Boss %s is not added: its model lacks its fists' or target's bones",
                                    name.c_str());
            ice->CleanUp();
            return false;
        }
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
