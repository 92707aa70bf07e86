/*
 * Searches at process exit for arena blocks that no pointer reaches. The constructor takes a
 * snapshot of the used blocks and loaded modules, Mark scans memory word by word from the roots,
 * and each newly reached block or C library chunk becomes another range to scan. Report prints
 * what stayed unreached. An aligned word counts as a pointer by its value alone, whatever its type
 * in the program.
 */
#include "foundation/MfArenaLeakCheck.h"

#ifdef QUARVINE_ASAN

#include "foundation/MfQelMemArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <pthread.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

const McQelMemArena* gWatched = nullptr;

struct MtRange {
    std::uintptr_t mBegin;
    std::uintptr_t mEnd;
};

struct MtUsedBlock {
    std::uintptr_t mBegin;
    MtULong mSize;
    void* mSite[McQelMemArena::kSiteDepth];
    bool mReached;
};

class McLeakSearch {
public:
    explicit McLeakSearch(const McQelMemArena& arena)
    {
        // The callback captures nothing and gets the search through context. Unlike the modules,
        // the blocks are not sorted afterwards, yet Reach searches them by bisection, so the arena
        // has to visit them in ascending address order.
        arena.ForEachUsedBlock(
            [](void* context, const unsigned char* payload, MtULong size, void* const* site) {
                MtUsedBlock block{reinterpret_cast<std::uintptr_t>(payload), size, {}, false};
                std::copy(site, site + McQelMemArena::kSiteDepth, block.mSite);
                static_cast<McLeakSearch*>(context)->mBlocks.push_back(block);
            },
            this);
        mUnreached = mBlocks.size();
        dl_iterate_phdr(&McLeakSearch::AddModule, this);
        std::sort(mModules.begin(), mModules.end(),
                  [](const MtRange& a, const MtRange& b) { return a.mBegin < b.mBegin; });
    }

    // Marks what the roots reach; the stack counts from stackFrom up. Stops once every block is
    // reached: the rest of the roots cannot change the answer.
    void Mark(std::uintptr_t stackFrom)
    {
        pthread_attr_t attributes;
        void* stack = nullptr;
        std::size_t stackSize = 0;
        // pthread_attr_getstack gives the lowest address of the stack, so adding the size gives
        // its upper end. If the attributes cannot be read, the stack is left out of the roots.
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstack(&attributes, &stack, &stackSize);
            pthread_attr_destroy(&attributes);
            mWork.push_back({stackFrom, reinterpret_cast<std::uintptr_t>(stack) + stackSize});
        }
        // The order of the work list does not matter. A block or chunk is queued only the first
        // time it is reached, so cycles of pointers still come to an end.
        while (!mWork.empty() && mUnreached != 0) {
            MtRange range = mWork.back();
            mWork.pop_back();
            Scan(range);
        }
    }

    // Reports the blocks nothing reached; true if there were any.
    bool Report() const
    {
        std::size_t count = 0;
        std::uint64_t bytes = 0;
        for (const MtUsedBlock& block : mBlocks) {
            if (block.mReached)
                continue;
            if (count == 0)
                std::fprintf(stderr, "\n==%d==ERROR: engine heap: blocks that nothing points to\n",
                             int(getpid()));
            // The listing stops at kShown blocks but the totals go on: with 25 leaks, 20 are
            // described and the summary counts 25.
            if (count < kShown) {
                std::fprintf(stderr, "%u-byte engine block at %p allocated from:\n", unsigned(block.mSize),
                             reinterpret_cast<void*>(block.mBegin));
                for (int i = 0; i < McQelMemArena::kSiteDepth && block.mSite[i]; ++i) {
                    char line[512];
                    // A return address lies just past its call and may already belong to the next
                    // source line. One byte back is inside the call instruction, so the caller's
                    // own line is printed.
                    __sanitizer_symbolize_pc(static_cast<char*>(block.mSite[i]) - 1, "%p %F %L", line,
                                             sizeof(line));
                    std::fprintf(stderr, "    #%d %s\n", i, line);
                }
            }
            ++count;
            bytes += block.mSize;
        }
        if (count)
            std::fprintf(stderr, "SUMMARY: engine heap: %llu byte(s) leaked in %zu block(s).\n",
                         static_cast<unsigned long long>(bytes), count);
        return count != 0;
    }

