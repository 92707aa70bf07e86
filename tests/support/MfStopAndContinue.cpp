/*
 * Forks a child that polls the parent's state in /proc, sleeps once it reads as stopped, then
 * sends SIGCONT and exits.
 */
#include "tests/support/MfStopAndContinue.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// Whether the process is stopped, from the state /proc gives after its name.
bool IsStopped(const char* statPath)
{
    const int file = open(statPath, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char text[512];
    const ssize_t size = read(file, text, sizeof text - 1);
    close(file);
    if (size <= 0)
        return false;
    text[size] = '\0';
    // The name stands in brackets and may hold spaces or ')' itself, so the last ')' is sought: "7
    // (a) b) T" still gives T.
    const char* name = std::strrchr(text, ')');
    return name && name[1] == ' ' && name[2] == 'T';
}

} // namespace

void MrSleepThrough(std::chrono::nanoseconds time)
{
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    // The sum may pass a second: 900,000,000 and 200,000,000 carry 1 s and leave 100,000,000.
    const long long end = until.tv_nsec + time.count();
    until.tv_sec += end / 1'000'000'000;
    until.tv_nsec = end % 1'000'000'000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

McStopAndContinue::McStopAndContinue(std::chrono::milliseconds stopped)
{
    const pid_t parent = getpid();
    char statPath[64];
    std::snprintf(statPath, sizeof statPath, "/proc/%d/stat", int(parent));
    mChild = fork();
    if (mChild != 0)
        return;
    // Only what is safe after a fork of a process with threads.
    while (!IsStopped(statPath)) {
        // A child whose parent has died gets another parent; without this it would poll on.
        if (getppid() != parent)
            _exit(1);
        MrSleepThrough(std::chrono::milliseconds(1));
    }
    MrSleepThrough(stopped);
    kill(parent, SIGCONT);
    _exit(0);
}

McStopAndContinue::~McStopAndContinue()
{
    // A failed fork leaves -1, and kill with -1 would signal every process it may.
    if (mChild <= 0)
        return;
    kill(mChild, SIGKILL);
    int status = 0;
    waitpid(mChild, &status, 0);
}
