#pragma once
// A one-shot countdown on the game clock, for scripts (script class "GcTimer") and the
// creature AI. Once started it sits in the timer trigger tree (context 'timR' of provider
// 'tcPr'), which the controller process runs every frame; when the time since its last Start
// reaches its target it fires once: its timer event goes to the event manager, then the
// script hears "OnEvent" with event 8, the timer's identifier and the clock reading. It then
// disarms but keeps counting until Stop; Start re-arms it with the same target.

#include "Object/Events/GfEventTrigger.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfTimer.h"
#include "script/osi/MfOSIClassName.h"

class GcTimerEvent;

inline constexpr McIdentifier kTimerContext{MrFourCC("timR")};
inline constexpr McIdentifier kTimerProvider{MrFourCC("tcPr")};

class GcTimer : public McTimer, public GcEventTrigger {
public:
    // With active, also Start. A target of 0 never fires.
    GcTimer(McIdentifier id, bool active, double targetTime);

    // Re-arms from the last target, registers the timer (once) and starts an interval.
    void Start();
    // Takes this timer out of the tree and ends the interval; the target stays.
    void Stop();
    // Clears the reading and the statistics; with restart, Start.
    void Reset(bool restart);

    // Reads the clock while counting, then tests and fires.
    bool Process() override;
    // Fires the event and the script's "OnEvent".
    void Trigger(bool triggered) override;
    // Elapsed >= target on an armed timer; disarms it.
    bool IsTriggered() override;

    // The script class's functions.
    static GcTimer* Create(McIdentifier id, bool active, float targetTime);
    void Deactivate() { mActive = false; }
    // Measured from the last Start; 0 disarms and leaves nothing to re-arm from.
    void SetTargetTime(float seconds) { mTargetTime = mLastTargetTime = seconds; }
    double GetTargetTime() const { return mTargetTime; }
    double DurationLast() const { return mDuration; }
    // 0 before the first completed interval.
    double DurationAverage() const { return mCycles ? mDurationTotal / mCycles : 0.0; }
    double DurationPeek() const { return mPeek; }

    GcTimerEvent& TimerEvent() const;

    double mCurrentTime = 0.0;
    double mTargetTime = 0.0;
    double mLastTargetTime = 0.0;
    bool mIsAdded = false;
};

OSI_SCRIPT_CLASS(GcTimer);

// Referenced from the program so that a static link keeps the script class.
void GrLinkTimer();
