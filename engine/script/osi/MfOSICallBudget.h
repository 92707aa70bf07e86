#pragma once
// How long one call from the engine into the scripts may run. A script that loops for ever
// would hang the game with no frame drawn and no log line; past its budget it is stopped with
// a script error instead. The budget counts the transfers of control a script makes (branches
// taken, calls and returns): the code between two of them runs straight through, so only they
// can make a call long, and counting them keeps the dispatch loop's hot path as it was. A call
// from a script into the game costs microseconds where a transfer costs a nanosecond, so it is
// charged as kGameCallTransfers: a loop that polls the game spends the budget in about the time
// one that branches alone does. The count is the same on every machine and in every build, so a
// script is stopped at the same point everywhere. Calls nested in the outermost one (a script
// calling the engine calling a script, on any machine) draw on its budget, which is filled again
// only when the engine next calls in.
//
// A call into the game may cost far more than a microsecond (a settings file written, an area
// switched), and a loaded machine makes every call slower: beside the count, the outermost call
// has kTime of wall-clock time, looked at at each checkpoint and after calls into the game. The
// clock is a coarse one, read after every Nth call into the game: N doubles, up to
// kMostCallsPerLook, while the calls between two looks take under kLookStretch together, and is
// 1 again once they take longer, so that a loop of slow calls is looked at after each one and
// nothing reads a clock while no script call runs. While N is above 1 an alarm is set to ring
// kLookStretch later (MrSetCountdownAlarm), which ends the count of calls still to be made before
// the next look: a call that takes longer, after however many quick ones, is looked at as it
// returns, so that the bound and a request to stop hold within one slow call; after a script call
// it rings once at most, setting nothing in motion. The time set
// aside (McTimeAside: a message box waiting for the player's answer, a movie playing, an area
// loading, which draws the loading bar meanwhile, a program a script runs past the first moments
// of its wait) is left out, and so is time in which the program did not run (stopped until it was
// continued, or kept waiting for a processor by a busy machine), while a call back into the
// scripts made during such a while counts as the call it sits in. The areas one call may load have a ceiling
// of their own instead, which no switch between areas reaches.
//
// The budget is paid out in countdowns of at most kCheckpointTransfers. The end of each is a
// checkpoint, which also stops the call when a stop was asked for after the outermost call
// began, by a signal or by a quit event (the window closed) waiting for the message loop: a
// player's request to stop is not left waiting on a call that would run for minutes.

#include "base/MfTypes.h"
#include "platform/clock/MfCoarseClock.h"
#include "platform/clock/MfTimeAside.h"

#include <chrono>
#include <csignal>

class McOSICallBudget {
public:
    using MtClock = McCoarseClock;

