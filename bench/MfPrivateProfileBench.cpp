// A frame's settings lookups in a settings file of the usual size beside the same file grown to a
// megabyte by junk lines: once the file has been read, its size should cost nothing (the ratio
// printed at the end stays near 1). Then the large file while another program appends a line to
// it every 50 ms, so that it never settles: a frame's lookups should cost far less than one read of
// the file (the second ratio stays well below 1, where a read at every lookup makes it about 11, the
// lookups of a frame).

#include "platform/ini/MfPrivateProfile.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

const char* kSettings =
    "[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\nGamma=128\r\n"
    "[Misc]\r\nLanguage=0\r\nControlOption=1\r\nSoundVolume=200\r\nCheat=0\r\n";

std::string MakeFile(bool huge)
{
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("quarvine-bench-" + std::to_string(::getpid()) + (huge ? "-huge.ini" : ".ini")))
            .string();
    std::ofstream file(path, std::ios::binary);
    file << kSettings;
    for (std::size_t written = 0; huge && written < (1u << 20); written += 64)
        file << "junk" << written << "=................................................\r\n";
    file.close();
    // A file changed a moment ago is read again until it has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return path;
}

// As a frame of the game: a handful of the settings and the cheat switch of every script print.
void LookUpAFrame(const std::string& path)
{
    char text[64];
    UINT sum = 0;
    sum += GetPrivateProfileIntA("GraphicsOptions", "Gamma", 0, path.c_str());
    sum += GetPrivateProfileIntA("Misc", "SoundVolume", 0, path.c_str());
    sum += GetPrivateProfileIntA("Misc", "ControlOption", 0, path.c_str());
    for (int print = 0; print < 8; ++print)
        sum += GetPrivateProfileStringA("Misc", "Cheat", "", text, sizeof text, path.c_str());
    benchmark::DoNotOptimize(sum);
}

void SettingsLookups(benchmark::State& state)
{
    const std::string path = MakeFile(state.range(0) != 0);
    for (auto _ : state)
        LookUpAFrame(path);
    std::filesystem::remove(path);
}

} // namespace

// One lookup that reads the large file, for scale: the file changed a while before, so it is read.
void SettingsFileRead(benchmark::State& state)
{
    const std::string path = MakeFile(true);
    char text[64];
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(110));
        std::ofstream(path, std::ios::binary | std::ios::app) << "appended=1\r\n";
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            GetPrivateProfileStringA("Misc", "Cheat", "", text, sizeof text, path.c_str()));
    }
    std::filesystem::remove(path);
}

void SettingsLookupsUnderASteadyWriter(benchmark::State& state)
{
    const std::string path = MakeFile(true);
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        for (int line = 0; writing; ++line) {
            std::ofstream(path, std::ios::binary | std::ios::app) << "appended" << line << "=1\r\n";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    for (auto _ : state)
        LookUpAFrame(path);
    writing = false;
    writer.join();
    std::filesystem::remove(path);
}

BENCHMARK(SettingsLookups)->Arg(0)->Arg(1);
BENCHMARK(SettingsFileRead)->Iterations(20);
// Long enough for the writer to append a few dozen times.
BENCHMARK(SettingsLookupsUnderASteadyWriter)->MinTime(2.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double usual = reporter.Time("SettingsLookups/0");
    const double huge = reporter.Time("SettingsLookups/1");
    if (usual > 0.0 && huge > 0.0)
        std::printf("SettingsLookups/1 / SettingsLookups/0 = %.3f\n", huge / usual);
    const double read = reporter.Time("SettingsFileRead");
    const double steady = reporter.Time("SettingsLookupsUnderASteadyWriter");
    if (read > 0.0 && steady > 0.0)
        std::printf("SettingsLookupsUnderASteadyWriter / SettingsFileRead = %.3f\n", steady / read);
    benchmark::Shutdown();
    return 0;
}