private:
    static constexpr std::size_t kShown = 20;

    static int AddModule(dl_phdr_info* info, std::size_t, void* context)
    {
        auto* search = static_cast<McLeakSearch*>(context);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD)
                continue;
            // Segment addresses are relative to where the module was loaded. The size in memory is
            // used, not the size in the file, so zero-initialized globals are covered too.
            std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            MtRange range{begin, begin + segment.p_memsz};
            search->mModules.push_back(range);
            // Only writable segments become roots. The others are still recorded, because InModule
            // uses them to discard code and constant addresses.
            if (segment.p_flags & PF_W)
                search->mWork.push_back(range);
        }
        // A nonzero result would end the walk over the modules early.
        return 0;
    }

    // Words that point into a module mostly point into the one the last such word did (the
    // coverage tables hold one code address an edge), so that one is tried before the search.
    bool InModule(std::uintptr_t word)
    {
        if (word >= mLastModule.mBegin && word < mLastModule.mEnd)
            return true;
        // This finds the first module that begins after the word, so the one before it is the only
        // module that can contain the word.
        auto after = std::upper_bound(mModules.begin(), mModules.end(), word,
                                      [](std::uintptr_t w, const MtRange& r) { return w < r.mBegin; });
        if (after == mModules.begin() || word >= std::prev(after)->mEnd)
            return false;
        mLastModule = *std::prev(after);
        return true;
    }

    // Reads memory the sanitizer watches: globals' red zones, poisoned arena space.
    QUARVINE_UNWATCHED void Scan(MtRange range)
    {
        // Rounds up to the next multiple of 8, as 0x1003 becomes 0x1008, so only aligned words are
        // read; the loop condition leaves out a partial word at the end.
        std::uintptr_t at = (range.mBegin + 7) & ~std::uintptr_t(7);
        for (; at + sizeof(std::uintptr_t) <= range.mEnd && mUnreached != 0; at += sizeof(std::uintptr_t))
            Reach(*reinterpret_cast<const std::uintptr_t*>(at));
    }

    void Reach(std::uintptr_t word)
    {
        if (word < 0x10000 || word >= (std::uintptr_t(1) << 47))
            return;
        // The span runs from the first block's header to the end of the last payload. A word
        // inside it is settled here and never tried as a C library chunk.
        if (!mBlocks.empty() && word >= mBlocks.front().mBegin - McQelMemArena::kHeaderSize &&
            word <= mBlocks.back().mBegin + mBlocks.back().mSize) {
            auto after =
                std::upper_bound(mBlocks.begin(), mBlocks.end(), word,
                                 [](std::uintptr_t w, const MtUsedBlock& b) { return w < b.mBegin; });
            if (after == mBlocks.begin())
                return;
            MtUsedBlock& block = *std::prev(after);
            // Pointers into the middle of an arena block count. For a block at 0x1000 of 0x40
            // bytes, 0x1000 to 0x103F reach it and 0x1040 does not. The separate test for the
            // start lets an empty block be reached as well.
            if (block.mReached || (word != block.mBegin && word >= block.mBegin + block.mSize))
                return;
            block.mReached = true;
            --mUnreached;
            mWork.push_back({block.mBegin, block.mBegin + block.mSize});
            return;
        }
        // The cheap tests come first, so the sanitizer is asked only about aligned words that lie
        // outside the modules.
        if (word % 8 != 0 || InModule(word) || !__sanitizer_get_ownership(reinterpret_cast<void*>(word)))
            return;
        if (mChunks.insert(word).second)
            mWork.push_back({word, word + __sanitizer_get_allocated_size(reinterpret_cast<void*>(word))});
    }

    std::vector<MtUsedBlock> mBlocks;
    std::size_t mUnreached = 0;
    std::vector<MtRange> mModules;
    MtRange mLastModule{0, 0};
    std::vector<MtRange> mWork;
    std::unordered_set<std::uintptr_t> mChunks;
};

bool LeakCheckWanted()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return !options || !std::strstr(options, "detect_leaks=0");
}

// Runs after the static objects' destructors, which are exit handlers.
__attribute__((destructor)) void CheckArenaLeaks()
{
    if (!gWatched || !gWatched->IsInitialized() || !LeakCheckWanted())
        return;
    // The search's own memory lies below this frame and is not a root.
    auto stackFrom = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    McLeakSearch search(*gWatched);
    search.Mark(stackFrom);
    // _exit replaces the program's own exit status and runs no further exit handlers.
    if (search.Report())
        _exit(23);
}

} // namespace

// Only the pointer is kept, and it is read at exit after the static destructors, so the arena must
// still be readable then. Null turns the check off.
void MrWatchArenaLeaks(const McQelMemArena* arena)
{
    gWatched = arena;
}

#endif
