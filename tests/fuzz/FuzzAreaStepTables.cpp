// An area's spot-light, hive and conversation tables from arbitrary bytes, each loaded as the
// area load does: spot lights, then hives, then the conversation partners. Everything made goes
// again before the next input.
#include "MfFuzzFile.h"

#include "Character/Bosses/GfHive.h"
#include "Character/Bosses/GfHiveLoader.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Directors/Lighting/GfSpotLoader.h"
#include "cinema/Conversation/GfConversationData.h"
#include "cinema/Conversation/GfConversationLoader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("area.slb", data, size);
    std::vector<_GcAreaInfo> records;
    MrGuard([&] { GcSpotLoader::GetSLKFile("Root/area.slb")->LoadLights(records); });
    MrGuard([&] { GcHiveLoader::GetSLKFile("Root/area.slb")->LoadHives(records, "Root"); });
    MrGuard([&] { GcConversationLoader::GetSLKFile("Root/area.slb")->InitConversation(); });
    for (const _GcAreaInfo& record : records) {
        if (record.whichDirector == kAreaDirector) {
            // Without the area's group the director's own removal stops short: the hive goes here.
            if (auto* hive = dynamic_cast<GcHive*>(GcAreaDirector::Get(record.objID)))
                hive->CleanUp();
            GcAreaDirector::Remove(record.objID);
        } else
            GcLightDirector::Remove(record.objID);
    }
    gConvInfo.clear();
    MrInitFileManager(true);
    return 0;
}
