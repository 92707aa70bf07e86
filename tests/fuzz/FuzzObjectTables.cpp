// An area's object, character and instance tables from arbitrary bytes, each loaded as its area
// load does: area models, characters and visual objects. Everything made goes again before the
// next input.
#include "MfFuzzFile.h"

#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfCharacterLoader.h"
#include "Area/Loading/GfInstanceLoader.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Area/Loading/GfObjectLoader.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfDrawableModel.h"
#include "render/MfScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No device: the loaders' frames draw nothing.
    static const bool screens = (MrInitScreenManager(false), true);
    (void)screens;
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("area.slb", data, size);
    {
        const GcLoadingBar bar(640.0f, 480.0f);
        const McAutoRefPtr<GcAreaLoader> area = new GcAreaLoader;
        MrGuard([&] {
            GcObjectLoader::GetSLKFile("Root/area.slb")
                ->LoadObjects(McIdentifier(1), area->mAreaInfo, "Root", bar, true);
        });
        MrGuard([&] {
            GcCharacterLoader::GetSLKFile("Root/area.slb")
                ->LoadCharacters(area->mAreaInfo, McIdentifier(1), bar, true);
        });
        MrGuard([&] {
            GcInstanceLoader::GetSLKFile("Root/area.slb")
                ->LoadInstances(McIdentifier(1), area->mAreaInfo, "Root", true);
        });
        area->CleanUpArea();
    }
    // With no HUD group the bar's items stay registered until the registry is emptied.
    GrInitHudDirector(true);
    McDrawableModel::FlushCache();
    MrInitFileManager(true);
    return 0;
}
