#pragma once
// The platforms of the fire boss's arena: six platforms 'a' to 'f', whose pieces 01, 03 and 04
// ('pa01' ...) the drop lowers, the slam and the tail sweep knock down and the reset restores.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

#include <array>
#include <cstddef>

// Pieces 01, 03 and 04 of platforms a to f, in that order.
std::array<McIdentifier, 18> GrFirePlatformPieces();
// Piece 1, 3 or 4 of the platform beside the perch of spike position 1 to 6.
McIdentifier GrFirePlatformPiece(MtInt8 spikePos, int piece);
