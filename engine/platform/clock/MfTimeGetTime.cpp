#include "platform/clock/MfTimeGetTime.h"

#include <chrono>
#include <utility>

namespace {

std::function<DWORD()>& TimeSource()
{
    static std::function<DWORD()> source;
    return source;
}

// As on Windows, milliseconds since the system started (the steady clock's epoch on Linux).
DWORD SteadyMilliseconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace

DWORD timeGetTime()
{
    const auto& source = TimeSource();
    return source ? source() : SteadyMilliseconds();
}

DWORD timeBeginPeriod(DWORD)
{
    return 0;
}

DWORD timeEndPeriod(DWORD)
{
    return 0;
}

void MrSetTimeSource(std::function<DWORD()> source)
{
    TimeSource() = std::move(source);
}
