// A character kind's AI table and body box from arbitrary bytes: the load's size checks, then
// every field read.
#include "MfFuzzFile.h"

#include "Character/AI/GfAIInfoSLK.h"
#include "Character/GfCylinderSLK.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("table.slb", data, size);
    volatile float sum = 0.0f;
    MrGuard([&] {
        McAutoRefPtr<GcAIInfoSLK> ai = GcAIInfoSLK::GetSLKFile("Root/table.slb");
        sum = sum + ai->PatrolRadius() + ai->MaxTimeToIdle() + ai->MinTimeToIdle() + ai->MaxTimeToPatrol() +
              ai->MinTimeToPatrol() + float(ai->ErraticRating()) + float(ai->HitPoints()) +
              float(ai->AttackType()) + float(ai->Flying()) + float(ai->Benign()) +
              float(ai->ProjectileSprite().size());
    });
    MrGuard([&] {
        McAutoRefPtr<GcCylinderSLK> box = GcCylinderSLK::GetSLKFile("Root/table.slb");
        sum = sum + box->Min().mX + box->Max().mZ;
    });
    MrInitFileManager(true);
    return 0;
}
