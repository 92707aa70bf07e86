#pragma once
// The block layer of the engine's heap: an arena tiled by blocks, each a 32-byte header and a
// payload that is a multiple of 32 bytes. Allocation is first fit by address: the free block
// with the lowest address that is large enough, split at its low end. Free blocks merge with free
// neighbours. The free blocks are kept in a search tree ordered by address, each node knowing the
// largest block below it, so finding, freeing and merging take logarithmic time.
// It has no lock of its own (the engine layer in MfMemory.h holds one around it). The process has
// one arena behind the Mr functions below; tests may run private ones.

#include "base/MfTypes.h"

#include <cstddef>

using ALLOCATION_STRATEGY = MtUInt8;

class McQelMemArena {
public:
    static constexpr MtULong kHeaderSize = 32;
    static constexpr MtULong kGranule = 32;

    constexpr McQelMemArena() = default;
    McQelMemArena(const McQelMemArena&) = delete;
    McQelMemArena& operator=(const McQelMemArena&) = delete;

    // Makes [start, end) one free block and pushes strategy 0. start must be 32-byte aligned.
    void Initialize(void* start, void* end);
    bool IsInitialized() const { return mStart != nullptr; }

    void SetAllocationStrategy(ALLOCATION_STRATEGY strategy);
    void RestoreAllocationStrategy();

    // A payload of at least size bytes, or null. Sizes that would wrap past 32 bits are refused.
    void* AllocateBlock(std::size_t size);
    // Returns the block to the free list and merges it with free neighbours; null does nothing.
    void FreeBlock(void* p);
    // The payload size recorded for p's block (the rounded size); 0 for null.
    static MtULong GetBlockSize(const void* p);
    // Free payloads plus their headers.
    MtULong GetAvailableMemory() const;
    void DumpBlocks() const;

    struct Header; // opaque outside the block layer

private:
    using SearchFunction = Header* (McQelMemArena::*)(Header*, MtULong, Header**);

    // Strategy 0, the only one: takes the lowest-addressed block of at least rounded bytes out of
    // the subtree, leaving its remainder in its place; returns the subtree's new root.
    Header* FirstFit(Header* tree, MtULong rounded, Header** taken);

    static constexpr int kStrategyDepth = 8;
    static const SearchFunction kStrategies[1];

    unsigned char* mStart = nullptr;
    unsigned char* mEnd = nullptr;
    Header* mFreeTree = nullptr;
    MtULong mAvailable = 0;
    ALLOCATION_STRATEGY mStrategies[kStrategyDepth] = {};
    int mStrategyTop = -1;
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
