#pragma once
// Calls into a device that may never return (a sound device whose output takes nothing: its open,
// its close) run on a thread of their own and are waited on for a bound. One that misses it is
// left to return when it does, and the process's end does not wait on it: the library it is in
// may hold locks that the library's own clean-up at exit would wait on for ever.

#include <chrono>
#include <functional>

// Runs call on a thread of its own and waits up to bound for it; true when it returned in time.
// Otherwise it is left running, and once it returns after all the thread runs late (which takes
// what call made when the caller no longer waits for it).
bool MrCallWithin(std::chrono::milliseconds bound, std::function<void()> call,
                  std::function<void()> late = {});

// How many calls missed their bound and have not returned yet.
int MrCallsLeftRunning();

// For main's return with code: while a call is left running the process ends here, standard
// output and error written out, without the exit handlers and static destructors that could wait
// on it; otherwise code comes back for main to return.
int MrEndPastCallsLeftRunning(int code);
