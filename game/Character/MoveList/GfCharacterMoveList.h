#pragma once
// A character's move list, "Anims/movelist.slb" in its data folder: its moves, then its
// attacks, each naming an animation, how it moves the character, the move that follows it, the
// splits out of it and the forced-move slot it fills. Every load is a fresh copy, so run-time
// changes to an entry (its animation number, its velocities) belong to one character.
//
// The image: @0 character identifier, @4 the moves' and @16 the attacks' counted vectors
// (capacity, count, offset of the first record), 44-byte moves, 48-byte attacks, each with a
// counted vector of 24-byte splits at its byte 32. The load checks that the header, every
// record and every split array lie inside the image, that there is at least one move and that
// every forced-move slot is -1 or 0 to 61; a list that breaks this raises kFileBad, named in the
// release log.

#include "Character/MoveList/GfMoveListEntry.h"
#include "foundation/MfSLKManager.h"

class GcCharacterMoveList : public McSLKFile {
public:
    static constexpr MtULong kHeaderSize = 28;
    static constexpr MtULong kAttackSize = 48;
    static constexpr MtULong kNumForceableSlots = 62;

    explicit GcCharacterMoveList(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing, kFileBad when damaged (see above).
    static McAutoRefPtr<GcCharacterMoveList> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcCharacterMoveList>(path);
    }
    void AfterConstruction();

    MtULong NumMoves() const { return MrLoadLE32(GetImage() + 8); }
    MtULong NumAttacks() const { return MrLoadLE32(GetImage() + 20); }
    GcMoveListBasicEntry Move(MtULong index) const;
    GcMoveListBasicEntry Attack(MtULong index) const;

    // Moves in order, then attacks in order, until the visitor says stop.
    void EnumerateEntries(GcMoveListEnum* visitor) const;
    // The first entry of the animation in that order; kCantFindMove when none has it.
    GcMoveListBasicEntry LookUp(McIdentifier id) const;

private:
    // Raises kFileBad after naming the list and the fault in the release log.
    [[noreturn]] void Refuse(const char* fault) const;
    // The first record of the counted vector at byte at, checked to hold count records of size.
    void CheckVector(MtULong at, MtULong recordSize, const char* what) const;
    void CheckEntry(const GcMoveListBasicEntry& entry) const;
    void CheckTablesApart() const;
};
