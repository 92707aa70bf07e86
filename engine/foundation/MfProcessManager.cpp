/*
 * Runs the frame: AdvanceClock settles the step and the game time, Process calls each due process
 * and retries those that answered false, and ApplyPending then carries out the queued additions
 * and removals. Two alternating stamp values tell due processes from finished ones. The clock
 * settings are static and shared, while the game time, process map and matrix stack belong to the
 * object.
 */
#include "foundation/MfProcessManager.h"

#include "base/MfError.h"
#include "foundation/MfReProcess.h"
#include "foundation/MfTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

McProcessManager* gProcessManager = nullptr;

double McProcessManager::sFakeDeltaTime = double(1.0f / 150.0f);
double McProcessManager::sRealDeltaTime = 0.0;
bool McProcessManager::sUseReal = false;
MtUInt8 McProcessManager::sClockHolders = 0;
double McProcessManager::sOldDeltaTime = 0.0;
int McProcessManager::sAreaLoops = 0;
bool McProcessManager::sCreaturePause = false;

namespace {
// The smoothing constants are single-precision values, computed with in double.
constexpr double kResetDeltaTime = double(0.016666f);
constexpr double kNewWeight = double(0.07f);
constexpr double kOldWeight = double(0.93f);
constexpr int kSettleFrames = 10;
} // namespace

McProcessManager::McProcessManager()
{
    // Room for the full depth is taken once, so a push never reallocates and references from
    // GetWorldMatrix stay valid across pushes.
    mMatrixStack.reserve(kMatrixStackDepth);
}

McProcessManager::~McProcessManager()
{
    EndProcessing(true);
}

void McProcessManager::AddProcess(McProcess* process, MeProcessPriority priority)
{
    // Clears the mark left by an earlier removal, which would keep the process from being started.
    process->mSkipMe = false;
    mPendingAdds.push_back({priority, process});
}

void McProcessManager::RemoveProcess(McProcess* process, MeProcessPriority priority)
{
    mPendingRemoves.push_back({priority, process});
    process->mSkipMe = true;
}

void McProcessManager::ReProcess(McProcess* process)
{
    // The list pointer is set only while Process runs its passes. In the first pass the entry
    // joins the waiting list, in a later one the list for the pass after it.
    mReProcessList->push_back(new McReProcess(GetWorldMatrix(), process));
}

void McProcessManager::BeginProcessing()
{
    // Without this the first frame would measure its gap from a time of 0.
    mLastRealTime = MrGetSeconds(true);
    Process();
}

void McProcessManager::EndProcessing(bool all)
{
    if (!all)
        return;
    mProcesses.erase(mProcesses.begin(), mProcesses.end());
}

McProcessManager::MeStepAnswer McProcessManager::SetFakeDeltaTime(double step)
{
    // The finite test is needed because a NaN would pass both comparisons.
    if (!std::isfinite(step) || step < 0.0)
        return kStepRefused;
    if (step > kMaxDeltaTime) {
        sFakeDeltaTime = kMaxDeltaTime;
        return kStepHeldToMax;
    }
    sFakeDeltaTime = step;
    return kStepTaken;
}

void McProcessManager::AdvanceClock(double& delta)
{
    const double now = MrGetSeconds(true);
    sOldDeltaTime = sRealDeltaTime;
    // For the first ten frames the average restarts from the reset step, so uneven frames just
    // after a load do not build up in it.
    if (sAreaLoops < kSettleFrames)
        sOldDeltaTime = kResetDeltaTime;
    const double raw = now - mLastRealTime;
    const bool stalled = raw > kMaxGap;
    if (stalled) {
        sOldDeltaTime = kResetDeltaTime;
        sRealDeltaTime = kResetDeltaTime;
    } else {
        // A running average: a gap of 0.030 s after a step of 0.016 s gives 0.0021 + 0.01488,
        // about 0.017 s.
        sRealDeltaTime = kNewWeight * raw + kOldWeight * sOldDeltaTime;
    }
    ++sAreaLoops;
    if (sRealDeltaTime > kMaxDeltaTime)
        sRealDeltaTime = kMaxDeltaTime;
    if (sClockHolders != 0) {
        delta = 0.0;
    } else if (sUseReal) {
        delta = sRealDeltaTime;
        // A clock that starts to run, or runs on after a frame too long to move the game by,
        // goes on from where it stood, by this frame's step.
        if (!mRanOnRealClock || stalled) {
            mTime += delta;
            // If now is 100 and the game time has just become 20, the lead is 80, and a next frame
            // at 100.016 sets the time to 20.016. The time thus follows the true gap while delta
            // stays smoothed.
            mRealClockLead = now - mTime;
        } else {
            mTime = now - mRealClockLead;
        }
    } else {
        delta = sFakeDeltaTime;
        mTime += sFakeDeltaTime;
    }
    mLastRealTime = now;
    // Set last, because the branch above needs the previous frame's value. A held or fixed-step
    // frame clears it, which makes the next real-time frame take a new lead.
    mRanOnRealClock = RealClockRuns();
}

