// The time from the call that opens a movie to its first picture in the caller's buffer, through
// the movie library's calls with its soundtrack handed to a silent backend, over the movie's
// length (5 s, 60 s and 300 s of 640 by 480 MPEG-4) and size (a minute of 640 by 480 and of
// 1920 by 1080 H.264), each in MP4 with AAC sound at 44.1 kHz. The movies are written once as
// the program starts, before anything is timed. Goal: each first picture within half a second
// on one CPU (run it under `taskset -c N`).

#include "bench/MfRatioReporter.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/video/MfBink.h"
#include "tools/video/MfMovieWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct MtBenchMovie {
    const char* name;
    const char* codec;
    MtULong width;
    MtULong height;
    MtULong seconds;
};

constexpr MtBenchMovie kMovies[] = {
    {"mpeg4-640-5s", "", 640, 480, 5},         {"mpeg4-640-60s", "", 640, 480, 60},
    {"mpeg4-640-300s", "", 640, 480, 300},     {"h264-640-60s", "h264", 640, 480, 60},
    {"h264-1920-60s", "h264", 1920, 1080, 60},
};

const fs::path kFolder = fs::temp_directory_path() / ("quarvine-movie-bench-" + std::to_string(::getpid()));

fs::path PathOf(const MtBenchMovie& movie)
{
    return kFolder / (std::string(movie.name) + ".mp4");
}

bool WriteMovies()
{
    fs::create_directories(kFolder);
    for (const MtBenchMovie& movie : kMovies) {
        McMovieDescription description;
        description.mContainer = "mp4";
        description.mVideoCodec = movie.codec;
        description.mWidth = movie.width;
        description.mHeight = movie.height;
        description.mFrames = movie.seconds * description.mFramesPerSecond;
        description.mSampleRate = 44100;
        if (!MrWriteMovie(PathOf(movie).string(), description)) {
            std::fprintf(stderr, "%s cannot be written\n", movie.name);
            return false;
        }
    }
    return true;
}

void FirstPicture(benchmark::State& state, const MtBenchMovie& movie)
{
    static McSilentSoundBackend backend;
    BinkSetSoundSystem(BinkOpenDirectSound, &backend);
    const std::string path = PathOf(movie).string();
    std::vector<MtUInt8> buffer(std::size_t(640) * 4 * 480);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HBINK opened = BinkOpen(path.c_str(), 0);
        if (!opened) {
            state.SkipWithError(BinkGetError());
            return;
        }
        BinkDoFrame(opened);
        BinkCopyToBuffer(opened, buffer.data(), 640 * 4, 480, 0, 0, 0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(buffer.data());
        BinkClose(opened);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!WriteMovies())
        return 1;
    for (const MtBenchMovie& movie : kMovies)
        benchmark::RegisterBenchmark((std::string("FirstPicture/") + movie.name).c_str(), FirstPicture, movie)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double longest = 0.0;
    for (const MtBenchMovie& movie : kMovies)
        longest = std::max(longest, reporter.Time(std::string("FirstPicture/") + movie.name));
    std::printf("longest time to the first picture = %.0f ms (goal: at most 500 ms on one CPU)\n", longest);
    benchmark::Shutdown();
    fs::remove_all(kFolder);
    return 0;
}
