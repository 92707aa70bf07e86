#pragma once
// A one-shot alarm for a loop that reads the clock only every so many steps: once the time given
// has gone by, a signal to the thread that set it puts the loop's countdown to 0, so that its
// next step reads the clock, however many steps the countdown still held. Nothing reads a clock
// meanwhile, and nothing wakes once it has rung. It is not called off when the loop ends: it
// rings once more at most, which costs less than calling it off after each of many short loops.
// The signal restarts the calls it interrupts where the system can (SA_RESTART: a read of a
// pipe, a wait for a child); those the system ends early whatever the flag (nanosleep, poll,
// select) fail with EINTR on the thread that set it, which makes them again: the engine's waits
// sleep with std::this_thread::sleep_for, which sleeps on for the rest of its time, and its reads
// and writes go on after EINTR. There is one alarm, set from one thread at a time (the one the
// scripts run on).

#include <chrono>
#include <csignal>

// Sets the alarm, on the calling thread, to ring once after; false when the system gives none
// (the countdown then runs down as it would without it).
bool MrSetCountdownAlarm(volatile std::sig_atomic_t& countdown, std::chrono::nanoseconds after);

// Whether an alarm is set and has not rung.
bool MrCountdownAlarmSet();
