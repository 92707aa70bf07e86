#pragma once
// The frame scheduler. It owns every per-frame process and runs them once per frame in six
// priority bands (0 first), the most recently added first within a band. A process that is
// not ready yet is tried again in up to ten further passes of the same frame. Additions and
// removals take effect after the frame, but a removed process is not started again from the
// moment it is removed. Each frame advances the game clock by the fixed step, or, with real
// time on, with the real clock by a smoothed step; a hold stands it, and a frame that took
// seconds moves it by one step. It also keeps the world-matrix stack that scene nodes push while
// they are processed, and a ring of scratch matrices.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfDataPool.h"
#include "foundation/MfIdentifierMultiMap.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfProcess.h"

#include <list>
#include <vector>

class McProcessManager {
public:
    enum MeProcessPriority { kPriority0, kPriority1, kPriority2, kPriority3, kPriority4, kPriority5 };
    static constexpr int kPriorityCount = 6;
    static constexpr int kMaxReProcessPasses = 10;
    static constexpr MtULong kMatrixStackDepth = 100;
    static constexpr MtULong kMatrixPoolSize = 4096;

    McProcessManager();
    virtual ~McProcessManager();
    McProcessManager(const McProcessManager&) = delete;
    McProcessManager& operator=(const McProcessManager&) = delete;

    // Runs one frame: the time step, then every due process.
    virtual void Process();
    // Repeats process's step later in this frame under the current world matrix. Only from
    // inside a process's Process.
    virtual void ReProcess(McProcess* process);
    // Starts the real clock and runs the first frame.
    virtual void BeginProcessing();
    // With true, lets go of every process.
    virtual void EndProcessing(bool all);

    // Both wait for the end of the frame. Removal names the priority the process was added with.
    void AddProcess(McProcess* process, MeProcessPriority priority);
    void RemoveProcess(McProcess* process, MeProcessPriority priority);

    // Whoever holds the clock; each hold is kept apart, and the clock stands while any is on.
    enum MeClockHolder : MtUInt8 { kHeldByFocus = 1, kHeldByPause = 2 };

    // The longest step the game moves by in a frame, and the longest frame that moves it with the
    // real clock: one that takes longer (the process stopped, the machine stalled, an area loaded)
    // is a hold that ended, and the clock takes one step across it, as after a pause.
    static constexpr double kMaxDeltaTime = double(0.066f);
    static constexpr double kMaxGap = 0.5;

    // What became of a fixed step asked for.
    enum MeStepAnswer { kStepTaken, kStepHeldToMax, kStepRefused };
    // Sets the fixed step. One that is not a finite number of 0 or more is refused and the step
    // stays; one past kMaxDeltaTime is held to it, as the real step is.
    static MeStepAnswer SetFakeDeltaTime(double step);

    static void UseRealDeltaTime(bool useReal) { sUseReal = useReal; }
    static bool IsUsingRealDeltaTime() { return sUseReal; }
    static double GetRealDeltaTime() { return sRealDeltaTime; }
    // While held, every frame's step is 0 and the game clock stands, whatever the real-time and
    // fixed-step settings say; letting go runs the clock by those settings again. A hold leaves
    // the settings alone, so what a script set meanwhile is what the clock then runs by.
    static void HoldClock(MeClockHolder holder, bool held)
    {
        sClockHolders = held ? MtUInt8(sClockHolders | holder) : MtUInt8(sClockHolders & ~holder);
    }
    static bool IsClockHeld() { return sClockHolders != 0; }
    static bool IsClockHeldBy(MeClockHolder holder) { return (sClockHolders & holder) != 0; }
    // The game time at the real clock's now (seconds). Under real time it runs with the real
    // clock, from where it stood when it last started to run (a hold let go, real time switched
    // on, a stalled frame), so what stood is never counted; within a frame it runs no further
    // than the step a stalled frame takes.
    double GameSeconds(double now) const;

    // The world-matrix stack: a full stack raises kStackFull, popping an empty one kStackEmpty;
    // an empty stack's world matrix is the identity.
    void PushMatrix(const McMatrix& matrix);
    // Pushes local . top (local alone on an empty stack).
    void PushMatrixAndConcat(const McMatrix& local);
    void PopMatrix();
    const McMatrix& GetWorldMatrix() const;

    double mTime = 0.0;
    double mLastRealTime = 0.0;
    McDataPool<McMatrix> mMatrixPool{kMatrixPoolSize};
    MtUInt8 mFrameStamp = 0;
    MtULong mFrameCount = 0;

    // The fixed step: 1/150 s as a single-precision value at first.
    static double sFakeDeltaTime;
    static double sOldDeltaTime;
    // Frames since the last area load (the area loader sets it to 0).
    static int sAreaLoops;

protected:
    static double sRealDeltaTime;
    static bool sUseReal;
    static MtUInt8 sClockHolders;

public:
    // Set by the scripts; the creature group reads it.
    static bool sCreaturePause;

private:
    using McProcessList = std::list<McAutoRefPtr<McProcess>>;

    struct MtPendingAdd {
        MeProcessPriority priority;
        // Held until the frame end, so a process added and let go of by its maker still arrives.
        McAutoRefPtr<McProcess> process;
    };
    struct MtPendingRemove {
        MeProcessPriority priority;
        McProcess* process;
    };

    static bool RealClockRuns() { return sUseReal && sClockHolders == 0; }
    void AdvanceClock(double& delta);
    void ApplyPending();

    // Whether the last frame's game time ran with the real clock, and by how much it was behind.
    bool mRanOnRealClock = false;
    double mRealClockLead = 0.0;
    std::vector<McMatrix> mMatrixStack;
    // Keyed by priority; with one bucket per priority, iteration runs priority 0 first and the
    // newest process first within a priority.
    McIdentifierMultiMap<McAutoRefPtr<McProcess>> mProcesses{kPriorityCount};
    McProcessList* mReProcessList = nullptr;
    std::vector<MtPendingAdd> mPendingAdds;
    std::vector<MtPendingRemove> mPendingRemoves;
};

// The game's process manager: a local object of AppMain, published here while it lives.
extern McProcessManager* gProcessManager;
