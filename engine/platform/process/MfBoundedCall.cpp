#include "platform/process/MfBoundedCall.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

std::atomic<int> sLeftRunning = 0;

// What the caller and the call's thread share: the thread may outlive the caller's wait.
struct McCallState {
    std::function<void()> call;
    std::function<void()> late;
    std::mutex lock;
    std::condition_variable returned;
    bool done = false;
    bool leftRunning = false;
};

void RunCall(const std::shared_ptr<McCallState>& state)
{
    state->call();
    bool leftRunning = false;
    {
        const std::lock_guard guard(state->lock);
        state->done = true;
        leftRunning = state->leftRunning;
    }
    state->returned.notify_all();
    if (!leftRunning)
        return;
    if (state->late)
        state->late();
    --sLeftRunning;
}

} // namespace

bool MrCallWithin(std::chrono::milliseconds bound, std::function<void()> call, std::function<void()> late)
{
    auto state = std::make_shared<McCallState>();
    state->call = std::move(call);
    state->late = std::move(late);
    std::thread worker(RunCall, state);
    bool inTime = false;
    {
        std::unique_lock guard(state->lock);
        inTime = state->returned.wait_for(guard, bound, [&] { return state->done; });
        if (!inTime) {
            state->leftRunning = true;
            ++sLeftRunning;
        }
    }
    // A call that returned leaves no thread behind; one left running is not waited on.
    if (inTime)
        worker.join();
    else
        worker.detach();
    return inTime;
}

int MrCallsLeftRunning()
{
    return sLeftRunning;
}

int MrEndPastCallsLeftRunning(int code)
{
    if (sLeftRunning == 0)
        return code;
    // Not every stream: the call left running may hold one of its own (a device's output file).
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}
