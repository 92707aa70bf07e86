#pragma once
// The engine heap's leak check, under AddressSanitizer: LeakSanitizer knows only the C library's
// blocks. When the process ends, after every static object is gone, each block of the watched
// arena that nothing reaches (from the globals, the stack, and the blocks of the arena and of the
// C library's heap that these reach) is reported with where it was allocated, and the process
// exits with LeakSanitizer's status, 23. ASAN_OPTIONS=detect_leaks=0 turns it off with
// LeakSanitizer. Pointers into the middle of C library blocks are not followed.

#include "foundation/MfAddressSanitizer.h"

#ifdef QUARVINE_ASAN
class McQelMemArena;
void MrWatchArenaLeaks(const McQelMemArena* arena);
#endif
