#pragma once
// The multimedia timer: a monotonic millisecond clock kept as an unsigned 32-bit value,
// so it wraps after about 49.7 days as the Windows timer does.

#include "platform/win32/MfWin32Types.h"

#include <functional>

// Milliseconds since the system started, from a steady clock (or from the source tests set).
DWORD timeGetTime();

// The timer resolution is always 1 ms here; both answer success (0).
DWORD timeBeginPeriod(DWORD period);
DWORD timeEndPeriod(DWORD period);

// Replaces the clock that timeGetTime reads; an empty function restores the steady clock.
// For tests that need exact time steps.
void MrSetTimeSource(std::function<DWORD()> source);
