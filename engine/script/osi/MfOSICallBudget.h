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
// The budget is paid out in countdowns of at most kCheckpointTransfers. The end of each is a
// checkpoint, which also stops the call when a stop signal came after the outermost call began:
// a player's request to stop is not left waiting on a call that would run for minutes.

#include "base/MfTypes.h"

class McOSICallBudget {
public:
    // Far past any real script (the sample game's busiest call, its Setup, spends under 100,000:
    // some ninety calls into the game and a few dozen transfers), yet spent in under a second by
    // a script branching to itself or polling a game value.
    static constexpr MtInt64 kTransfers = 100'000'000;
    static constexpr MtInt64 kGameCallTransfers = 1'000;
    // A loop that branches alone ends a countdown within a millisecond.
    static constexpr MtInt64 kCheckpointTransfers = 65'536;
    // The budget each outermost call gets: kTransfers, lowered by tests so that a loop they
    // stop costs them little.
    static inline MtInt64 sLimit = kTransfers;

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
    // Whether a request to stop stopped the running or the last outermost call: its script error
    // then ends the game as a quit does.
    static bool StoppedOnRequest() { return sStoppedOnRequest; }

    // What is left of the running countdown; below 0 it is spent.
    static inline MtInt64 sLeft = 0;

private:
    static inline int sDepth = 0;
    static inline const char* sFunction = "";
    // The running call's budget that no countdown holds yet.
    static inline MtInt64 sUnpaid = 0;
    static inline int sStopRequestsAtStart = 0;
    static inline bool sStoppedOnRequest = false;
};
