// An area's position and trigger tables from arbitrary bytes, each loaded as its area load does:
// start positions and pickups (sprites included), then trigger boxes and planes. Everything
// made goes again before the next input.
#include "MfFuzzFile.h"

#include "Area/Loading/GfPositionLoader.h"
#include "Area/Loading/GfTriggerLoader.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("area.slb", data, size);
    std::vector<_GcAreaInfo> records;
    MrGuard([&] {
        GcPositionLoader::GetSLKFile("Root/area.slb")->LoadPositions(records, "Root", McIdentifier(1), true);
    });
    MrGuard([&] { GcTriggerLoader::GetSLKFile("Root/area.slb")->LoadTriggers(records, true); });
    GcNoLightDirector::ResetNodes();
    GcCollisionPhysicsGroup::ResetNodes();
    MrInitFileManager(true);
    return 0;
}
