#pragma once
// A real stop of the test's own process, as a terminal's Ctrl-Z and `fg` make one: the process
// stops itself where the test wants (also in a signal handler), and a child made beforehand waits
// until it is stopped, lets the time given go by and continues it (SIGCONT).

#include <chrono>
#include <csignal>
#include <sys/types.h>

class McStopAndContinue {
public:
    explicit McStopAndContinue(std::chrono::milliseconds stopped);
    // Ends the child, which has continued the process or, when it never stopped, still waits.
    ~McStopAndContinue();
    McStopAndContinue(const McStopAndContinue&) = delete;
    McStopAndContinue& operator=(const McStopAndContinue&) = delete;

    // Whether the child could be made.
    bool Ready() const { return mChild > 0; }
    // Stops the process until the child continues it; safe in a signal handler.
    static void Stop() { raise(SIGSTOP); }

private:
    pid_t mChild;
};

// Sleeps until the time given has gone by on the steady clock, however often a signal
// interrupts; safe in a signal handler.
void MrSleepThrough(std::chrono::nanoseconds time);
