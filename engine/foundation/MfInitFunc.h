#pragma once
// The init-function registry: every engine and game subsystem has one init function
// (MrInit plus the subsystem's name) that starts it when passed false and stops it when
// passed true. MrInitializeAll starts each distinct registered function once, in
// registration order; MrDestroyAll stops them in exactly the reverse order.

#include <cstddef>
#include <span>

using MtInitFunction = void (*)(bool destroy);

class McInitFunc {
public:
    // Registers one init function after those already registered (duplicates are kept and
    // are started once).
    explicit McInitFunc(MtInitFunction function);

    // Registers the program's start order in front of every other registration, whichever
    // order the static initialisers of the source files happen to run in.
    explicit McInitFunc(std::span<const MtInitFunction> startOrder);
};

// Starts every registered subsystem not started yet: an init function that raises is
// skipped (and still counts as started). The registrations are then dropped, so a second
// call starts only what was registered since.
void MrInitializeAll();

// Stops every started subsystem, the last started first. Stop functions do not raise.
void MrDestroyAll();
