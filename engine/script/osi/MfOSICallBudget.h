#pragma once
// How long one call from the engine into the scripts may run. A script that loops for ever
// would hang the game with no frame drawn and no log line; past its budget it is stopped with
// a script error instead. The budget counts the transfers of control a script makes (branches
// taken, calls and returns): the code between two of them runs straight through, so only they
// can make a call long, and counting them keeps the dispatch loop's hot path as it was. Calls
// nested in the outermost one (a script calling the engine calling a script, on any machine)
// draw on its budget, which is filled again only when the engine next calls in.

#include "base/MfTypes.h"

class McOSICallBudget {
public:
    // Far past any real script (the sample game's busiest call, its Setup, makes under a
    // million), yet spent in well under a second by a script branching to itself.
    static constexpr MtInt64 kTransfers = 100'000'000;
    // The budget each outermost call gets: kTransfers, lowered by tests so that a loop they
    // stop costs them little.
    static inline MtInt64 sLimit = kTransfers;

    // Fills the budget when no call into the scripts is running.
    explicit McOSICallBudget(const char* function);
    ~McOSICallBudget();
    McOSICallBudget(const McOSICallBudget&) = delete;
    McOSICallBudget& operator=(const McOSICallBudget&) = delete;

    // One transfer of control; the script error once the budget is spent.
    static void Spend()
    {
        if (--sLeft < 0)
            Exhausted();
    }
    // The script error naming the outermost call, which did not return.
    [[noreturn]] static void Exhausted();

    static inline MtInt64 sLeft = kTransfers;

private:
    static inline int sDepth = 0;
    static inline const char* sFunction = "";
};
