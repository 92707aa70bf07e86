// The area director's areas: the current level and area, their block archives, and loading,
// showing, hiding and removing an area through its loader.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/GfVisualObject.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaSource.h"
#include "Area/Save/GfSaver.h"
#include "Character/Bosses/GfHive.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableTexture.h"
#include "render/MfModelHierarchy.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

// Makes a level and then an area current, and loads, shows, hides and removes areas through the
// loader registered under each area's identifier. The level comes first: archive paths and the
// level name given to a loader are built from sLevelID. Archive headers are read on demand and
// then kept, so a change of level or area has to clean the archives up before the next one can be
// read. Models and visual objects made here go into the same registry as the loaders.
constexpr MtULong kGroupFlags = 0x11;

// The registry holds models and objects besides loaders, so an identifier that names one of those
// gives null here, just as an unknown one does.
GcAreaLoader* Loader(McIdentifier area)
{
    return dynamic_cast<GcAreaLoader*>(GcAreaDirector::Get(area));
}

} // namespace

// GcGame::sMainAreaNode must exist by now, since it is dereferenced. The groups are hung in the
// order light, area, nearest.
void GcAreaDirector::Init()
{
    sAreaNode = new McRenderNodeGroup(nullptr, nullptr, kAreaDirector, kGroupFlags);
    sAreaLightNode = new McRenderNodeGroup(nullptr, nullptr, kAreaDirector, kGroupFlags);
    GrAttachNode(*GcGame::sMainAreaNode, sAreaLightNode);
    GrAttachNode(*GcGame::sMainAreaNode, sAreaNode);
    sCurAreaID = kNoIdentifier;
    sNearestNode = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
    GrAttachNode(*GcGame::sMainAreaNode, sNearestNode);
    sIsNewArea = false;
    // The language of the settings, with its fluff table.
    GcSaver::GetLanguage();
}

void GcAreaDirector::SetCurrentLevel(const _McBaseString& level)
{
    // The old area goes while sLevelID still names its level.
    if (sLevelID != kNoIdentifier && sCurAreaID != kNoIdentifier)
        RemoveArea(sCurAreaID);
    sLevelID = McMLOSIFoundation::StringToIdentifier(level);
    // RemoveArea cleans both archives too, but it is skipped when no area is current. A header
    // left loaded would make LoadLevelBlockHeader keep the previous level's archive.
    sLevelBlock.Cleanup();
    sAreaBlock.Cleanup();
    // The level's own tables may sit in its archive: it is current from here on.
    LoadLevelBlockHeader(false);
    // A table that does not load leaves the one it held in place.
    McFixedStringTemplate<128> materials;
    // At most four characters of the name are used: "lev1" gives
    // "Root/Data/Levels/lev1/material.slb".
    materials.Format("Root/Data/Levels/%.4s/material.slb", level.c_str());
    MrGuard([&] { sMaterialTable = GcMaterialTable::GetSLKFile(materials.c_str()); });
    McFixedStringTemplate<128> textures;
    textures.Format("Root/Data/Levels/%.4s/textures.slb", level.c_str());
    MrGuard([&] { sSpecialTextures = GcSpecTextureLoader::GetSLKFile(textures.c_str()); });
    // The fluff table does not depend on the level, so only the level's table is read.
    LoadLanguageTables(level.c_str(), false, true);
    GcSaver::SetLevel(GrLevelNumber(level.c_str()));
}

void GcAreaDirector::SetCurrentArea(const _McBaseString& area)
{
    // Set before the load because LoadAreaBlockHeader builds its path from sCurAreaID.
    sCurAreaID = McMLOSIFoundation::StringToIdentifier(area);
    LoadArea(area, true);
    GcSaver::SetCurrentArea(sCurAreaID.mIdentifier);
}

