// A program stuck in its frame never reads the quit event a stop signal queues: a second
// signal ends it at once, with the signal's status, while the first alone leaves it running
// for its message loop to end cleanly, counted as a request to stop for a long script call.
#include "platform/window/MfStopSignals.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

struct MtStuckChild {
    pid_t pid = -1;
    int reports = -1; // each new count of requests to stop the child heard, one byte each
};

// A child with a headless window whose main loop is stuck, once the window is up; with
// `interruptIgnored` it was started with SIGINT ignored, as a shell starts a background job.
MtStuckChild StartStuckChild(bool interruptIgnored = false)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (interruptIgnored)
            std::signal(SIGINT, SIG_IGN);
        MrSetVideoBackend(MeVideoBackend::kNull);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Ignore;
        windowClass.lpszClassName = "Stuck Class";
        RegisterClassA(&windowClass);
        if (!CreateWindowExA(0, "Stuck Class", "Stuck", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr,
                             nullptr))
            _exit(2);
        const char up = 1;
        if (write(ready[1], &up, 1) != 1)
            _exit(2);
        // Any of the process's threads may take a signal: the count is watched, not the signals.
        for (int reported = 0;; usleep(10000)) {
            if (MrStopRequests() == reported)
                continue;
            reported = MrStopRequests();
            const char requests = char('0' + reported);
            if (write(ready[1], &requests, 1) != 1)
                _exit(2);
        }
    }
    close(ready[1]);
    char up = 0;
    if (child > 0 && read(ready[0], &up, 1) == 1)
        return {child, ready[0]};
    close(ready[0]);
    return {};
}

// The child's next report, or 0 when it made none within a few seconds.
char NextReport(const MtStuckChild& child)
{
    pollfd wait{child.reports, POLLIN, 0};
    char report = 0;
    if (poll(&wait, 1, 5000) != 1 || read(child.reports, &report, 1) != 1)
        return 0;
    return report;
}

// Whether the child ended within the time, with its status; a child that did not is killed.
bool EndedWithin(pid_t child, std::chrono::milliseconds time, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(StopSignals, TheSecondEndsAStuckLoopAtOnce)
{
    for (const auto& [first, second] :
         {std::pair{SIGTERM, SIGTERM}, std::pair{SIGINT, SIGINT}, std::pair{SIGTERM, SIGINT}}) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        const MtStuckChild child = StartStuckChild();
        ASSERT_GT(child.pid, 0);
        int status = 0;
        kill(child.pid, first);
        EXPECT_EQ(NextReport(child), '1') << "the first signal was not counted as a request to stop";
        if (EndedWithin(child.pid, std::chrono::milliseconds(300), status)) {
            ADD_FAILURE() << "the first signal ended the program before its loop could";
            close(child.reports);
            continue;
        }
        kill(child.pid, second);
        const bool ended = EndedWithin(child.pid, std::chrono::seconds(20), status);
        if (!ended) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
        }
        close(child.reports);
        EXPECT_TRUE(ended) << "the second signal did not end the stuck program";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second) << "status " << status;
    }
}

// A program started with SIGINT ignored (a background job of a shell script) keeps ignoring it,
// while SIGTERM still asks it to stop and ends it the second time.
TEST(StopSignals, AnInterruptIgnoredAtTheStartStaysIgnored)
{
    const MtStuckChild child = StartStuckChild(true);
    ASSERT_GT(child.pid, 0);
    int status = 0;
    kill(child.pid, SIGINT);
    kill(child.pid, SIGINT);
    const bool endedByInterrupts = EndedWithin(child.pid, std::chrono::milliseconds(300), status);
    EXPECT_FALSE(endedByInterrupts) << "status " << status;
    if (!endedByInterrupts) {
        kill(child.pid, SIGTERM);
        EXPECT_EQ(NextReport(child), '1') << "SIGINT was counted, or SIGTERM was not";
        kill(child.pid, SIGTERM);
        const bool ended = EndedWithin(child.pid, std::chrono::seconds(20), status);
        if (!ended) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    }
    close(child.reports);
}

namespace {

// In a process of its own, with a headless window: the first signal is its only one.
bool CountsAWaitingQuitOnceAndLeavesIt()
{
    MrSetVideoBackend(MeVideoBackend::kNull);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Ignore;
    windowClass.lpszClassName = "Quit Class";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "Quit Class", "Quit", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return false;
    MrCountAWaitingQuit();
    if (MrStopRequests() != 0)
        return false;
    // SDL's handler queues a quit event for the signal.
    std::raise(SIGTERM);
    MrCountAWaitingQuit();
    const int counted = MrStopRequests();
    MrCountAWaitingQuit();
    if (counted != 2 || MrStopRequests() != 2)
        return false;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.hwnd == window && message.message == WM_CLOSE)
            return true;
    return false;
}

} // namespace

// A quit event waiting for the message loop counts as a request to stop, once, and stays for the
// loop, which still closes the window on it.
TEST(StopSignals, AWaitingQuitCountsOnceAndStaysForTheMessageLoop)
{
    EXPECT_EXIT(std::exit(CountsAWaitingQuitOnceAndLeavesIt() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
