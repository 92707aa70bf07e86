// The memory a movie holds as it plays through the movie library's calls, by the picture's size
// (ten seconds of 640 by 480 and of 1920 by 1080 H.264 in MP4, silent) and the CPUs the process
// may run on (one, and all of them): each play runs in a process of its own, which reports the
// most it held above what it held before the movie opened, and the time a picture took. Run it
// as "MfMoviePlayMemory"; "MfMoviePlayMemory PATH CPUS" plays one movie on the first CPUS CPUs.

#include "platform/video/MfBink.h"
#include "tools/video/MfMovieWriter.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

int Play(const char* path, unsigned cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (unsigned cpu = 0; cpu < cpus; ++cpu)
        CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
        std::perror("sched_setaffinity");
        return 1;
    }
    std::vector<MtUInt8> buffer(std::size_t(640) * 4 * 480);
    const long before = StatusKilobytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    HBINK movie = BinkOpen(path, 0);
    if (!movie) {
        std::fprintf(stderr, "%s: %s\n", path, BinkGetError());
        return 1;
    }
    const MtULong frames = movie->Frames;
    while (movie->FrameNum < movie->Frames) {
        BinkDoFrame(movie);
        BinkCopyToBuffer(movie, buffer.data(), 640 * 4, 480, 0, 0, 0);
        BinkNextFrame(movie);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const long peak = StatusKilobytes("VmHWM");
    BinkClose(movie);
    std::printf("%-28s %2u CPUs: %6.1f MB held, %5.2f ms a picture\n", fs::path(path).filename().c_str(),
                cpus, double(peak - before) / 1024.0, took.count() / double(frames));
    return 0;
}

bool PlayApart(const std::string& path, unsigned cpus)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string count = std::to_string(cpus);
    char* arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(path.c_str()),
                         const_cast<char*>(count.c_str()), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3)
        return Play(argv[1], unsigned(std::atoi(argv[2])));
    const fs::path folder =
        fs::temp_directory_path() / ("quarvine-movie-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    bool ok = true;
    for (const auto& [width, height] : {std::pair<MtULong, MtULong>{640, 480}, {1920, 1080}}) {
        McMovieDescription movie;
        movie.mContainer = "mp4";
        movie.mVideoCodec = "h264";
        movie.mWidth = width;
        movie.mHeight = height;
        movie.mFrames = 250;
        movie.mToneHz = 0.0;
        const fs::path path =
            folder / ("h264-" + std::to_string(width) + "x" + std::to_string(height) + ".mp4");
        ok = ok && MrWriteMovie(path.string(), movie);
        for (const unsigned cpus : {1u, all})
            ok = ok && PlayApart(path.string(), cpus);
    }
    fs::remove_all(folder);
    return ok ? 0 : 1;
}
