#include "foundation/MfQelMemArena.h"

#include "foundation/MfArenaLeakCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <sys/mman.h>

#ifdef QUARVINE_ASAN
#include <execinfo.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

// Functions that read or write headers are unwatched: the sanitizer build keeps headers poisoned.

struct McQelMemArena::Header {
    MtULong mSize;  // payload bytes after the header
    MtULong mTag;   // the payload size of the block before in memory, plus the flags below
    void* mSite[3]; // a block in use, under AddressSanitizer: where it was allocated

    // Payload sizes of blocks with a block after them are multiples of 32: the low bits are flags.
    static constexpr MtULong kFree = 1;
    static constexpr MtULong kDropped = 2; // a header-only remainder, unused until the block before is freed
    static constexpr MtULong kFlags = 31;

    QUARVINE_UNWATCHED bool IsFree() const { return mTag & kFree; }
    QUARVINE_UNWATCHED bool InUse() const { return !(mTag & (kFree | kDropped)); }
    QUARVINE_UNWATCHED MtULong PreviousSize() const { return mTag & ~kFlags; }
    // The block after this one learns this one's size.
    QUARVINE_UNWATCHED void TellNext(const unsigned char* arenaEnd)
    {
        Header* next = Next();
        if (reinterpret_cast<unsigned char*>(next) < arenaEnd)
            next->mTag = mSize | (next->mTag & kFlags);
    }
    QUARVINE_UNWATCHED unsigned char* Payload()
    {
        return reinterpret_cast<unsigned char*>(this) + kHeaderSize;
    }
    QUARVINE_UNWATCHED Header* Next() { return reinterpret_cast<Header*>(Payload() + mSize); }
    QUARVINE_UNWATCHED static Header* Of(const void* payload)
    {
        return reinterpret_cast<Header*>(
            const_cast<unsigned char*>(static_cast<const unsigned char*>(payload)) - kHeaderSize);
    }
};