    // Far past any real script (the sample game's busiest call, its Setup, spends under 100,000:
    // some ninety calls into the game and a few dozen transfers), yet spent in under a second by
    // a script branching to itself or polling a game value.
    static constexpr MtInt64 kTransfers = 100'000'000;
    static constexpr MtInt64 kGameCallTransfers = 1'000;
    // A loop that branches alone ends a countdown within a millisecond.
    static constexpr MtInt64 kCheckpointTransfers = 65'536;
    // Half the ten seconds a player waits at most for a frame, so that the call into the game
    // that runs when it ends has the other half; the sample Setup, its area load left out, takes
    // some twenty milliseconds of it.
    static constexpr std::chrono::milliseconds kTime{5'000};
    // Twice the twenty switches between areas the longest call is known to make.
    static constexpr int kAreaLoads = 40;
    // How often a long call looks for a quit event and, between checkpoints, for a request to
    // stop: often enough that a closed window or a signal is seen at once, seldom enough that
    // the window system's round trip costs nothing.
    static constexpr std::chrono::milliseconds kQuitLookInterval{100};
    // Calls into the game are looked at after each one while those between two looks take
    // kLookStretch or more together (on the coarse clock: while it moves from look to look), and
    // twice as seldom at each look that finds less, up to every kMostCallsPerLook-th call: a read
    // of the clock costs a fifth of a short call. A call into the game that takes kLookStretch or
    // more is looked at as it returns, when the alarm rings during it.
    static constexpr std::chrono::milliseconds kLookStretch{1};
    static constexpr int kMostCallsPerLook = 32;
    // The budget each outermost call gets: kTransfers and kTime, lowered by tests so that a loop
    // they stop costs them little.
    static inline MtInt64 sLimit = kTransfers;
    static inline MtClock::duration sTimeLimit = kTime;

    // Fills the budget when no call into the scripts is running.
    explicit McOSICallBudget(const char* function);
    ~McOSICallBudget();
    McOSICallBudget(const McOSICallBudget&) = delete;
    McOSICallBudget& operator=(const McOSICallBudget&) = delete;

    // Pays for transfers of control; the checkpoint once the countdown is spent.
    static void Spend(MtInt64 transfers = 1)
    {
        sLeft -= transfers;
        if (sLeft < 0) [[unlikely]]
            Checkpoint();
    }
    // The script error naming the outermost call, which does not return, once a stop was asked
    // for while it ran or its budget is spent; otherwise the next countdown.
    static void Checkpoint();
    // The same for the time and the requests to stop, after a call into the game returned: the
    // clock is read after every Nth call, and the rest looked at once the call's time may be
    // spent, a ceiling was passed, or kQuitLookInterval has gone by since the last look.
    static void GameCallMade()
    {
        const int callsToLook = sCallsToLook - 1;
        sCallsToLook = callsToLook;
        if (callsToLook < 0) [[unlikely]]
            LookAtTheClock();
    }
    // Whether a request to stop stopped the running or the last outermost call: its script error
    // then ends the game as a quit does.
    static bool StoppedOnRequest() { return sStoppedOnRequest; }
    // Whether the budget or a request to stop ended the running or the last outermost call: its
    // error then passes up through the calls into the game that enclose it as it was raised.
    static bool Ended() { return sEnded; }
    // A number that names the running or the last outermost call: each one gets a new one.
    static MtInt64 OutermostCall() { return sOutermostCalls; }
    // How often the running or the last outermost call has read the clock after calls into the
    // game: seldom in a loop of quick calls.
    static MtInt64 ClockLooks() { return sClockLooks; }

    // A call into the game running, named "class.function" in the budget's errors raised while
    // it runs (in a call back into the scripts).
    class McGameCall {
    public:
        explicit McGameCall(const char* name) : mOuter(sGameCall) { sGameCall = name; }
        ~McGameCall() { sGameCall = mOuter; }
        McGameCall(const McGameCall&) = delete;
        McGameCall& operator=(const McGameCall&) = delete;

    private:
        const char* mOuter;
    };

    // The game loading an area: its time is set aside, and it counts towards the running call's
    // ceiling on area loads.
    class McAreaLoad : public McTimeAside {
    public:
        McAreaLoad();
    };

    // What is left of the running countdown; below 0 it is spent.
    static inline MtInt64 sLeft = 0;

private:
    // Stops the call on a request to stop, past its time or past its ceiling on area loads.
    static void CheckRequestsAndTime();
    // The look after a call into the game that reads the clock.
    static void LookAtTheClock();
    // The script error of the budget, naming the call into the game that runs.
    [[noreturn]] static void Raise(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The outermost call's time so far, the time set aside left out.
    static MtClock::duration TimeSpent(MtClock::time_point now);

    static inline int sDepth = 0;
    static inline const char* sFunction = "";
    static inline const char* sGameCall = nullptr;
    // The running call's budget that no countdown holds yet.
    static inline MtInt64 sUnpaid = 0;
    static inline int sStopRequestsAtStart = 0;
    static inline bool sStoppedOnRequest = false;
    static inline bool sEnded = false;
    static inline MtClock::time_point sStart{};
    static inline MtClock::time_point sLastQuitLook{};
    static inline int sAreaLoads = 0;
    static inline MtClock::duration sAsideAtStart{};
    // When the next look at the time, the quit events or the ceiling on area loads may be due.
    static inline MtClock::time_point sNextCheck{};
    // The calls into the game still to be made before the clock is read (put to 0 by the alarm's
    // signal handler), how many there are between two reads, and the time of the last read.
    static inline volatile std::sig_atomic_t sCallsToLook = 0;
    static inline int sCallsPerLook = 1;
    static inline MtClock::time_point sLastLook{};
    static inline MtInt64 sOutermostCalls = 0;
    static inline MtInt64 sClockLooks = 0;

    // A call into the scripts is a script's time, also during a while set aside.
    const McTimeAside mOwnTime{McTimeAside::kOwn};
};