double McProcessManager::GameSeconds(double now) const
{
    if (!RealClockRuns() || !mRanOnRealClock)
        return mTime;
    // Within a frame it runs on with the real clock, but no further than the step a stalled
    // frame takes: what is timed meanwhile never gets ahead of the next frame's clock.
    return mTime + std::min(now - mLastRealTime, kResetDeltaTime);
}

void McProcessManager::Process()
{
    McProcessList waiting;
    McProcessList collecting;
    double delta = 0.0;
    AdvanceClock(delta);
    mFrameStamp = mFrameStamp == 0 ? 1 : 0;
    // The stamp the next frame will look for. In a frame stamped 1, processes holding 1 are due
    // and get 0 once finished.
    const auto done = MeStateStamp(mFrameStamp == 0 ? 1 : 0);

    mReProcessList = &waiting;
    for (auto& entry : mProcesses) {
        McProcess* process = entry.second;
        if (process->mStateStamp != MeStateStamp(mFrameStamp) || process->mSkipMe)
            continue;
        if (process->Process(mTime, delta))
            process->mStateStamp = done;
        else
            waiting.push_back(process);
    }

    McProcessList* current = &waiting;
    // Retries go to a second list, so the one being walked does not grow. The two swap after each
    // pass, and whatever is left after the last pass is let go.
    mReProcessList = &collecting;
    for (int pass = 0; !current->empty() && pass < kMaxReProcessPasses; ++pass) {
        for (auto& process : *current) {
            if (process->Process(mTime, delta))
                process->mStateStamp = done;
            else
                mReProcessList->push_back(process);
        }
        current->clear();
        std::swap(current, mReProcessList);
    }
    // Both lists are locals of this call, so the pointer must not outlive it.
    mReProcessList = nullptr;
    ++mFrameCount;
    ApplyPending();
}

void McProcessManager::ApplyPending()
{
    // Additions go first, so a process added and removed within one frame is found below and taken
    // out again.
    for (auto& add : mPendingAdds)
        mProcesses.insert(McIdentifier(add.priority), add.process);
    mPendingAdds.clear();
    for (const auto& remove : mPendingRemoves) {
        const McIdentifier priority(remove.priority);
        for (auto entry = mProcesses.find(priority); entry != mProcesses.end() && entry->first == priority;
             ++entry) {
            if (entry->second == remove.process) {
                // Erasing ends the use of this iterator, hence the break. One removal takes out
                // one entry, even if the process was added twice.
                mProcesses.erase(entry);
                break;
            }
        }
    }
    mPendingRemoves.clear();
}

void McProcessManager::PushMatrix(const McMatrix& matrix)
{
    if (mMatrixStack.size() >= kMatrixStackDepth)
        MrThrow(kStackFull, kNoQualifier);
    mMatrixStack.push_back(matrix);
}

void McProcessManager::PushMatrixAndConcat(const McMatrix& local)
{
    if (mMatrixStack.empty()) {
        PushMatrix(local);
        return;
    }
    // Works on a copy, so the parent matrix is still there after the matching PopMatrix.
    McMatrix world = mMatrixStack.back();
    world.PreConcat(local);
    PushMatrix(world);
}

void McProcessManager::PopMatrix()
{
    if (mMatrixStack.empty())
        MrThrow(kStackEmpty, kNoQualifier);
    mMatrixStack.pop_back();
}

const McMatrix& McProcessManager::GetWorldMatrix() const
{
    return mMatrixStack.empty() ? kIdentityMatrix : mMatrixStack.back();
}