namespace {

using Header = McQelMemArena::Header;

constexpr MtULong kLargeSize = 4096;
constexpr int kWordBits = 64;

// 32-byte steps below 4,096 bytes, then four classes per power of two.
MtULong ClassOf(MtULong size)
{
    if (size < kLargeSize)
        return size / 32;
    int power = std::bit_width(size) - 1;
    return kLargeSize / 32 + MtULong(power - 12) * 4 + ((size >> (power - 2)) & 3);
}

// Under AddressSanitizer the arena is poisoned but for the bytes callers asked for, so a stray
// access to a header, a block's rounding slack or free space is reported as it would be in the
// C library's heap.
void Poison([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n)
{
#ifdef QUARVINE_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}

void Unpoison([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n)
{
#ifdef QUARVINE_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

} // namespace

McQelMemArena::~McQelMemArena()
{
    ReleaseIndex();
}

void McQelMemArena::ReleaseIndex()
{
#ifdef QUARVINE_ASAN
    if (mStart && mPoisonedTo != mStart)
        __lsan_unregister_root_region(mStart, std::size_t(mPoisonedTo - mStart));
#endif
    if (mBits)
        munmap(mBits, mBitsBytes);
    mBits = nullptr;
    mStart = mEnd = nullptr;
}

QUARVINE_UNWATCHED void McQelMemArena::Initialize(void* start, void* end)
{
    static_assert(sizeof(Header) == kHeaderSize);
    ReleaseIndex();
    auto* first = static_cast<unsigned char*>(start);
    auto* last = static_cast<unsigned char*>(end);
    if (last - first < std::ptrdiff_t(kHeaderSize))
        return;

    // One bitmap per class over the granules where a header can stand; pages of it that no
    // block reaches are never touched.
    std::size_t words = (std::size_t(last - first) / kGranule + kWordBits - 1) / kWordBits;
    std::size_t levelStart[kMaxLevels] = {};
    std::size_t levelWords[kMaxLevels] = {};
    std::size_t total = 0;
    mLevels = 0;
    for (;;) {
        levelStart[mLevels] = total;
        levelWords[mLevels++] = words;
        total += words * kClasses;
        if (words == 1)
            break;
        words = (words + kWordBits - 1) / kWordBits;
    }
    mBitsBytes = total * sizeof(MtUInt64);
    void* bits =
        mmap(nullptr, mBitsBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (bits == MAP_FAILED)
        return;
    mBits = static_cast<MtUInt64*>(bits);
    for (MtULong sizeClass = 0; sizeClass < kClasses; ++sizeClass)
        for (int level = 0; level < mLevels; ++level)
            mLevel[sizeClass][level] = mBits + levelStart[level] + sizeClass * levelWords[level];
    mTop = 1;
    mReach = mLevels > 1 ? kWordBits : kNone;
    mStart = first;
    mEnd = last;
    std::fill(std::begin(mLowest), std::end(mLowest), kNone);
    for (MtULong* suffix : mGroupSuffix)
        std::fill(suffix, suffix + kGroup + 1, kNone);
    std::fill(std::begin(mGroupsSuffix), std::end(mGroupsSuffix), kNone);
    mPoisonedTo = mStart;
    PoisonFreeSpaceUpTo(mStart);

    Header* whole = reinterpret_cast<Header*>(mStart);
    whole->mSize = MtULong(mEnd - mStart) - kHeaderSize;
    whole->mTag = 0;
    mAvailable = whole->mSize + kHeaderSize;
    AddFree(whole);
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

// Free space is poisoned as the blocks in use reach it, a megabyte ahead: poisoning all of a
// large arena up front would write its whole shadow in every process. The same part is a root
// region of LeakSanitizer, which so sees the C library's blocks that engine blocks point to.
void McQelMemArena::PoisonFreeSpaceUpTo([[maybe_unused]] const unsigned char* end)
{
#ifdef QUARVINE_ASAN
    if (end + kHeaderSize <= mPoisonedTo)
        return;
    constexpr std::size_t kAhead = 1 << 20;
    unsigned char* to = std::size_t(mEnd - end) > kAhead ? const_cast<unsigned char*>(end) + kAhead : mEnd;
    Poison(mPoisonedTo, std::size_t(to - mPoisonedTo));
    if (mPoisonedTo != mStart)
        __lsan_unregister_root_region(mStart, std::size_t(mPoisonedTo - mStart));
    __lsan_register_root_region(mStart, std::size_t(to - mStart));
    mPoisonedTo = to;
#endif
}

inline McQelMemArena::Header* McQelMemArena::At(MtULong granule) const
{
    return reinterpret_cast<Header*>(mStart + std::size_t(granule) * kGranule);
}

inline MtULong McQelMemArena::GranuleOf(const Header* block) const
{
    // Unsigned: the division is then a shift.
    return MtULong(std::size_t(reinterpret_cast<const unsigned char*>(block) - mStart) / kGranule);
}

// A granule beyond the levels in use: levels are added on top until one word covers it. Each new
// top word has one bit, for the old top word, set where that word is not empty.
void McQelMemArena::Reach(MtULong granule)
{
    while (granule >= mReach) {
        for (MtULong sizeClass = 0; sizeClass < kClasses; ++sizeClass)
            mLevel[sizeClass][mTop][0] = mLevel[sizeClass][mTop - 1][0] ? 1 : 0;
        ++mTop;
        mReach = mTop < mLevels ? mReach * kWordBits : kNone;
    }
}

inline void McQelMemArena::SetBit(MtULong sizeClass, MtULong granule)
{
    if (granule >= mReach)
        Reach(granule);
    for (int level = 0; level < mTop; ++level) {
        MtUInt64& word = mLevel[sizeClass][level][granule / kWordBits];
        MtUInt64 was = word;
        word = was | MtUInt64(1) << (granule % kWordBits);
        if (was)
            return;
        granule /= kWordBits;
    }
}

inline void McQelMemArena::ClearBit(MtULong sizeClass, MtULong granule)
{
    for (int level = 0; level < mTop; ++level) {
        MtUInt64& word = mLevel[sizeClass][level][granule / kWordBits];
        word &= ~(MtUInt64(1) << (granule % kWordBits));
        if (word)
            return;
        granule /= kWordBits;
    }
}

// Takes the lowest block out of the class's bitmap and gives its granule, or kNone when the
// bitmap is empty. The way down follows the lowest bit of each word, so the way back up clears
// lowest bits until a word stays not empty.
inline MtULong McQelMemArena::PopLowest(MtULong sizeClass)
{
    MtUInt64* const* levels = mLevel[sizeClass];
    int top = mTop - 1;
    if (!levels[top][0])
        return kNone;
    std::size_t index = 0;
    for (int level = top; level >= 0; --level)
        index = index * kWordBits + std::countr_zero(levels[level][index]);
    std::size_t at = index;
    for (int level = 0; level <= top; ++level) {
        at /= kWordBits;
        MtUInt64& word = levels[level][at];
        word &= word - 1;
        if (word)
            break;
    }
    return MtULong(index);
}

inline MtULong McQelMemArena::LowestOf(MtULong sizeClass) const
{
    return mLowest[sizeClass];
}

// The lowest free granule of the class above granule, or kNone.
inline MtULong McQelMemArena::NextOf(MtULong sizeClass, MtULong granule) const
{
    std::size_t index = granule;
    for (int level = 0; level < mTop; ++level) {
        std::size_t bit = index % kWordBits;
        index /= kWordBits;
        MtUInt64 above =
            bit + 1 < kWordBits ? mLevel[sizeClass][level][index] & (~MtUInt64(0) << (bit + 1)) : 0;
        if (above) {
            index = index * kWordBits + std::countr_zero(above);
            while (--level >= 0)
                index = index * kWordBits + std::countr_zero(mLevel[sizeClass][level][index]);
            return MtULong(index);
        }
    }
    return kNone;
}

// The class gained a new lowest free block at granule: the suffixes that now start lower take
// it, in the group and, when the group's own lowest changed, over the groups.
inline void McQelMemArena::Lower(MtULong sizeClass, MtULong granule)
{
    mLowest[sizeClass] = granule;
    MtULong group = sizeClass / kGroup;
    MtULong* suffix = mGroupSuffix[group];
    int entry = int(sizeClass % kGroup);
    for (; entry >= 0 && suffix[entry] > granule; --entry)
        suffix[entry] = granule;
    if (entry >= 0)
        return;
    for (int at = int(group); at > 0 && mGroupsSuffix[at] > granule; --at)
        mGroupsSuffix[at] = granule;
}

// The class's lowest went from one granule to a higher one (or kNone): the suffixes that held
// the old one are worked out again from the entries after them.
inline void McQelMemArena::Raise(MtULong sizeClass, MtULong from, MtULong to)
{
    mLowest[sizeClass] = to;
    MtULong group = sizeClass / kGroup;
    MtULong* suffix = mGroupSuffix[group];
    const MtULong* lowest = mLowest + group * kGroup;
    int entry = int(sizeClass % kGroup);
    for (; entry >= 0 && suffix[entry] == from; --entry)
        suffix[entry] = std::min(lowest[entry], suffix[entry + 1]);
    if (entry >= 0)
        return;
    for (int at = int(group); at > 0 && mGroupsSuffix[at] == from; --at)
        mGroupsSuffix[at] = std::min(mGroupSuffix[at][0], mGroupsSuffix[at + 1]);
}

// The class's lowest moved up from one granule to another with nothing free between them: every
// suffix that held the old one now holds the new one.
inline void McQelMemArena::Move(MtULong sizeClass, MtULong from, MtULong to)
{
    mLowest[sizeClass] = to;
    MtULong group = sizeClass / kGroup;
    MtULong* suffix = mGroupSuffix[group];
    int entry = int(sizeClass % kGroup);
    for (; entry >= 0 && suffix[entry] == from; --entry)
        suffix[entry] = to;
    if (entry >= 0)
        return;
    for (int at = int(group); at > 0 && mGroupsSuffix[at] == from; --at)
        mGroupsSuffix[at] = to;
}

// The lowest free granule in the classes from sizeClass up.
inline MtULong McQelMemArena::LowestFrom(MtULong sizeClass) const
{
    MtULong group = sizeClass / kGroup;
    return std::min(mGroupSuffix[group][sizeClass % kGroup], mGroupsSuffix[group + 1]);
}

[[gnu::always_inline]] QUARVINE_UNWATCHED inline void McQelMemArena::AddFree(Header* block)
{
    block->mTag |= Header::kFree;
    MtULong sizeClass = ClassOf(block->mSize);
    MtULong granule = GranuleOf(block);
    MtULong lowest = LowestOf(sizeClass);
    if (granule < lowest) {
        if (lowest != kNone)
            SetBit(sizeClass, lowest);
        Lower(sizeClass, granule);
    } else {
        SetBit(sizeClass, granule);
    }
}

[[gnu::always_inline]] QUARVINE_UNWATCHED inline void McQelMemArena::RemoveFree(Header* block)
{
    block->mTag &= ~Header::kFree;
    MtULong sizeClass = ClassOf(block->mSize);
    MtULong granule = GranuleOf(block);
    if (LowestOf(sizeClass) == granule)
        Raise(sizeClass, granule, PopLowest(sizeClass));
    else
        ClearBit(sizeClass, granule);
}

QUARVINE_UNWATCHED inline McQelMemArena::Header* McQelMemArena::FirstFit(MtULong rounded)
{
    if (rounded <= kLargeSize) {
        MtULong granule = LowestFrom(rounded / kGranule);
        return granule == kNone ? nullptr : At(granule);
    }
    // Every block of the classes above the request's fits; in its own class, those below the
    // lowest of them are tried in address order.
    MtULong sizeClass = ClassOf(rounded);
    MtULong above = sizeClass + 1 < kClasses ? LowestFrom(sizeClass + 1) : kNone;
    for (MtULong granule = LowestOf(sizeClass); granule < above; granule = NextOf(sizeClass, granule))
        if (At(granule)->mSize >= rounded)
            return At(granule);
    return above == kNone ? nullptr : At(above);
}

QUARVINE_UNWATCHED void* McQelMemArena::AllocateBlock(std::size_t size)
{
    if (!mStart || size > 0xFFFFFFFFu - (kGranule - 1))
        return nullptr;
    MtULong rounded = (MtULong(size) + (kGranule - 1)) & ~(kGranule - 1);
    // Every strategy on the stack is first fit: the table of strategies has that one entry.
    Header* block = FirstFit(rounded);
    if (!block)
        return nullptr;

    MtULong left = block->mSize - rounded;
    mAvailable -= block->mSize + kHeaderSize;
    if (left < kHeaderSize) {
        RemoveFree(block); // the caller gets the whole block
    } else {
        Header* rest = reinterpret_cast<Header*>(block->Payload() + rounded);
        rest->mSize = left - kHeaderSize;
        rest->mTag = rounded;
        rest->TellNext(mEnd);
        MtULong sizeClass = ClassOf(block->mSize);
        if (rest->mSize && ClassOf(rest->mSize) == sizeClass) {
            // Nothing free lies between the block and its remainder: wherever the block was the
            // lowest, the remainder now is.
            MtULong from = GranuleOf(block), to = GranuleOf(rest);
            if (LowestOf(sizeClass) == from) {
                Move(sizeClass, from, to);
            } else {
                ClearBit(sizeClass, from);
                SetBit(sizeClass, to);
            }
            block->mTag &= ~Header::kFree;
            rest->mTag |= Header::kFree;
        } else {
            RemoveFree(block);
            if (rest->mSize)
                AddFree(rest);
            else // a header with no payload stays unused until the block before it is freed
                rest->mTag |= Header::kDropped;
        }
        block->mSize = rounded;
        if (rest->mSize)
            mAvailable += left;
    }
    PoisonFreeSpaceUpTo(reinterpret_cast<unsigned char*>(block->Next()));
    Unpoison(block->Payload(), size);
#ifdef QUARVINE_ASAN
    if (mRecordSites) {
        // This function, the engine layer's two, then the callers worth naming.
        void* frames[3 + kSiteDepth] = {};
        int depth = backtrace(frames, int(std::size(frames)));
        for (int i = 0; i < kSiteDepth; ++i)
            block->mSite[i] = 3 + i < depth ? frames[3 + i] : nullptr;
    }
#endif
    return block->Payload();
}

QUARVINE_UNWATCHED void McQelMemArena::FreeBlock(void* p)
{
    if (!p)
        return;
    Header* block = Header::Of(p);
    Poison(p, block->mSize);
    mAvailable += block->mSize + kHeaderSize;

    Header* next = block->Next();
    if (reinterpret_cast<unsigned char*>(next) < mEnd && (next->mTag & Header::kDropped)) {
        // The header-only remainder left when this block was split comes back with it: an
        // arena that splits and frees the same sizes again and again would lose it each time.
        block->mSize += kHeaderSize;
        mAvailable += kHeaderSize;
        next = block->Next();
    }
    if (reinterpret_cast<unsigned char*>(next) < mEnd && next->IsFree()) {
        RemoveFree(next);
        block->mSize += next->mSize + kHeaderSize;
    }
    if (reinterpret_cast<unsigned char*>(block) != mStart) {
        Header* before = reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(block) -
                                                   block->PreviousSize() - kHeaderSize);
        if (before->IsFree()) {
            MtULong grown = before->mSize + block->mSize + kHeaderSize;
            if (ClassOf(grown) == ClassOf(before->mSize)) {
                // Same class, same place: nothing to move.
                before->mSize = grown;
                before->TellNext(mEnd);
                return;
            }
            RemoveFree(before);
            before->mSize += block->mSize + kHeaderSize;
            block = before;
        }
    }
    block->TellNext(mEnd);
    AddFree(block);
}

QUARVINE_UNWATCHED MtULong McQelMemArena::GetBlockSize(const void* p)
{
    return p ? Header::Of(p)->mSize : 0;
}

MtULong McQelMemArena::GetAvailableMemory() const
{
    return mAvailable;
}

// The dump writes nothing; callers may ask for it freely.
void McQelMemArena::DumpBlocks() const {}

#ifdef QUARVINE_ASAN
QUARVINE_UNWATCHED void McQelMemArena::ForEachUsedBlock(UsedBlockVisitor visit, void* context) const
{
    for (unsigned char* at = mStart; at && at < mEnd;) {
        auto* block = reinterpret_cast<Header*>(at);
        if (block->InUse()) {
            void* site[kSiteDepth]; // copied here, as the header is poisoned for everyone else
            for (int i = 0; i < kSiteDepth; ++i)
                site[i] = block->mSite[i];
            visit(context, block->Payload(), block->mSize, site);
        }
        at = block->Payload() + block->mSize;
    }
}
#endif

namespace {
// Never destroyed: blocks are freed while static objects are destroyed at exit.
union McProcessArena {
    constexpr McProcessArena() : mArena() {}
    ~McProcessArena() {}
    McQelMemArena mArena;
};
constinit McProcessArena gProcessArena;
} // namespace

void MrQelMemInitialize(void* start, void* end)
{
    gProcessArena.mArena.Initialize(start, end);
#ifdef QUARVINE_ASAN
    gProcessArena.mArena.RecordSites();
    MrWatchArenaLeaks(&gProcessArena.mArena);
#endif
}

void MrQelMemSetAllocationStrategy(ALLOCATION_STRATEGY strategy)
{
    gProcessArena.mArena.SetAllocationStrategy(strategy);
}

void MrQelMemRestoreAllocationStrategy()
{
    gProcessArena.mArena.RestoreAllocationStrategy();
}

void* MrAllocateBlock(std::size_t size)
{
    return gProcessArena.mArena.AllocateBlock(size);
}

void MrFreeBlock(void* p)
{
    gProcessArena.mArena.FreeBlock(p);
}

MtULong MrGetBlockSize(const void* p)
{
    return McQelMemArena::GetBlockSize(p);
}

MtULong MrQelMemGetAvailableMemory()
{
    return gProcessArena.mArena.GetAvailableMemory();
}

void MrQelMemDumpBlocks()
{
    gProcessArena.mArena.DumpBlocks();
}
