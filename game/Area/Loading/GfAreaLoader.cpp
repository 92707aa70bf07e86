#include "Area/Loading/GfAreaLoader.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/Loading/GfAreaSource.h"
#include "Area/Loading/GfCharacterLoader.h"
#include "Area/Loading/GfInstanceLoader.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Area/Loading/GfObjectLoader.h"
#include "Area/Loading/GfPositionLoader.h"
#include "Area/Loading/GfReportedFailure.h"
#include "Area/Loading/GfTriggerLoader.h"
#include "Audio/Gf3DSoundLoader.h"
#include "Character/Bosses/GfHiveLoader.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfDefaultLighting.h"
#include "Directors/Lighting/GfLightLoader.h"
#include "Directors/Lighting/GfSpotLoader.h"
#include "Object/Moveables/GfVineLoader.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "base/MfError.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

// One table step: the getter and the load run inside a guard; a failure ends the step, is
// written to the release log and is otherwise dropped. A table that is not there is no failure
// worth a line (most areas lack some), nor is one whose cause has its own line already. True
// when the step failed.
template <class Body> bool TableStep(const McFixedStringTemplate<64>& path, Body&& body)
{
    const McCatchMessage failure = MrGuard(static_cast<Body&&>(body));
    if (failure.mError == _kNoException)
        return false;
    if (failure.mQualifier == kReportedQualifier ||
        (failure.mError == kFileOpen && !MrBlockFileExists(path.c_str())))
        return true;
    __MrDebugMessageRelease("Area table %s skipped: error '%s'", path.c_str(),
                            MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
    return true;
}

template <class Table>
McFixedStringTemplate<64> TablePath(const _McBaseString& level, const _McBaseString& area)
{
    McFixedStringTemplate<64> path;
    path.Format(Table::kFileNameFormat, level.c_str(), area.c_str(), area.c_str());
    return path;
}

// A hero that was swimming in the old area arrives dry and at normal animation speed.
void ResetHeroForLoad()
{
    if (!GcGame::sRuk || !GcGame::sRuk->mMotionSystem)
        return;
    GcMotionSystem& motion = *GcGame::sRuk->mMotionSystem;
    motion.mWaterLevel = -5000.0f;
    if (motion.mCharMoveInterpreter && motion.mCharMoveInterpreter->mZirivuv)
        motion.mCharMoveInterpreter->mZirivuv->mAnimationScalar = 1.0f;
}

} // namespace

