#pragma once
// A steady clock that costs about a third of the precise one's read: it moves in steps of the
// kernel's tick (a few milliseconds), fine enough for a script call's bound of seconds.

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
