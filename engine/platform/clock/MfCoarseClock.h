#pragma once
// A steady clock that costs a few nanoseconds to read where the precise one costs some tens: it
// moves in steps of the kernel's tick (a few milliseconds), fine enough for a bound of seconds
// that is looked at after every call a script makes into the game.

#include <chrono>
#include <time.h>

class McCoarseClock {
public:
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<McCoarseClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};
