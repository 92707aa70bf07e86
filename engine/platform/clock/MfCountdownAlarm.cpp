#include "platform/clock/MfCountdownAlarm.h"

#include <algorithm>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace {

// The countdown the alarm puts to 0, and whether it is set and has not rung.
volatile std::sig_atomic_t* volatile sCountdown = nullptr;
volatile std::sig_atomic_t sSet = 0;

// The thread's timer, made when it first sets the alarm, or the system's refusal, which is not
// asked again; a child made by fork has none of its parent's timers.
enum MtTimerState { kNotMade, kMade, kRefused };
thread_local MtTimerState tState = kNotMade;
thread_local timer_t tTimer{};

int AlarmSignal()
{
    return SIGRTMIN;
}

void OnAlarm(int)
{
    if (sSet && sCountdown)
        *sCountdown = 0;
    sSet = 0;
}

void ForgetTheTimer()
{
    tState = kNotMade;
    sSet = 0;
}

bool MakeTheTimer()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = OnAlarm;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(AlarmSignal(), &action, nullptr) == 0 &&
               pthread_atfork(nullptr, nullptr, ForgetTheTimer) == 0;
    }();
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = AlarmSignal();
    event._sigev_un._tid = gettid();
    tState = installed && timer_create(CLOCK_MONOTONIC, &event, &tTimer) == 0 ? kMade : kRefused;
    return tState == kMade;
}

} // namespace

bool MrSetCountdownAlarm(volatile std::sig_atomic_t& countdown, std::chrono::nanoseconds after)
{
    if (tState == kRefused || (tState == kNotMade && !MakeTheTimer()))
        return false;
    // A time of 0 would call the timer off.
    const std::chrono::nanoseconds wait = std::max(after, std::chrono::nanoseconds(1));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    itimerspec when{};
    when.it_value.tv_sec = seconds.count();
    when.it_value.tv_nsec = (wait - seconds).count();
    sCountdown = &countdown;
    sSet = 1;
    if (timer_settime(tTimer, 0, &when, nullptr) == 0)
        return true;
    sSet = 0;
    return false;
}

bool MrCountdownAlarmSet()
{
    return sSet;
}
