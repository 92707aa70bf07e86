#include "foundation/MfMemory.h"

#include "foundation/MfMutex.h"
#include "foundation/MfQelMemArena.h"

#include <algorithm>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <vector>

namespace {

constinit McMutex gMemoryMutex;
constinit bool gArenaReady = false;

// Recovery functions in registration order; a plain pointer so that it stays usable while
// static objects are destroyed at exit.
constinit std::vector<MtMemoryRecoveryFunc>* gRecoveryRegistry = nullptr;

// Under the lock. An arena that cannot be reserved stays absent and every allocation fails.
void ReserveArena()
{
    if (gArenaReady)
        return;
    gArenaReady = true;
    void* block =
        mmap(nullptr, kArenaSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block != MAP_FAILED)
        MrQelMemInitialize(block, static_cast<unsigned char*>(block) + kArenaSize);
}

// Under the lock, once the block layer has refused a request: the arena may not be reserved yet,
// and a request it can never serve skips recovery.
[[gnu::noinline]] void* AllocateAfterRefusal(std::size_t size)
{
    if (!gArenaReady) {
        ReserveArena();
        if (void* p = MrAllocateBlock(size))
            return p;
    }
    if (size > 0xFFFFFFFFu - 31)
        return nullptr;
    for (MeMemoryRecoveryPriority priority : {kMemoryRecoveryFirst, kMemoryRecoverySecond}) {
        MrRecoverMemory(priority);
        if (void* p = MrAllocateBlock(size))
            return p;
    }
    return nullptr;
}

} // namespace

void MrInitMemoryToAllAvailable()
{
    {
        McAutoMutex lock(gMemoryMutex);
        ReserveArena();
    }
    MrShowMemoryInfo();
}

void MrInitMemory(void* start, MtULong size)
{
    gArenaReady = true;
    MrQelMemInitialize(start, static_cast<unsigned char*>(start) + size);
}

void MrInitMemory(bool stop)
{
    if (stop) {
        delete gRecoveryRegistry;
        gRecoveryRegistry = nullptr;
    }
}

void* MrMalloc(std::size_t size)
{
    McAutoMutex lock(gMemoryMutex);
    if (void* p = MrAllocateBlock(size))
        return p;
    return AllocateAfterRefusal(size);
}

void MrFree(void* p)
{
    McAutoMutex lock(gMemoryMutex);
    MrFreeBlock(p);
}

void MrRegisterRecoveryFunc(MtMemoryRecoveryFunc fn)
{
    if (!gRecoveryRegistry) {
        gRecoveryRegistry = new std::vector<MtMemoryRecoveryFunc>;
        gRecoveryRegistry->reserve(8);
    }
    gRecoveryRegistry->push_back(fn);
}

bool MrRecoverMemory(MeMemoryRecoveryPriority priority)
{
    // By index: a recovery function may register another one.
    for (std::size_t i = 0; gRecoveryRegistry && i < gRecoveryRegistry->size(); ++i)
        (*gRecoveryRegistry)[i](priority);
    return true;
}

MtULong MrLargestFreeBlock()
{
    McAutoMutex lock(gMemoryMutex);
    ReserveArena();
    return MrQelMemGetAvailableMemory();
}

MtULong MrTotalOfFreeBlocks()
{
    McAutoMutex lock(gMemoryMutex);
    ReserveArena();
    return MrQelMemGetAvailableMemory();
}

void MrShowMemoryInfo()
{
    McAutoMutex lock(gMemoryMutex);
    MrQelMemDumpBlocks();
}

void MrCheckMemoryIntegrity()
{
    McAutoMutex lock(gMemoryMutex);
}

void MrPushMemoryFit(MeMemoryFitType, MeMemoryFitSubType)
{
    McAutoMutex lock(gMemoryMutex);
    ReserveArena();
    MrQelMemSetAllocationStrategy(0);
}

void MrPopMemoryFit()
{
    McAutoMutex lock(gMemoryMutex);
    MrQelMemRestoreAllocationStrategy();
}

MtULong MrTotalPhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    MtUInt64 available = (MtUInt64(info.freeram) + info.freeswap) * info.mem_unit;
    return MtULong(std::min<MtUInt64>(available, 0xFFFFFFFFu));
}
