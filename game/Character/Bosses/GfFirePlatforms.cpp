/*
 * Builds the four-character identifiers of the platform pieces, either as the full set or for one
 * spike position.
 */
#include "Character/Bosses/GfFirePlatforms.h"

namespace {

constexpr int kPieces[] = {1, 3, 4};
// The platform beside each spike position, 1 to 6.
constexpr char kPlatformAt[] = {'b', 'a', 'f', 'e', 'd', 'c'};

// Packs the characters from the high byte down: platform 'a' and piece 3 give 'pa03'.
McIdentifier Piece(char platform, int piece)
{
    return McIdentifier(MtULong('p') << 24 | MtULong(platform) << 16 | MtULong('0') << 8 |
                        MtULong('0' + piece));
}

} // namespace

std::array<McIdentifier, 18> GrFirePlatformPieces()
{
    std::array<McIdentifier, 18> pieces{};
    std::size_t next = 0;
    for (char platform = 'a'; platform <= 'f'; ++platform)
        for (const int piece : kPieces)
            pieces[next++] = Piece(platform, piece);
    return pieces;
}

McIdentifier GrFirePlatformPiece(MtInt8 spikePos, int piece)
{
    // A position outside 1 to 6 falls back to position 1, platform 'b', and so stays inside the
    // table.
    const int at = spikePos >= 1 && spikePos <= 6 ? spikePos - 1 : 0;
    return Piece(kPlatformAt[at], piece);
}
