/*
 * Looks up one speaker's camera values by walking the table's fixed 40-byte rows in order, with
 * the row vector read from the root of the image.
 */
#include "cinema/Conversation/GfConversationCharacter.h"

#include "base/MfError.h"

void GcConversationCharacter::Check() const
{
    CheckRows(McSLKVector<McSLKRecord>(Root(), kRowSize), kRowSize);
}

std::optional<_GtConvCharInfoSlk> GcConversationCharacter::GetCharInfo(MtULong id) const
{
    std::optional<_GtConvCharInfoSlk> found;
    MrGuard([&] {
        const McSLKVector<McSLKRecord> rows(Root(), kRowSize);
        // Checked before the walk, so a table with rows outside the image gives none even when the
        // wanted row itself is whole: the guard keeps the error in and found stays empty.
        CheckRows(rows, kRowSize);
        for (MtULong r = 0; r < rows.Count() && !found; ++r) {
            const McSLKRecord row = rows[r];
            if (row.U32(0) != id)
                continue;
            found = _GtConvCharInfoSlk{McIdentifier(row.U32(0)),
                                       McIdentifier(row.U32(4)),
                                       row.Float(8),
                                       row.Float(12),
                                       row.Float(16),
                                       row.Float(20),
                                       row.Float(24),
                                       row.Float(28),
                                       row.Float(32),
                                       row.U8(36)};
        }
    });
    return found;
}
