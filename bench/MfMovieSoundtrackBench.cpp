// What a movie's soundtrack costs where it falls, for five minutes of stereo AAC at 44.1 kHz and
// for half an hour of it, each with 64 by 48 pictures at 25 a second so that the sound's part
// shows: the main thread's longest frame step (BinkDoFrame, the clock, the copy of the picture
// and BinkNextFrame) while the soundtrack decodes on its thread, and the memory the process gains
// from the open to the end of the sound, on the heap. The stream hears each piece as it is queued, so the
// soundtrack decodes as fast as it can, against the pictures (run it under `taskset -c N` for
// one CPU). The movies are written once as the program starts. Goal: no frame step longer than
// the 40 ms of a picture, and the memory the sound takes beside the same movie played without it
// the same for half an hour as for five minutes.

#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/video/MfBink.h"
#include "platform/video/MfMovieSoundtrack.h"
#include "tools/video/MfMovieWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A stream that hears each piece as it is queued.
class McSwallowingStream : public McSoundStream {
public:
    bool Queue(const MtInt16*, std::size_t frames) override
    {
        mFrames += frames;
        return true;
    }
    void Play() override {}
    MtUInt64 Played() override { return mFrames; }
    // As fast as an output can be.
    MtUInt64 PlayedAtMost() override { return UINT64_MAX; }
    void Stop() override {}
    bool Lost() override { return false; }

private:
    std::atomic<MtUInt64> mFrames{0};
};

class McSwallowingBackend : public McSilentSoundBackend {
public:
    std::unique_ptr<McSoundStream> CreateStream(MtULong, MtULong) override
    {
        return std::make_unique<McSwallowingStream>();
    }
};

const fs::path kFolder =
    fs::temp_directory_path() / ("quarvine-soundtrack-bench-" + std::to_string(::getpid()));

struct MtBenchSoundtrack {
    const char* name;
    MtULong seconds;
};
constexpr MtBenchSoundtrack kSoundtracks[] = {{"aac-stereo-300s", 300}, {"aac-stereo-1800s", 1800}};

fs::path PathOf(const MtBenchSoundtrack& soundtrack)
{
    return kFolder / (std::string(soundtrack.name) + ".mp4");
}

// The heap the process has in use, mapped blocks with it, in kilobytes: unlike its resident
// memory, the same whatever the runs before left free.
long HeapKilobytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
}

// With sound false, the movie plays without its soundtrack, for comparison.
void PlayThrough(benchmark::State& state, const MtBenchSoundtrack& soundtrack, bool sound)
{
    static McSwallowingBackend backend;
    BinkSetSoundSystem(BinkOpenDirectSound, sound ? &backend : nullptr);
    const std::string path = PathOf(soundtrack).string();
    std::vector<MtUInt8> buffer(std::size_t(640) * 4 * 480);
    for (auto _ : state) {
        const long before = HeapKilobytes();
        HBINK opened = BinkOpen(path.c_str(), 0);
        if (!opened || (sound && !opened->mSoundtrack)) {
            state.SkipWithError("the movie or its soundtrack does not open");
            return;
        }
        double longest = 0.0;
        long largest = 0;
        while (opened->FrameNum < opened->Frames || BinkSoundPlaying(opened)) {
            const auto start = std::chrono::steady_clock::now();
            BinkDoFrame(opened);
            benchmark::DoNotOptimize(BinkPlaySeconds(opened));
            BinkCopyToBuffer(opened, buffer.data(), 640 * 4, 480, 0, 0, 0);
            BinkNextFrame(opened);
            longest = std::max(
                longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (opened->FrameNum % 250 == 0)
                largest = std::max(largest, HeapKilobytes() - before);
        }
        largest = std::max(largest, HeapKilobytes() - before);
        state.counters["longest_step_ms"] = longest * 1000.0;
        state.counters["memory_gained_kb"] = double(largest);
        BinkClose(opened);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fs::create_directories(kFolder);
    for (const MtBenchSoundtrack& soundtrack : kSoundtracks) {
        McMovieDescription movie;
        movie.mContainer = "mp4";
        movie.mFrames = soundtrack.seconds * movie.mFramesPerSecond;
        movie.mSampleRate = 44100;
        movie.mChannels = 2;
        if (!MrWriteMovie(PathOf(soundtrack).string(), movie)) {
            std::fprintf(stderr, "%s cannot be written\n", soundtrack.name);
            return 1;
        }
    }
    for (const bool sound : {true, false})
        for (const MtBenchSoundtrack& soundtrack : kSoundtracks)
            benchmark::RegisterBenchmark(
                (std::string(sound ? "PlayThrough/" : "PlayThroughWithoutSound/") + soundtrack.name).c_str(),
                PlayThrough, soundtrack, sound)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(kFolder);
    return 0;
}
