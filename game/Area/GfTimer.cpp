/*
 * A trigger that fires once its target time has elapsed and reports this to the script. Start
 * enters it in the trigger tree of the timer context and Stop takes it out. Process samples the
 * clock, IsTriggered compares and disarms, and Trigger raises the event and calls the script's
 * OnEvent.
 */
#include "Area/GfTimer.h"

#include "Area/GfGame.h"
#include "Area/GfTimerEvent.h"
#include "Character/GfScriptEvents.h"
#include "foundation/MfContextManager.h"
#include "input/MfTriggerManager.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {
constexpr GeScriptEvents kTimerExpired{8};
} // namespace

GcTimer::GcTimer(McIdentifier id, bool active, double targetTime)
    : GcEventTrigger(id, new GcTimerEvent(id)), mTargetTime(targetTime), mLastTargetTime(targetTime)
{
    if (active)
        Start();
}

// The cast holds because the constructor gives the base a GcTimerEvent.
GcTimerEvent& GcTimer::TimerEvent() const
{
    return *static_cast<GcTimerEvent*>(mEvent);
}

void GcTimer::Start()
{
    // Firing leaves the target at zero; restoring the last one lets a fired timer be started again
    // with the same duration.
    if (mTargetTime == 0.0 && mLastTargetTime != 0.0)
        mTargetTime = mLastTargetTime;
    // The flag keeps a repeated Start from adding the trigger twice.
    if (!mIsAdded) {
        McTriggerManager::AddTrigger(this, kTimerContext, kTimerProvider, false);
        mIsAdded = true;
    }
    McContextManager::GetContextProvider(kTimerProvider, true)->SetCurrent(kTimerContext);
    McTimer::Start();
}

void GcTimer::Stop()
{
    McTimer::Stop();
    if (!mIsAdded)
        return;
    mIsAdded = false;
    // Last: the tree's reference may be the only one left.
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(kTimerContext, kTimerProvider, false))
        tree->RemoveTrigger(this);
}

void GcTimer::Reset(bool restart)
{
    mCurrentTime = 0.0;
    mStartTime = 0.0;
    McTimer::Reset(nullptr);
    if (restart)
        Start();
}

bool GcTimer::Process()
{
    // Otherwise the last sample stands, and no time passes for the comparison in IsTriggered.
    if (mInCycle && mActive)
        mCurrentTime = MrGetSeconds(false);
    return McTrigger::Process();
}

bool GcTimer::IsTriggered()
{
    // A target of zero means disarmed. Started at 10 with a target of 5, the timer fires at the
    // first sample of 15 or more.
    if (mTargetTime == 0.0 || !(mCurrentTime - mStartTime >= mTargetTime))
        return false;
    mLastTargetTime = mTargetTime;
    // Disarms the timer, so that it fires once per Start.
    mTargetTime = 0.0;
    return true;
}

void GcTimer::Trigger(bool triggered)
{
    if (!triggered)
        return;
    // Stored before the base class triggers, so the event already carries its time.
    TimerEvent().mFireTime = mCurrentTime;
    GcEventTrigger::Trigger(true);
    // The local reference keeps the machine alive during the call; without a machine only the
    // event is raised.
    if (McAutoRefPtr<McOSIVirtualMachine> vm = GcGame::sVM)
        vm->Call("OnEvent", CreateVariant(kTimerExpired), CreateVariant(mTriggerID.mIdentifier),
                 CreateVariant(mCurrentTime));
}

GcTimer* GcTimer::Create(McIdentifier id, bool active, float targetTime)
{
    return new GcTimer(id, active, targetTime);
}

namespace {

// The ten functions, registered in this order when the program's static objects are built.
struct McTimerRegistration {
    McTimerRegistration()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&GcTimer::Create>(system, "GcTimer", "Create");
        MrOSIRegisterMethod<&GcTimer::Start>(system, "GcTimer", "Start");
        MrOSIRegisterMethod<&GcTimer::Stop>(system, "GcTimer", "Stop");
        MrOSIRegisterMethod<&GcTimer::Reset>(system, "GcTimer", "Reset", 1);
        MrOSIRegisterMethod<&GcTimer::Deactivate>(system, "GcTimer", "Deactivate");
        MrOSIRegisterMethod<&GcTimer::SetTargetTime>(system, "GcTimer", "SetTargetTime");
        MrOSIRegisterMethod<&GcTimer::GetTargetTime>(system, "GcTimer", "GetTargetTime");
        MrOSIRegisterMethod<&GcTimer::DurationLast>(system, "GcTimer", "DurationLast");
        MrOSIRegisterMethod<&GcTimer::DurationAverage>(system, "GcTimer", "DurationAverage");
        MrOSIRegisterMethod<&GcTimer::DurationPeek>(system, "GcTimer", "DurationPeek");
    }
} sTimerRegistration;

} // namespace

void GrLinkTimer() {}
