#pragma once
// Holds all of the engine's arena but about the bytes asked to stay free, for as long as it
// lives: a test's arena made small without a process of its own. The blocks are taken largest
// first, so every free block of the arena is used whatever its place.

#include "base/MfTypes.h"

#include <vector>

class McArenaSqueeze {
public:
    explicit McArenaSqueeze(MtULong leave);
    ~McArenaSqueeze();
    McArenaSqueeze(const McArenaSqueeze&) = delete;
    McArenaSqueeze& operator=(const McArenaSqueeze&) = delete;

private:
    std::vector<void*> mHeld;
};
