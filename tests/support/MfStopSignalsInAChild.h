#pragma once
// For a test run in a process of its own (EXPECT_EXIT), where a request to stop cannot be taken
// back: SIGTERM counted as the game counts it, and checks that tell the parent what failed.

#include "platform/window/MfStopSignals.h"

#include <csignal>
#include <cstdio>
#include <string>

// SIGTERM counts as a request to stop, in place of SDL's handler that turns it into a quit
// event; a second one ends the process, as in the game.
inline void MrCountStopSignals()
{
    struct sigaction counted {};
    counted.sa_handler = [](int) {};
    sigaction(SIGTERM, &counted, nullptr);
    MrEndOnASecondStopSignal();
}

// Each check that fails is told on standard error; Held says whether all held.
class McChildChecks {
public:
    void operator()(bool holds, const std::string& what)
    {
        if (!holds)
            std::fprintf(stderr, "%s\n", what.c_str());
        mHeld = mHeld && holds;
    }
    bool Held() const { return mHeld; }

private:
    bool mHeld = true;
};
