// A program stuck in its frame never reads the quit event a stop signal queues: a second
// signal ends it at once, with the signal's status, while the first alone leaves it running
// for its message loop to end cleanly.
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// A child with a headless window whose main loop is stuck; its pid, once the window is up.
pid_t StartStuckChild()
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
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
        for (;;)
            pause();
    }
    close(ready[1]);
    char up = 0;
    const bool started = child > 0 && read(ready[0], &up, 1) == 1;
    close(ready[0]);
    return started ? child : -1;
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
        const pid_t child = StartStuckChild();
        ASSERT_GT(child, 0);
        int status = 0;
        kill(child, first);
        if (EndedWithin(child, std::chrono::milliseconds(300), status)) {
            ADD_FAILURE() << "the first signal ended the program before its loop could";
            continue;
        }
        kill(child, second);
        const bool ended = EndedWithin(child, std::chrono::seconds(20), status);
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(ended) << "the second signal did not end the stuck program";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second) << "status " << status;
    }
}
