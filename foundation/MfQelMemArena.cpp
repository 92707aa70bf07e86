#include "foundation/MfQelMemArena.h"

#include <cstdint>
#include <iterator>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARVINE_ARENA_POISONING 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUARVINE_ARENA_POISONING 1
#endif

#ifdef QUARVINE_ARENA_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Freed payloads are poisoned under AddressSanitizer, so a use after MrFree is reported as it
// would be for the C library's heap. Memory never handed out stays as it is: poisoning the whole
// arena up front would touch 25 MB of shadow in every process.
void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#ifdef QUARVINE_ARENA_POISONING
    __asan_poison_memory_region(p, n);
#endif
}

void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n)
{
#ifdef QUARVINE_ARENA_POISONING
    __asan_unpoison_memory_region(p, n);
#endif
}

} // namespace

struct McQelMemArena::Header {
    MtULong mSize = 0; // payload bytes after the header, a multiple of 32
    MtULong mUnused = 0;
    Header* mNext = nullptr; // next free block by address, while on the free list
    unsigned char mReserved[16] = {};

    unsigned char* Payload() { return reinterpret_cast<unsigned char*>(this) + kHeaderSize; }
    unsigned char* End() { return Payload() + mSize; }
    static Header* Of(const void* payload)
    {
        return reinterpret_cast<Header*>(
            const_cast<unsigned char*>(static_cast<const unsigned char*>(payload)) - kHeaderSize);
    }
};
const McQelMemArena::SearchFunction McQelMemArena::kStrategies[1] = {&McQelMemArena::FirstFit};

void McQelMemArena::Initialize(void* start, void* end)
{
    static_assert(sizeof(Header) == kHeaderSize);
    mStart = static_cast<unsigned char*>(start);
    mEnd = static_cast<unsigned char*>(end);
    Unpoison(mStart, kHeaderSize);
    Header* whole = new (mStart) Header;
    whole->mSize = MtULong(mEnd - mStart) - kHeaderSize;
    mFreeList = whole;
    mStrategyTop = -1;
    SetAllocationStrategy(0);
}

void McQelMemArena::SetAllocationStrategy(ALLOCATION_STRATEGY strategy)
{
    if (mStrategyTop + 1 < kStrategyDepth)
        mStrategies[++mStrategyTop] = strategy;
}

void McQelMemArena::RestoreAllocationStrategy()
{
    if (mStrategyTop > 0)
        --mStrategyTop;
}

McQelMemArena::Header* McQelMemArena::FirstFit(MtULong rounded) const
{
    for (Header* block = mFreeList; block; block = block->mNext) {
        if (block->mSize >= rounded)
            return block;
    }
    return nullptr;
}

void* McQelMemArena::AllocateBlock(std::size_t size)
{
    if (!mStart || size > 0xFFFFFFFFu - (kGranule - 1))
        return nullptr;
    MtULong rounded = (MtULong(size) + (kGranule - 1)) & ~(kGranule - 1);
    ALLOCATION_STRATEGY strategy = mStrategies[mStrategyTop];
    Header* block = (this->*kStrategies[strategy < std::size(kStrategies) ? strategy : 0])(rounded);
    if (!block)
        return nullptr;
    Unlink(block);
    MtULong left = block->mSize - rounded;
    if (left >= kHeaderSize) {
        block->mSize = rounded;
        unsigned char* rest = block->End();
        Unpoison(rest, kHeaderSize);
        Header* remainder = new (rest) Header;
        remainder->mSize = left - kHeaderSize;
        // A remainder with no payload is never put on the free list; its 32 bytes stay unused.
        if (remainder->mSize > 0)
            Insert(remainder);
        else
            Poison(rest, kHeaderSize);
    }
    Unpoison(block->Payload(), block->mSize);
    return block->Payload();
}

void McQelMemArena::FreeBlock(void* p)
{
    if (!p)
        return;
    Header* block = Header::Of(p);
    Poison(block->Payload(), block->mSize);
    Header* before = Insert(block);
    Header* after = block->mNext;
    if (after && reinterpret_cast<unsigned char*>(after) == block->End()) {
        block->mSize += after->mSize + kHeaderSize;
        block->mNext = after->mNext;
        Poison(after, kHeaderSize);
    }
    if (before && before->End() == reinterpret_cast<unsigned char*>(block)) {
        before->mSize += block->mSize + kHeaderSize;
        before->mNext = block->mNext;
        Poison(block, kHeaderSize);
    }
}

MtULong McQelMemArena::GetBlockSize(const void* p)
{
    return p ? Header::Of(p)->mSize : 0;
}

MtULong McQelMemArena::GetAvailableMemory() const
{
    MtULong total = 0;
    for (Header* block = mFreeList; block; block = block->mNext)
        total += block->mSize + kHeaderSize;
    return total;
}

// The dump writes nothing; callers may ask for it freely.
void McQelMemArena::DumpBlocks() const {}

// Links block into the free list by address; returns the free block before it, or null when it
// became the head.
McQelMemArena::Header* McQelMemArena::Insert(Header* block)
{
    if (!mFreeList || block < mFreeList) {
        block->mNext = mFreeList;
        mFreeList = block;
        return nullptr;
    }
    Header* before = mFreeList;
    while (before->mNext && before->mNext < block)
        before = before->mNext;
    block->mNext = before->mNext;
    before->mNext = block;
    return before;
}

void McQelMemArena::Unlink(Header* block)
{
    Header** link = &mFreeList;
    while (*link != block)
        link = &(*link)->mNext;
    *link = block->mNext;
    block->mNext = nullptr;
}

namespace {
constinit McQelMemArena gProcessArena;
} // namespace

void MrQelMemInitialize(void* start, void* end)
{
    gProcessArena.Initialize(start, end);
}

void MrQelMemSetAllocationStrategy(ALLOCATION_STRATEGY strategy)
{
    gProcessArena.SetAllocationStrategy(strategy);
}

void MrQelMemRestoreAllocationStrategy()
{
    gProcessArena.RestoreAllocationStrategy();
}

void* MrAllocateBlock(std::size_t size)
{
    return gProcessArena.AllocateBlock(size);
}

void MrFreeBlock(void* p)
{
    gProcessArena.FreeBlock(p);
}

MtULong MrGetBlockSize(const void* p)
{
    return McQelMemArena::GetBlockSize(p);
}

MtULong MrQelMemGetAvailableMemory()
{
    return gProcessArena.GetAvailableMemory();
}

void MrQelMemDumpBlocks()
{
    gProcessArena.DumpBlocks();
}
