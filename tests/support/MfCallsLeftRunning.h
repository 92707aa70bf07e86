#pragma once
// Waits for the calls that missed their bound (MfBoundedCall.h) to have returned: a sound device's
// close on a busy machine takes longer than its second, and until it returns the device's output is
// not whole and the sound library is still in use, which its clean-up at the program's exit is not
// made for.

#include "platform/process/MfBoundedCall.h"

#include <chrono>
#include <thread>

// True once none is left running; the deadline bounds a hang only.
inline bool MrNoCallLeftRunning()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (MrCallsLeftRunning() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return MrCallsLeftRunning() == 0;
}
