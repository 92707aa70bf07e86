#include "tests/support/MfArenaSqueeze.h"

#include "foundation/MfMemory.h"

#include <algorithm>

McArenaSqueeze::McArenaSqueeze(MtULong leave)
{
    // A refused request halves the next one; recovery runs at every refusal, as it would.
    for (std::size_t size = kArenaSize; size >= McQelMemArena::kGranule;) {
        const MtULong free = MrTotalOfFreeBlocks();
        if (free <= leave + McQelMemArena::kHeaderSize)
            break;
        const std::size_t request = std::min<std::size_t>(size, free - leave - McQelMemArena::kHeaderSize);
        if (void* block = MrMalloc(request))
            mHeld.push_back(block);
        else
            size /= 2;
    }
}

McArenaSqueeze::~McArenaSqueeze()
{
    for (void* block : mHeld)
        MrFree(block);
}