void GcAreaDirector::LoadArea(const _McBaseString& area, bool show)
{
    // A loader that could not be registered would leave its objects in the scene with no
    // record to take them out again: refuse the area before anything is made.
    const McIdentifier id = McMLOSIFoundation::StringToIdentifier(area);
    if (Get(id)) {
        __MrDebugMessageRelease("Area %s is not loaded: its identifier is taken", area.c_str());
        return;
    }
    // The next GetNearest sees this, clears it and skips the object group and the fades for that
    // one frame.
    sIsNewArea = true;
    McProcessManager::sAreaLoops = 0;
    const McAutoRefPtr<GcAreaLoader> loader = new GcAreaLoader;
    const McFixedStringTemplate<5> level = MrAsString(sLevelID);
    loader->LoadArea(area, _McBaseString(level.c_str()), show);
    // Registered only once loaded: until then ShowArea and HideArea find no loader and do nothing.
    Add(loader, id);
}

void GcAreaDirector::ShowArea(McIdentifier area)
{
    if (const McAutoRefPtr<GcAreaLoader> loader = Loader(area))
        loader->ShowArea();
}

void GcAreaDirector::HideArea(McIdentifier area)
{
    if (const McAutoRefPtr<GcAreaLoader> loader = Loader(area))
        loader->HideArea();
}

void GcAreaDirector::RemoveArea(McIdentifier area)
{
    // This reference keeps the loader alive after Remove drops the registry's own.
    const McAutoRefPtr<GcAreaLoader> loader = Loader(area);
    if (loader)
        loader->CleanUpArea();
    Remove(area);
    sCurAreaID = kNoIdentifier;
    // The caches are flushed after the clean-up, when the area's objects have been dealt with.
    McDrawableModel::FlushCache();
    McDrawableTexture::FlushCache();
    McModelHierarchy::FlushCache();
    GcCharacterMoveInterpreter::ClearAnimDoneArray();
    sAreaBlock.Cleanup();
    sLevelBlock.Cleanup();
}

// The archive becomes current even when its header could not be read.
void GcAreaDirector::LoadLevelBlockHeader(bool asSecond)
{
    if (!sLevelBlock.IsHeaderLoaded()) {
        const McFixedStringTemplate<5> level = MrAsString(sLevelID);
        sLevelBlock.LoadHeaderOrLog(GrArchivePath(level.c_str(), level.c_str()).c_str(), "level",
                                    "the level is loaded without it");
    }
    if (asSecond)
        MrSetCurSecondBlockFile(&sLevelBlock);
    else
        MrSetCurBlockFile(&sLevelBlock);
}

void GcAreaDirector::LoadAreaBlockHeader()
{
    if (!sAreaBlock.IsHeaderLoaded())
        sAreaBlock.LoadHeaderOrLog(
            GrArchivePath(MrAsString(sLevelID).c_str(), MrAsString(sCurAreaID).c_str()).c_str(), "area",
            "the area is loaded without it");
    MrSetCurBlockFile(&sAreaBlock);
}

// Neither RemoveArea nor SetCurrentLevel cleans this archive up, so its header stays loaded across
// levels.
void GcAreaDirector::LoadCharTexBlockHeader(bool asSecond)
{
    if (!sCharTexBlock.IsHeaderLoaded())
        sCharTexBlock.LoadHeader("Root/Data/Characters/textures.blk");
    if (asSecond)
        MrSetCurSecondBlockFile(&sCharTexBlock);
    else
        MrSetCurBlockFile(&sCharTexBlock);
}

bool GcAreaDirector::AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos,
                                 const char* directory, McIdentifier area, bool show)
{
    const McAutoRefPtr<GcArea> model = new GcArea(name, id, pos, directory, area, show);
    sMainAreaID = id;
    // Special textures are applied before the model can be found through the registry.
    if (sSpecialTextures)
        sSpecialTextures->LoadTextures(directory, model);
    return Add(model, id);
}

bool GcAreaDirector::AddVisualObjectInstance(const char* directory, const char* name, McIdentifier id,
                                             McIdentifier area)
{
    const McAutoRefPtr<GcVisualObject> object = new GcVisualObject(directory, name, id, area);
    // Groups are searched by node identifier, so the node carries the one it is registered under.
    object->mID = id;
    return Add(object, id);
}
