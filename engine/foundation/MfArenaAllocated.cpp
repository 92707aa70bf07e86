/*
 * Class-level new and delete that take storage from MrMalloc and return it through MrFree. The
 * four forms of new defined here end in one helper that turns a null result into a thrown error,
 * so no constructor runs on null storage.
 */
#include "foundation/MfArenaAllocated.h"

#include "base/MfError.h"
#include "foundation/MfMemory.h"

namespace {

// Arena blocks are 32-byte aligned; larger alignments cannot be served.
constexpr std::size_t kArenaAlignment = 32;

void* Allocate(std::size_t size)
{
    void* p = MrMalloc(size);
    if (!p)
        MrThrow(kMemFullError, kNoQualifier);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    // Alignments up to 32 are met by every arena block, so the value is only checked and not
    // passed on: 16 goes through, 64 throws before anything is allocated.
    if (std::size_t(alignment) > kArenaAlignment)
        MrThrow(kInvlaidParameter, kNoQualifier);
    return Allocate(size);
}

} // namespace

void* MxArenaAllocated::operator new(std::size_t size)
{
    return Allocate(size);
}

void* MxArenaAllocated::operator new[](std::size_t size)
{
    return Allocate(size);
}

void* MxArenaAllocated::operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void* MxArenaAllocated::operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}

void MxArenaAllocated::operator delete(void* p) noexcept
{
    MrFree(p);
}

void MxArenaAllocated::operator delete[](void* p) noexcept
{
    MrFree(p);
}

void MxArenaAllocated::operator delete(void* p, std::align_val_t) noexcept
{
    MrFree(p);
}

void MxArenaAllocated::operator delete[](void* p, std::align_val_t) noexcept
{
    MrFree(p);
}
