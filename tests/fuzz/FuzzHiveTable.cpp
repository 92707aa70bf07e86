// An area's hive table from arbitrary bytes, its hives made as the area load makes them and then
// run: frames enough for a creature of the table's kind to be asked for, hits until a hive with
// life is destroyed, a frame after its death and a reset. Everything made goes again before the
// next input.
#include "MfFuzzFile.h"

#include "Character/Bosses/GfHive.h"
#include "Character/Bosses/GfHiveLoader.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

namespace {

void Run(GcHive& hive)
{
    constexpr double kStep = 0.125;
    double time = 0.0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            hive.Process(time += kStep, kStep);
    };
    frames(13);
    for (int hit = 0; hit < 16 && hive.mState != GcHive::kHiveDead; ++hit) {
        hive.Hurt(GcHive::kHitDamage);
        frames(4);
    }
    frames(1);
    hive.Reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("hive.slb", data, size);
    std::vector<_GcAreaInfo> records;
    MrGuard([&] { GcHiveLoader::GetSLKFile("Root/hive.slb")->LoadHives(records, "Root"); });
    for (const _GcAreaInfo& record : records) {
        if (auto* hive = dynamic_cast<GcHive*>(GcAreaDirector::Get(record.objID))) {
            MrGuard([&] { Run(*hive); });
            hive->CleanUp();
        }
        GcAreaDirector::Remove(record.objID);
    }
    MrInitFileManager(true);
    return 0;
}
