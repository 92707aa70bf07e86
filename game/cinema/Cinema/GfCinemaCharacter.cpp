/*
 * Loads and checks the character table and answers the questions that set-up and playback share:
 * the order in which rows are handled, the level's mask, and whether a controller has a usable
 * character. Nothing here changes a character.
 */
#include "cinema/Cinema/GfCinemaCharacter.h"

#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"

#include <algorithm>

McAutoRefPtr<GcCinemaCharacter> GcCinemaCharacter::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaCharacter> table = McSLKManager::GetSLKFile<GcCinemaCharacter>(fileName);
    const McSLKVector<McSLKRecord> rows = table->GetRows();
    table->CheckRows(rows, kRowSize);
    // The rows themselves are checked first, since each one's key vector is reached through the
    // field at offset 20.
    for (MtULong r = 0; r < rows.Count(); ++r)
        table->CheckRows(McSLKVector<McSLKRecord>(rows[r].Record(20), kKeySize), kKeySize);
    return table;
}

std::vector<MtULong> GcCinemaCharacter::ProcessingOrder() const
{
    const McSLKVector<McSLKRecord> rows = GetRows();
    std::vector<MtULong> order(rows.Count());
    for (MtULong r = 0; r < rows.Count(); ++r)
        order[r] = r;
    // Sorts indices and leaves the table alone: kinds 5, 2, 5 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](MtULong a, MtULong b) { return rows[a].U32(4) < rows[b].U32(4); });
    return order;
}

// Only digit 5 depends on the area; digits outside 2 to 6 have no mask.
McIdentifier GcCinemaCharacter::LevelMask(MtUInt8 levelDigit, McIdentifier area)
{
    switch (levelDigit) {
    case 2:
        return MrFourCC("mk0a");
    case 3:
        return MrFourCC("mk1a");
    case 4:
        return MrFourCC("mk2a");
    case 5:
        return area == McIdentifier(MrFourCC("hive")) ? MrFourCC("mkaa") : MrFourCC("mk3a");
    case 6:
        return MrFourCC("mk4a");
    default:
        return kNoIdentifier;
    }
}

// Callers may use the move interpreter of a returned character without testing it again.
GcCharacter* GrCinemaCharacter(McIdentifier controller)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(controller));
    return character && character->mMoveInterpreter ? character : nullptr;
}
