// Move lists written by the tools' writer: enumeration and lookup order, split arrays at odd
// offsets, per-character copies, and damaged lists refused whole.
#include "Character/MoveList/GfCharacterMoveList.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfMoveListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes move lists to a file through the fixture, reads them back with
// GcCharacterMoveList::GetSLKFile and checks what the loaded list answers. Entry() makes the input
// moves, Load() does the write and the read, and Collector records the order in which the list
// hands out its entries. The last test patches bytes of a good image instead and compares the
// error that each load raises. Every load reads the same movelist.slb, so the bytes must be
// written before the load that is meant to see them.
constexpr MtULong kIdle = MrFourCC("idle"), kWalk = MrFourCC("walk"), kKick = MrFourCC("kick");

// The default slot -1 loads without error, as the unforced kick in the last test shows, while -2
// is refused there.
MtMoveListEntry Entry(MtULong anim, MtInt16 slot = -1, std::vector<MtMoveListSplit> splits = {})
{
    MtMoveListEntry entry;
    entry.mAnimID = anim;
    entry.mForceable = slot;
    // A nonzero marker, read back through AnimIndex() to show that the field survives the write
    // and the load.
    entry.mAnimIndex = 99;
    entry.mSplits = std::move(splits);
    return entry;
}

class Collector : public GcMoveListEnum {
public:
    explicit Collector(std::size_t stopAfter = 100) : mStopAfter(stopAfter) {}
    bool HandleEntry(GcMoveListBasicEntry& entry) override
    {
        mSeen.push_back(entry.AnimID().mIdentifier);
        // Returning false ends the enumeration. With a limit of 2 the second entry is still
        // recorded, then 2 < 2 fails and no third one arrives.
        return mSeen.size() < mStopAfter;
    }
    std::size_t mStopAfter;
    std::vector<MtULong> mSeen;
};

class MoveListTest : public MfFileFixture {
protected:
    McAutoRefPtr<GcCharacterMoveList> Load(const std::vector<MtUInt8>& bytes)
    {
        Write("movelist.slb", bytes);
        return GcCharacterMoveList::GetSLKFile("Root/movelist.slb");
    }
};

TEST_F(MoveListTest, MovesComeBeforeAttacksAndTheFirstMatchWins)
{
    const MtMoveListSplit toWalk{0x400, kWalk, 0.1f, 0.2f, -1.0f, 3};
    const MtMoveListSplit toKick{0x1, kKick, 0.0f, 0.0f, 0.5f, 0};
    MtMoveListEntry walk = Entry(kWalk, 16);
    walk.mHorzVelocity = 4.0f;
    walk.mAnimFlags = 0x2;
    walk.mValidKeyFlags = 0x8000;
    walk.mLinkedAnimationID = kIdle;
    MtMoveListEntry kick = Entry(kKick, 7);
    // The second kick differs from the first in slot and speed, so a lookup that picked the later
    // duplicate would not equal Attack(0).
    kick.mHorzVelocity = 9.0f;
    // The split arrays lie at odd offsets.
    McAutoRefPtr<GcCharacterMoveList> list = Load(
        MrMoveListImage(0, {Entry(kIdle, 0, {toWalk, toKick}), walk, Entry(kWalk)}, {Entry(kKick), kick}, 1));

    Collector all;
    list->EnumerateEntries(&all);
    EXPECT_EQ(all.mSeen, (std::vector<MtULong>{kIdle, kWalk, kWalk, kKick, kKick}));
    Collector two(2);
    list->EnumerateEntries(&two);
    EXPECT_EQ(two.mSeen.size(), 2u);

    const GcMoveListBasicEntry found = list->LookUp(kWalk);
    // The walk stands at index 1 and again at index 2; the later one has no speed, slot or key
    // flags of its own.
    EXPECT_EQ(found, list->Move(1));
    EXPECT_EQ(found.Forceable(), 16);
    EXPECT_EQ(found.HorzVelocity(), 4.0f);
    EXPECT_EQ(found.AnimFlags(), 0x2);
    EXPECT_EQ(found.ValidKeyFlags(), 0x8000u);
    EXPECT_EQ(found.LinkedAnimationID(), McIdentifier(kIdle));
    EXPECT_EQ(found.AnimIndex(), 99);
    EXPECT_EQ(list->LookUp(kKick), list->Attack(0));

    const GcMoveListBasicEntry idle = list->LookUp(kIdle);
    ASSERT_EQ(idle.NumSplits(), 2u);
    EXPECT_EQ(idle.Split(0).KeyFlags(), 0x400u);
    EXPECT_EQ(idle.Split(0).SplitToAnimationID(), McIdentifier(kWalk));
    EXPECT_EQ(idle.Split(0).SplitTime(), -1.0f);
    EXPECT_EQ(idle.Split(0).ActionState(), 3);
    EXPECT_EQ(idle.Split(1).SplitTime(), 0.5f);
    EXPECT_EQ(list->LookUp(kWalk).NumSplits(), 0u);

    EXPECT_EQ(MrRaised([&] { list->LookUp(MrFourCC("swim")); }), kCantFindMove);
}