void GcAreaLoader::LoadArea(const _McBaseString& area, const _McBaseString& level, bool show)
{
    // A script that switches areas waits on the load, which takes seconds on its own: that time
    // is not the script's.
    const McOSICallBudget::McAreaLoad timeOut;
    // Whatever way the load ends, the bar and the black-out come down.
    GcLoadingBar loadingBar(GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
    ResetHeroForLoad();

    mShown = show;
    McFixedStringTemplate<64> directory;
    directory.Format("Root/Data/Levels/%.4s/%.4s", level.c_str(), area.c_str());
    const McFixedStringTemplate<64> objectPath = TablePath<GcObjectLoader>(level, area);
    const McFixedStringTemplate<64> positionPath = TablePath<GcPositionLoader>(level, area);
    const McFixedStringTemplate<64> lightPath = TablePath<GcLightLoader>(level, area);
    const McFixedStringTemplate<64> spotPath = TablePath<GcSpotLoader>(level, area);
    const McFixedStringTemplate<64> triggerPath = TablePath<GcTriggerLoader>(level, area);
    const McFixedStringTemplate<64> characterPath = TablePath<GcCharacterLoader>(level, area);
    const McFixedStringTemplate<64> instancePath = TablePath<GcInstanceLoader>(level, area);

    GcAreaDirector::LoadLevelBlockHeader(true);
    GcAreaDirector::LoadAreaBlockHeader();
    // An area the data cannot give would leave the hero in an empty world: the game stops with the
    // file that fails named, not with the first script call that finds nothing there.
    const McAreaSource source =
        GrFindArea(level.c_str(), area.c_str(), GcAreaDirector::sLevelBlock, GcAreaDirector::sAreaBlock);
    if (source.mFound == McAreaSource::kUnreadable)
        MrOSIError("The area \"%s\" cannot be loaded: %s", area.c_str(), source.mFault.c_str());
    if (source.mFound == McAreaSource::kNotAFileName) {
        __MrDebugMessageRelease("The area \"%s\" is not loaded: its name holds a path separator",
                                area.c_str());
        return;
    }
    mAreaID = McMLOSIFoundation::StringToIdentifier(area);
    const MtUInt8 levelNumber = GrLevelNumber(level.c_str());

    loadingBar.AddTransition(GcCollisionPhysicsGroup::sFadeState == GcCollisionPhysicsGroup::kNoFade);
    loadingBar.Frame();

    // Every table stays loaded until the load ends.
    McAutoRefPtr<GcObjectLoader> objects;
    McAutoRefPtr<GcPositionLoader> positions;
    McAutoRefPtr<GcLightLoader> lights;
    McAutoRefPtr<GcSpotLoader> spots;
    McAutoRefPtr<GcTriggerLoader> triggers;
    McAutoRefPtr<GcCharacterLoader> characters;
    McAutoRefPtr<GcInstanceLoader> instances;

    loadingBar.Step(0);
    TableStep(objectPath, [&] {
        if ((objects = GcObjectLoader::GetSLKFile(objectPath.c_str())))
            objects->LoadObjects(mAreaID, mAreaInfo, directory.c_str(), loadingBar, show);
    });
    loadingBar.Step(8);
    TableStep(positionPath, [&] {
        if ((positions = GcPositionLoader::GetSLKFile(positionPath.c_str())))
            positions->LoadPositions(mAreaInfo, directory.c_str(), mAreaID, show);
    });
    loadingBar.Step(9);
    if (TableStep(lightPath, [&] {
            if ((lights = GcLightLoader::GetSLKFile(lightPath.c_str())))
                lights->LoadLights(mAreaInfo, levelNumber);
        }))
        GrSetDefaultLighting(mAreaInfo, levelNumber);
    TableStep(spotPath, [&] {
        if ((spots = GcSpotLoader::GetSLKFile(spotPath.c_str())))
            spots->LoadLights(mAreaInfo);
    });
    loadingBar.Step(10);
    TableStep(triggerPath, [&] {
        if ((triggers = GcTriggerLoader::GetSLKFile(triggerPath.c_str())))
            triggers->LoadTriggers(mAreaInfo, show);
    });
    loadingBar.Step(12);
    TableStep(characterPath, [&] {
        if ((characters = GcCharacterLoader::GetSLKFile(characterPath.c_str())))
            characters->LoadCharacters(mAreaInfo, mAreaID, loadingBar, show);
    });
    loadingBar.Step(13);
    TableStep(instancePath, [&] {
        if ((instances = GcInstanceLoader::GetSLKFile(instancePath.c_str())))
            instances->LoadInstances(mAreaID, mAreaInfo, directory.c_str(), show);
    });
    loadingBar.Step(14);
    Gc3DSoundLoader::CreateAreaSounds(level.c_str(), area.c_str(), mAreaID, mAreaInfo);
    loadingBar.Step(15);
    // The engine guards its own table.
    if (gConversationEngine)
        gConversationEngine->LoadConversation(level, area);
    // Most areas have no emitters and no vines: a missing table is no failure.
    const McFixedStringTemplate<64> emitterPath = TablePath<GcEmitterLoader>(level, area);
    if (MrBlockFileExists(emitterPath.c_str()))
        TableStep(emitterPath, [&] {
            if (const McAutoRefPtr<GcEmitterLoader> emitters =
                    GcEmitterLoader::GetSLKFile(emitterPath.c_str()))
                emitters->Load(mAreaID);
        });
    const McFixedStringTemplate<64> vinePath = TablePath<GcVineLoader>(level, area);
    if (MrBlockFileExists(vinePath.c_str()))
        TableStep(vinePath, [&] {
            if (const McAutoRefPtr<GcVineLoader> vines = GcVineLoader::GetSLKFile(vinePath.c_str()))
                vines->LoadVines(mAreaInfo);
        });
    const McFixedStringTemplate<64> hivePath = TablePath<GcHiveLoader>(level, area);
    TableStep(hivePath, [&] {
        if (const McAutoRefPtr<GcHiveLoader> hives = GcHiveLoader::GetSLKFile(hivePath.c_str()))
            hives->LoadHives(mAreaInfo, directory.c_str());
    });
    loadingBar.Step(16);
}
