#pragma once
// A measured run of the sample in a child process of its own, so that the program starts afresh
// for each, its figures read back through a pipe. The runs' program folder is made first, in this
// process; a run that fails keeps it and names its log on the standard error.

#include "tests/e2e/MfSampleRun.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

// True when the child ran, measured and ended well; the figures are then those it measured.
template <typename Figures> bool MrRunInChild(const std::function<bool(Figures&)>& run, Figures& figures)
{
    static_assert(std::is_trivially_copyable_v<Figures>, "the figures cross a pipe as bytes");
    MrProgramFolder();
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        Figures measured;
        const bool ran = run(measured);
        const bool written = write(ends[1], &measured, sizeof measured) == ssize_t(sizeof measured);
        std::_Exit(ran && written ? 0 : 1);
    }
    close(ends[1]);
    const bool read = child > 0 && ::read(ends[0], &figures, sizeof figures) == ssize_t(sizeof figures);
    close(ends[0]);
    int status = 0;
    const bool ended =
        read && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended) {
        MrKeepProgramFolder();
        std::fprintf(stderr, "the run's log: %s\n", MrProgramLog().c_str());
    }
    return ended;
}