TEST_F(MoveListTest, EachLoadIsACopyOfItsOwn)
{
    const std::vector<MtUInt8> bytes = MrMoveListImage(0, {Entry(kIdle), Entry(kWalk)}, {});
    McAutoRefPtr<GcCharacterMoveList> first = Load(bytes);
    McAutoRefPtr<GcCharacterMoveList> second = GcCharacterMoveList::GetSLKFile("Root/movelist.slb");
    // The entry is a temporary, yet the next LookUp sees the new speed: an entry refers to the
    // list's own data rather than holding a copy.
    first->LookUp(kWalk).SetHorzVelocity(12.5f);
    // Two different bytes, so a swapped byte order or a half-written value would show.
    first->LookUp(kWalk).SetAnimIndex(0x0102);
    EXPECT_EQ(first->LookUp(kWalk).HorzVelocity(), 12.5f);
    EXPECT_EQ(first->LookUp(kWalk).AnimIndex(), 0x0102);
    EXPECT_EQ(first->LookUp(kWalk).NumSplits(), 0u);
    EXPECT_EQ(second->LookUp(kWalk).HorzVelocity(), 0.0f);
}

TEST_F(MoveListTest, DamagedListsAreRefused)
{
    const std::vector<MtUInt8> good = MrMoveListImage(0, {Entry(kIdle, 0, {{}})}, {Entry(kKick)});
    // Byte offsets of the image: the move count, the first move's split count and offset, the
    // first move's slot.
    constexpr std::size_t kMoveCount = 8, kMoveAt = 12, kAttackAt = 24, kSlot = 28 + 10,
                          kSplitCount = 28 + 36;
    // Patches a fresh copy of the good image, so each case carries a single fault.
    const auto with = [&](std::size_t at, MtULong value) {
        std::vector<MtUInt8> bytes = good;
        MrStoreLE32(&bytes[at], value);
        return bytes;
    };
    // The slot is 16 bits wide and is stored low byte first; with() would also overwrite the two
    // bytes after it. For -2 the bytes are 0xFE and 0xFF.
    const auto slot = [&](MtInt16 value) {
        std::vector<MtUInt8> bytes = good;
        bytes[kSlot] = MtUInt8(value);
        bytes[kSlot + 1] = MtUInt8(MtUInt16(value) >> 8);
        return bytes;
    };
    // Some faults stay inside the file: a move offset of size - 8 leaves 8 bytes, too few for a
    // move whose split count alone lies 36 bytes in, and an attack offset of 48 falls within the
    // first move, which starts at 28.
    const struct {
        const char* fault;
        std::vector<MtUInt8> bytes;
        McError error;
    } cases[] = {
        {"no moves", MrMoveListImage(0, {}, {Entry(kKick)}), kFileBad},
        {"shorter than its header", std::vector<MtUInt8>(good.begin(), good.begin() + 20), kFileBad},
        {"moves past the end", with(kMoveCount, 1000), kFileBad},
        {"huge move count", with(kMoveCount, 0xFFFFFFFF), kFileBad},
        {"moves start past the end", with(kMoveAt, MtULong(good.size() - 8)), kFileBad},
        {"splits past the end", with(kSplitCount, 5000), kFileBad},
        {"moves on the header", with(kMoveAt, 4), kFileBad},
        {"attacks on the moves", with(kAttackAt, 28 + 20), kFileBad},
        {"slot 62", slot(62), kFileBad},
        {"slot -2", slot(-2), kFileBad},
        {"relocation outside", with(good.size() - 12, 0x7FFFFFF0), kFileBad},
    };
    for (const auto& c : cases) {
        Write("movelist.slb", c.bytes);
        EXPECT_EQ(MrRaised([] { GcCharacterMoveList::GetSLKFile("Root/movelist.slb"); }), c.error) << c.fault;
    }
    // Slot 61 is the highest accepted, one below the refused 62. It goes through the same
    // patching, so the refusals come from the values and not from the helper.
    Write("movelist.slb", slot(61));
    EXPECT_EQ(MrRaised([] { GcCharacterMoveList::GetSLKFile("Root/movelist.slb"); }), _kNoException);
    EXPECT_EQ(MrRaised([] { GcCharacterMoveList::GetSLKFile("Root/missing.slb"); }), kFileOpen);
}

} // namespace
