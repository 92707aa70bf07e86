#pragma once
// Mix-in that puts a class's objects in the engine's arena: new and delete of the class (and of
// every class derived from it) go through MrMalloc and MrFree. A failed allocation raises
// kMemFullError.

#include <cstddef>
#include <new>

class MxArenaAllocated {
public:
    static void* operator new(std::size_t size);
    static void* operator new[](std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new[](std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void* operator new[](std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;
    static void operator delete(void* p, std::align_val_t) noexcept;
    static void operator delete[](void* p, std::align_val_t) noexcept;
};
