#pragma once
// One particle record of a class's pool: the link to the next free record, followed in memory
// by the class's particle data words, which a live particle holds in its emitter's blocks.
// Data words 0 to 2 are the position, 3 the size and 4 the colour (red, green, blue, alpha
// bytes).

#include "base/MfTypes.h"

#include <cstddef>

struct GtParticle {
    // Every record has room for the five words the renderer reads, whatever its class says.
    static constexpr MtULong kMinDataWords = 5;

    GtParticle* mpNext;

    MtULong* Data()
    {
        return reinterpret_cast<MtULong*>(reinterpret_cast<std::byte*>(this) + sizeof(GtParticle));
    }
    const MtULong* Data() const
    {
        return reinterpret_cast<const MtULong*>(reinterpret_cast<const std::byte*>(this) +
                                                sizeof(GtParticle));
    }
    // Bytes from one record to the next for a class of `dataWords` particle words.
    static constexpr std::size_t Stride(MtULong dataWords)
    {
        const std::size_t words = dataWords < kMinDataWords ? kMinDataWords : dataWords;
        const std::size_t bytes = sizeof(GtParticle) + words * sizeof(MtULong);
        return (bytes + alignof(GtParticle) - 1) / alignof(GtParticle) * alignof(GtParticle);
    }
};
