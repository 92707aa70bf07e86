#include "foundation/MfQelMemArena.h"

#include <algorithm>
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

// The header of every block. The tree fields are meaningful only while the block is free.
struct McQelMemArena::Header {
    MtULong mSize = 0;    // payload bytes after the header, a multiple of 32
    MtULong mLargest = 0; // the largest payload in this block's subtree
    Header* mLeft = nullptr;
    Header* mRight = nullptr;
    MtULong mPriority = 0; // tree balance: a parent's priority is at least its children's
    MtULong mUnused = 0;

    unsigned char* Payload() { return reinterpret_cast<unsigned char*>(this) + kHeaderSize; }
    unsigned char* End() { return Payload() + mSize; }
    static Header* Of(const void* payload)
    {
        return reinterpret_cast<Header*>(
            const_cast<unsigned char*>(static_cast<const unsigned char*>(payload)) - kHeaderSize);
    }
    static MtULong Largest(const Header* tree) { return tree ? tree->mLargest : 0; }
    void Update() { mLargest = std::max({mSize, Largest(mLeft), Largest(mRight)}); }
};

namespace {

using Header = McQelMemArena::Header;

// Scrambled address bits: a balanced tree whatever order blocks are freed in, and the same
// shape on every run.
MtULong PriorityOf(const Header* block)
{
    auto bits = reinterpret_cast<std::uintptr_t>(block) >> 5;
    return MtULong((bits ^ (bits >> 32)) * 2654435761u);
}

// Joins two trees whose blocks all lie below and above each other.
Header* Merge(Header* low, Header* high)
{
    if (!low)
        return high;
    if (!high)
        return low;
    if (low->mPriority >= high->mPriority) {
        low->mRight = Merge(low->mRight, high);
        low->Update();
        return low;
    }
    high->mLeft = Merge(low, high->mLeft);
    high->Update();
    return high;
}

// Splits tree into the blocks below key and those above it.
void Split(Header* tree, const Header* key, Header** low, Header** high)
{
    if (!tree) {
        *low = *high = nullptr;
        return;
    }
    if (tree < key) {
        Split(tree->mRight, key, &tree->mRight, high);
        tree->Update();
        *low = tree;
    } else {
        Split(tree->mLeft, key, low, &tree->mLeft);
        tree->Update();
        *high = tree;
    }
}

Header* Insert(Header* tree, Header* block)
{
    if (!tree || block->mPriority > tree->mPriority) {
        Split(tree, block, &block->mLeft, &block->mRight);
        block->Update();
        return block;
    }
    if (block < tree)
        tree->mLeft = Insert(tree->mLeft, block);
    else
        tree->mRight = Insert(tree->mRight, block);
    tree->Update();
    return tree;
}

Header* Erase(Header* tree, const Header* block)
{
    if (tree == block)
        return Merge(tree->mLeft, tree->mRight);
    if (block < tree)
        tree->mLeft = Erase(tree->mLeft, block);
    else
        tree->mRight = Erase(tree->mRight, block);
    tree->Update();
    return tree;
}

// Brings the largest-payload fields on the way to block up to date after block grew.
void Refresh(Header* tree, const Header* block)
{
    if (tree != block)
        Refresh(block < tree ? tree->mLeft : tree->mRight, block);
    tree->Update();
}

} // namespace

const McQelMemArena::SearchFunction McQelMemArena::kStrategies[1] = {&McQelMemArena::FirstFit};

void McQelMemArena::Initialize(void* start, void* end)
{
    static_assert(sizeof(Header) == kHeaderSize);
    mStart = static_cast<unsigned char*>(start);
    mEnd = static_cast<unsigned char*>(end);
    Unpoison(mStart, kHeaderSize);
    Header* whole = new (mStart) Header;
    whole->mSize = MtULong(mEnd - mStart) - kHeaderSize;
    whole->mPriority = PriorityOf(whole);
    whole->Update();
    mFreeTree = whole;
    mAvailable = whole->mSize + kHeaderSize;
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

McQelMemArena::Header* McQelMemArena::FirstFit(Header* tree, MtULong rounded, Header** taken)
{
    if (tree->mLeft && tree->mLeft->mLargest >= rounded) {
        tree->mLeft = FirstFit(tree->mLeft, rounded, taken);
        tree->Update();
        return tree;
    }
    if (tree->mSize < rounded) {
        tree->mRight = FirstFit(tree->mRight, rounded, taken);
        tree->Update();
        return tree;
    }
    *taken = tree;
    mAvailable -= tree->mSize + kHeaderSize;
    MtULong left = tree->mSize - rounded;
    if (left < kHeaderSize)
        return Merge(tree->mLeft, tree->mRight); // the caller gets the whole block
    tree->mSize = rounded;
    unsigned char* rest = tree->End();
    Unpoison(rest, kHeaderSize);
    Header* remainder = new (rest) Header;
    remainder->mSize = left - kHeaderSize;
    if (remainder->mSize == 0) {
        // A header with no payload is never free again; its 32 bytes stay unused.
        Poison(rest, kHeaderSize);
        return Merge(tree->mLeft, tree->mRight);
    }
    // Nothing free lies between the block and its remainder, so the remainder takes its place.
    remainder->mLeft = tree->mLeft;
    remainder->mRight = tree->mRight;
    remainder->mPriority = tree->mPriority;
    remainder->Update();
    mAvailable += remainder->mSize + kHeaderSize;
    return remainder;
}

void* McQelMemArena::AllocateBlock(std::size_t size)
{
    if (!mStart || size > 0xFFFFFFFFu - (kGranule - 1))
        return nullptr;
    MtULong rounded = (MtULong(size) + (kGranule - 1)) & ~(kGranule - 1);
    if (!mFreeTree || mFreeTree->mLargest < rounded)
        return nullptr;
    ALLOCATION_STRATEGY strategy = mStrategies[mStrategyTop];
    Header* block = nullptr;
    mFreeTree =
        (this->*kStrategies[strategy < std::size(kStrategies) ? strategy : 0])(mFreeTree, rounded, &block);
    Unpoison(block->Payload(), block->mSize);
    return block->Payload();
}

void McQelMemArena::FreeBlock(void* p)
{
    if (!p)
        return;
    Header* block = Header::Of(p);
    Poison(block->Payload(), block->mSize);
    mAvailable += block->mSize + kHeaderSize;

    Header* before = nullptr;
    Header* after = nullptr;
    for (Header* node = mFreeTree; node;) {
        if (node < block) {
            before = node;
            node = node->mRight;
        } else {
            after = node;
            node = node->mLeft;
        }
    }
    if (after && reinterpret_cast<unsigned char*>(after) == block->End()) {
        mFreeTree = Erase(mFreeTree, after);
        block->mSize += after->mSize + kHeaderSize;
        Poison(after, kHeaderSize);
    }
    if (before && before->End() == reinterpret_cast<unsigned char*>(block)) {
        before->mSize += block->mSize + kHeaderSize;
        Refresh(mFreeTree, before);
        Poison(block, kHeaderSize);
        return;
    }
    block->mLeft = block->mRight = nullptr;
    block->mPriority = PriorityOf(block);
    mFreeTree = Insert(mFreeTree, block);
}

MtULong McQelMemArena::GetBlockSize(const void* p)
{
    return p ? Header::Of(p)->mSize : 0;
}

MtULong McQelMemArena::GetAvailableMemory() const
{
    return mAvailable;
}

// The dump writes nothing; callers may ask for it freely.
void McQelMemArena::DumpBlocks() const {}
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
