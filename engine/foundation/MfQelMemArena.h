#pragma once
// The block layer of the engine's heap: an arena tiled by blocks, each a 32-byte header and a
// payload that is a multiple of 32 bytes. Allocation is first fit by address: the free block
// with the lowest address that is large enough, split at its low end. Free blocks merge with free
// neighbours, found through the header (each header knows its own state and the size of the
// block before it).
// The free blocks are indexed by size class (one class per 32 bytes below 4,096, then four per
// power of two): each class keeps its lowest free block apart and the others in a bitmap over
// the arena's 32-byte granules, and the lowest free address of every run of classes up to the
// end, kept in two tiers, gives in two reads the lowest free address among the classes whose
// blocks all fit. A request
// above 4,096 bytes also tries, in address order, the blocks of its own class below that one. So
// the choice is exactly that of a walk over an address-ordered list, in a handful of steps.
// It has no lock of its own (the engine layer in MfMemory.h holds one around it). The process has
// one arena behind the Mr functions below; tests may run private ones.

#include "base/MfTypes.h"
#include "foundation/MfAddressSanitizer.h"

#include <cstddef>

using ALLOCATION_STRATEGY = MtUInt8;

class McQelMemArena {
public:
    static constexpr MtULong kHeaderSize = 32;
    static constexpr MtULong kGranule = 32;

    constexpr McQelMemArena() = default;
    ~McQelMemArena();
    McQelMemArena(const McQelMemArena&) = delete;
    McQelMemArena& operator=(const McQelMemArena&) = delete;

    // Makes [start, end) one free block and pushes strategy 0. start must be 32-byte aligned.
    // An arena whose index cannot be mapped stays uninitialized and refuses every request.
    void Initialize(void* start, void* end);
    bool IsInitialized() const { return mStart != nullptr; }

    void SetAllocationStrategy(ALLOCATION_STRATEGY strategy);
    void RestoreAllocationStrategy();

    // A payload of at least size bytes, or null. Sizes that would wrap past 32 bits are refused.
    void* AllocateBlock(std::size_t size);
    // Returns the block to the free blocks and merges it with free neighbours; null does nothing.
    void FreeBlock(void* p);
    // The payload size recorded for p's block (the rounded size); 0 for null.
    static MtULong GetBlockSize(const void* p);
    // Free payloads plus their headers.
    MtULong GetAvailableMemory() const;
    void DumpBlocks() const;

#ifdef QUARVINE_ASAN
    // Each block in use keeps the return addresses of its allocation, for the leak check at exit.
    static constexpr int kSiteDepth = 3;
    using UsedBlockVisitor = void (*)(void* context, const unsigned char* payload, MtULong size,
                                      void* const* site);
    // Calls visit for every block in use, in address order.
    void ForEachUsedBlock(UsedBlockVisitor visit, void* context) const;
    // From now on each block allocated keeps where that was.
    void RecordSites()
    {
        mRecordSites = true;
    }
#endif

    struct Header; // opaque outside the block layer

private:
    static constexpr MtULong kClasses = 128 + 80; // 32-byte steps, then 4 per power of two
    static constexpr MtULong kGroup = 8;          // classes summed up together
    static constexpr MtULong kGroups = (kClasses + kGroup - 1) / kGroup;
    static constexpr MtULong kNone = 0xFFFFFFFFu;
    static constexpr int kMaxLevels = 5;

    // Strategy 0, the only one: the lowest-addressed free block of at least rounded bytes.
    Header* FirstFit(MtULong rounded);

    Header* At(MtULong granule) const;
    MtULong GranuleOf(const Header* block) const;
    void AddFree(Header* block);
    void RemoveFree(Header* block);
    void Reach(MtULong granule);
    void SetBit(MtULong sizeClass, MtULong granule);
    void ClearBit(MtULong sizeClass, MtULong granule);
    MtULong PopLowest(MtULong sizeClass);
    MtULong LowestOf(MtULong sizeClass) const;
    MtULong NextOf(MtULong sizeClass, MtULong granule) const;
    void Lower(MtULong sizeClass, MtULong granule);
    void Raise(MtULong sizeClass, MtULong from, MtULong to);
    void Move(MtULong sizeClass, MtULong from, MtULong to);
    MtULong LowestFrom(MtULong sizeClass) const;
    void ReleaseIndex();
    void PoisonFreeSpaceUpTo(const unsigned char* end);

    static constexpr int kStrategyDepth = 8;

    unsigned char* mStart = nullptr;
    unsigned char* mEnd = nullptr;
    MtULong mAvailable = 0;
    ALLOCATION_STRATEGY mStrategies[kStrategyDepth] = {};
    int mStrategyTop = -1;

    // The classes' bitmaps: mLevel[c][l] is level l of class c; a bit of level l + 1 says that
    // word of level l is not empty; the last level is one word. Each level keeps the classes
    // together, so the few upper words of all of them share pages.
    MtUInt64* mBits = nullptr;
    std::size_t mBitsBytes = 0;
    int mLevels = 0;
    // Only the levels below mTop are in use: every bit set so far is below granule mReach, which
    // word 0 of level mTop - 1 covers (kNone once every level is in use).
    int mTop = 0;
    MtULong mReach = 0;
    MtUInt64* mLevel[kClasses][kMaxLevels] = {};
    // The lowest free granule of each class (not in its bitmap); in each group of classes, the lowest of each
    // class and those after it in the group (the last entry of a group is kNone); and the lowest of each
    // group and the groups after it (the last entry kNone; the first is never asked for and not kept). kNone
    // where none.
    MtULong mLowest[kClasses] = {};
    MtULong mGroupSuffix[kGroups][kGroup + 1] = {};
    MtULong mGroupsSuffix[kGroups + 1] = {};
    // Under AddressSanitizer: the arena is poisoned lazily up to here.
    unsigned char* mPoisonedTo = nullptr;
#ifdef QUARVINE_ASAN
    bool mRecordSites = false;
#endif
};

// The process arena.
void MrQelMemInitialize(void* start, void* end);
void MrQelMemSetAllocationStrategy(ALLOCATION_STRATEGY strategy);
void MrQelMemRestoreAllocationStrategy();
void* MrAllocateBlock(std::size_t size);
void MrFreeBlock(void* p);
MtULong MrGetBlockSize(const void* p);
MtULong MrQelMemGetAvailableMemory();
void MrQelMemDumpBlocks();
