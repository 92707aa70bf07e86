/*
 * Vets a loaded move-list image once, then hands out its moves and attacks as entries that point
 * into that image. AfterConstruction runs the checks and the accessors rely on them: Move and
 * Attack do plain offset arithmetic and test no index. EnumerateEntries walks both tables, and
 * LookUp is a visitor on that walk, so the first match in table order wins.
 */
#include "Character/MoveList/GfCharacterMoveList.h"

#include "foundation/MfReleaseLog.h"

namespace {

class LookupEnumerator : public GcMoveListEnum {
public:
    explicit LookupEnumerator(McIdentifier wanted) : mWanted(wanted) {}

    // Returning false ends the walk, so mFound keeps the first match; with no match it stays
    // default-built, which LookUp takes as not found.
    bool HandleEntry(GcMoveListBasicEntry& entry) override
    {
        if (entry.AnimID() != mWanted)
            return true;
        mFound = entry;
        return false;
    }

    McIdentifier mWanted;
    GcMoveListBasicEntry mFound;
};

} // namespace

void GcCharacterMoveList::Refuse(const char* fault) const
{
    __MrDebugMessageRelease("Move list %s is damaged: %s", GetFileName().c_str(), fault);
    MrThrow(kFileBad, kNoQualifier);
}

void GcCharacterMoveList::CheckVector(MtULong at, MtULong recordSize, const char* what) const
{
    // Widened to 64 bits so that a huge count can't wrap past the test: 0x10000000 records of 48
    // bytes come to 0x300000000, whose low 32 bits are 0.
    const MtUInt64 count = MrLoadLE32(GetImage() + at + 4);
    const MtUInt64 first = MrLoadLE32(GetImage() + at + 8);
    if (first + count * recordSize > GetImageSize())
        Refuse(what);
}

void GcCharacterMoveList::CheckEntry(const GcMoveListBasicEntry& entry) const
{
    // The split vector takes bytes 32 to 43 of the entry, so the table holding the entry must have
    // passed its own check first.
    CheckVector(entry.Offset() + 32, GcSplitEntry::kSize, "a move's splits lie outside the file");
    if (entry.Forceable() < -1 || entry.Forceable() >= MtInt16(kNumForceableSlots))
        Refuse("a move names a forced-move slot outside 0 to 61");
}

// The game writes speeds and animation indices into the entries where they lie: an entry on the
// header or on an entry of the other table would let such a write move what the checks passed.
void GcCharacterMoveList::CheckTablesApart() const
{
    const MtUInt64 moves = MrLoadLE32(GetImage() + 12);
    const MtUInt64 movesEnd = moves + MtUInt64(NumMoves()) * GcMoveListBasicEntry::kSize;
    const MtUInt64 attacks = MrLoadLE32(GetImage() + 24);
    const MtUInt64 attacksEnd = attacks + MtUInt64(NumAttacks()) * kAttackSize;
    if (moves < kHeaderSize || (NumAttacks() > 0 && attacks < kHeaderSize))
        Refuse("its entries lie on its header");
    // The ranges are half-open, so touching tables pass: two moves at 28 end at 116, and attacks
    // may start there.
    if (NumAttacks() > 0 && attacks < movesEnd && moves < attacksEnd)
        Refuse("its moves and attacks lie on one another");
}

void GcCharacterMoveList::AfterConstruction()
{
    // Must come first, since the later checks read counts and offsets from the header.
    if (GetImageSize() < kHeaderSize)
        Refuse("the file is shorter than its header");
    CheckVector(4, GcMoveListBasicEntry::kSize, "the moves lie outside the file");
    CheckVector(16, kAttackSize, "the attacks lie outside the file");
    if (NumMoves() == 0)
        Refuse("it holds no move");
    CheckTablesApart();
    for (MtULong i = 0; i < NumMoves(); ++i)
        CheckEntry(Move(i));
    for (MtULong i = 0; i < NumAttacks(); ++i)
        CheckEntry(Attack(i));
}

GcMoveListBasicEntry GcCharacterMoveList::Move(MtULong index) const
{
    return {GetImage(), MrLoadLE32(GetImage() + 12) + index * GcMoveListBasicEntry::kSize};
}

GcMoveListBasicEntry GcCharacterMoveList::Attack(MtULong index) const
{
    return {GetImage(), MrLoadLE32(GetImage() + 24) + index * kAttackSize};
}

void GcCharacterMoveList::EnumerateEntries(GcMoveListEnum* visitor) const
{
    for (MtULong i = 0; i < NumMoves(); ++i) {
        GcMoveListBasicEntry entry = Move(i);
        if (!visitor->HandleEntry(entry))
            return;
    }
    for (MtULong i = 0; i < NumAttacks(); ++i) {
        GcMoveListBasicEntry entry = Attack(i);
        if (!visitor->HandleEntry(entry))
            return;
    }
}

GcMoveListBasicEntry GcCharacterMoveList::LookUp(McIdentifier id) const
{
    LookupEnumerator finder(id);
    EnumerateEntries(&finder);
    if (!finder.mFound)
        MrThrow(kCantFindMove, kNoQualifier);
    return finder.mFound;
}
