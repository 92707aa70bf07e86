// A move list from arbitrary bytes: the load's checks, then every entry and split read, the
// first move and its splits written, and a lookup of every entry's links.
#include "MfFuzzFile.h"

#include "Character/MoveList/GfCharacterMoveList.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

#include <bit>

namespace {

class Reader : public GcMoveListEnum {
public:
    explicit Reader(const GcCharacterMoveList& list) : mList(list) {}

    bool HandleEntry(GcMoveListBasicEntry& entry) override
    {
        entry.SetAnimIndex(mIndex++);
        entry.SetHorzVelocity(entry.HorzVelocity() + entry.VertVelocity());
        mSum += entry.ValidKeyFlags() + MtULong(entry.Forceable()) + entry.AnimFlags();
        for (MtULong i = 0; i < entry.NumSplits(); ++i) {
            const GcSplitEntry split = entry.Split(i);
            mSum += split.KeyFlags() + std::bit_cast<MtULong>(split.SplitTime()) + split.ActionState();
            MrGuard([&] { mList.LookUp(split.SplitToAnimationID()); });
        }
        MrGuard([&] { mList.LookUp(entry.LinkedAnimationID()); });
        return true;
    }

    const GcCharacterMoveList& mList;
    MtUInt16 mIndex = 0;
    MtULong mSum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("movelist.slb", data, size);
    MrGuard([&] {
        McAutoRefPtr<GcCharacterMoveList> list = GcCharacterMoveList::GetSLKFile("Root/movelist.slb");
        Reader reader(*list);
        list->EnumerateEntries(&reader);
    });
    MrInitFileManager(true);
    return 0;
}
