// A sound device that does not answer holds neither the game's start nor its end. The device is
// OpenAL Soft's wave output writing into a FIFO in the run folder: a FIFO that no one opens makes
// the device's open wait for ever; one whose reader stops reading leaves the device's mixing
// thread waiting in a write that is never taken, which a close of the device waits on.
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/MfSampleScript.h"

#include "Area/Save/GfSaveRecord.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The wave output's configuration in the run folder, naming its FIFO as the file to write.
std::vector<std::string> DeviceWritingInto(const fs::path& run, const fs::path& fifo)
{
    std::ofstream(run / "alsoft.conf") << "[general]\nhrtf = false\nfrequency = 44100\nchannels = stereo\n"
                                          "sample-type = int16\n[wave]\nfile = "
                                       << fifo.string() << "\n";
    return {"ALSOFT_CONF=" + (run / "alsoft.conf").string(), "ALSOFT_DRIVERS=wave",
            MrSanitizerOptionsWithoutLeakCheck()};
}

// Reads what the device writes into the FIFO until told to stop, or, with stopAtSound, until it
// has read a sample that is not silence; it then holds the FIFO open and takes nothing more.
class McFifoReader {
public:
    McFifoReader(const fs::path& fifo, bool stopAtSound)
        : mDescriptor(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), mStopAtSound(stopAtSound),
          mThread([this] { Read(); })
    {
    }
    McFifoReader(const McFifoReader&) = delete;
    McFifoReader& operator=(const McFifoReader&) = delete;
    ~McFifoReader() { Close(); }

    bool Opened() const { return mDescriptor >= 0; }
    // The reader goes: the FIFO has no reader any more.
    void Close()
    {
        mEnd = true;
        if (mThread.joinable())
            mThread.join();
        if (mDescriptor >= 0)
            ::close(std::exchange(mDescriptor, -1));
    }
    void StopReading() { mReading = false; }
    std::size_t BytesRead() const { return mBytesRead; }
    bool Reading() const { return mReading; }

private:
    void Read()
    {
        std::string header;
        bool inSamples = false;
        char bytes[4096];
        while (!mEnd) {
            pollfd waiting{mDescriptor, POLLIN, 0};
            if (!mReading || ::poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN)) {
                // Before the device opens the FIFO, and once it stops, there is nothing to read.
                std::this_thread::sleep_for(10ms);
                continue;
            }
            const ssize_t got = ::read(mDescriptor, bytes, sizeof bytes);
            if (got > 0)
                mBytesRead += std::size_t(got);
            if (got <= 0 || !mStopAtSound)
                continue;
            // The samples follow the header's "data" tag and size; reads of a FIFO come in
            // whole writes of the device, of whole sample frames.
            std::string_view read(bytes, std::size_t(got));
            if (!inSamples) {
                header.append(read);
                const std::size_t data = header.find("data");
                if (data == std::string::npos || header.size() < data + 8)
                    continue;
                inSamples = true;
                read = std::string_view(header).substr(data + 8);
            }
            for (std::size_t at = 0; at + 2 <= read.size(); at += 2) {
                const auto sample = std::int16_t(std::uint8_t(read[at]) | std::uint8_t(read[at + 1]) << 8);
                if (std::abs(int(sample)) > 1000)
                    mReading = false;
            }
        }
    }

    int mDescriptor;
    bool mStopAtSound;
    std::atomic<bool> mReading = true;
    std::atomic<bool> mEnd = false;
    std::atomic<std::size_t> mBytesRead = 0;
    std::thread mThread;
};

// Whether a thread of the program waits in a write to a pipe (the kernel's name for where it
// sleeps holds "pipe_write"): the device's mixing thread, its FIFO full. The program's standard
// error goes to a file, so that no other write of it waits on a pipe.
bool WaitsInAPipeWrite(pid_t program)
{
    std::error_code error;
    for (const fs::directory_entry& task :
         fs::directory_iterator("/proc/" + std::to_string(program) + "/task", error)) {
        std::string where;
        std::ifstream(task.path() / "wchan") >> where;
        if (where.find("pipe_write") != std::string::npos)
            return true;
    }
    return false;
}

// Waits up to a minute for the state; false when the program ended or the time ran out first.
template <class State> bool WaitWhileItRuns(pid_t child, const State& state)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (!state()) {
        if (waitpid(child, &status, WNOHANG) == child || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

int OpenForErrors(const fs::path& file)
{
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The game without a window on the device writing into the FIFO, its standard error going to the
// run folder's "stderr.txt"; 0 when it does not start.
pid_t StartHeadless(const fs::path& run, const fs::path& fifo)
{
    std::vector<std::string> environment = DeviceWritingInto(run, fifo);
    environment.emplace_back("QUARVINE_VIDEO=null");
    const int errors = OpenForErrors(run / "stderr.txt");
    if (errors < 0)
        return 0;
    const pid_t child = MrStartProgram(run, environment, {"-nointro"}, -1, errors);
    ::close(errors);
    return child;
}

void EndWithoutWaiting(pid_t child)
{
    int status = 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

} // namespace

// A device whose open never returns leaves the game to start without sound once its open has had
// three seconds, with one line as when no device opens; the game plays, and a SIGTERM then ends it
// with exit code 0, the open still waiting.
TEST(StalledSoundDevice, AnOpenThatNeverReturnsStartsTheGameSilentWithOneLineAndASignalEndsIt)
{
    const fs::path run = MrMakeRunFolder("unopened-device-run");
    const fs::path log = run / "ReleaseInform.log";
    const fs::path fifo = run / "device.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const pid_t child = StartHeadless(run, fifo);
    ASSERT_NE(child, 0) << std::strerror(errno);
    int status = 0;
    bool exited = false;
    if (!MrWaitForFrames(child, log, 30, exited, status)) {
        if (!exited)
            EndWithoutWaiting(child);
        FAIL() << "the game did not run; see " << log;
    }
    EXPECT_EQ(
        MrCountLines(log, "Sound: the sound device does not open within 3 s; the game runs without sound"), 1)
        << MrReadText(log);

    kill(child, SIGTERM);
    ASSERT_TRUE(MrWaitForEnd(child, status)) << "the signal did not end the game";
    ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(MrReadText(run / "stderr.txt"), "");
    fs::remove_all(run);
}

// With its device stalled (the FIFO's reader stopped, the device's mixing thread waiting in its
// write), a close of the window or a SIGTERM in play, or a SIGTERM during a thirty-second intro
// with sound, ends the game within five seconds (the device's close has one, said in one line),
// with exit code 0, the settings the game wrote in play and the save file whole. A device that
// takes all it is given closes with no line.
TEST(StalledSoundDevice, ACloseOrASignalEndsTheGameWithinItsBoundWithTheLineAndWhatItWroteWhole)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    constexpr int kWindowClosed = 0;
    const struct {
        const char* what;
        int signal; // or kWindowClosed
        bool movie;
        bool stalled;
    } stops[] = {
        {"SIGTERM in play", SIGTERM, false, true},
        {"the window closed in play", kWindowClosed, false, true},
        {"SIGTERM during a movie", SIGTERM, true, true},
        {"SIGTERM in play, the device taking all", SIGTERM, false, false},
    };
    const std::string line =
        "Sound: the sound device does not close within 1 s; the game does not wait for it";
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.what);
        const fs::path run = MrMakeRunFolder("stalled-device-run");
        const fs::path log = run / "ReleaseInform.log";
        const fs::path fifo = run / "device.fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
        // Each frame writes a setting.
        MrWriteSampleScriptWith(
            run / "Data/base.osi",
            ".function Process 3\n    PushConstantString \"Process\"\n"
            "    CallGameFunction \"Debug\" \"Print\" 1\n",
            "    PushConstanti32 37\n    CallGameFunction \"GcSaver\" \"SetMusicVolume\" 1\n"
            "    Pop\n");
        GtSaveRecord record;
        record.level = 1;
        record.area = McIdentifier(MrFourCC("are1"));
        record.health = 7;
        const std::vector<MtUInt8> save = GrWriteSaveRecord(record);
        MrWriteText(run / "Data/player0.sav", std::string(save.begin(), save.end()));
        if (stop.movie) {
            fs::remove(run / "Data/Movies");
            fs::create_directories(run / "Data/Movies");
            McMovieDescription movie;
            movie.mContainer = "mkv";
            movie.mFrames = 750;
            ASSERT_TRUE(MrWriteMovie((run / "Data/Movies/Intro.mkv").string(), movie));
        }

        McFifoReader reader(fifo, stop.movie);
        ASSERT_TRUE(reader.Opened()) << std::strerror(errno);
        const int errors = OpenForErrors(run / "stderr.txt");
        ASSERT_GE(errors, 0);
        const std::vector<std::string> arguments =
            stop.movie ? std::vector<std::string>{} : std::vector<std::string>{"-nointro"};
        const pid_t child = MrStartProgram(run, DeviceWritingInto(run, fifo), arguments, -1, errors);
        ::close(errors);
        ASSERT_NE(child, 0);
        int status = 0;
        bool exited = false;
        if (stop.movie) {
            // The reader stops at the movie's tone, the first sound the game plays.
            if (!WaitWhileItRuns(child, [&] { return !reader.Reading(); })) {
                EndWithoutWaiting(child);
                FAIL() << "the intro's sound was not heard; see " << log;
            }
        } else if (!MrWaitForFrames(child, log, 30, exited, status)) {
            if (!exited)
                EndWithoutWaiting(child);
            FAIL() << "the game did not run; see " << log;
        }
        if (stop.stalled) {
            reader.StopReading();
            if (!WaitWhileItRuns(child, [&] { return WaitsInAPipeWrite(child); })) {
                EndWithoutWaiting(child);
                FAIL() << "no thread of the game came to wait on the full FIFO";
            }
        }

        const auto asked = std::chrono::steady_clock::now();
        if (stop.signal == kWindowClosed) {
            EXPECT_TRUE(MrCloseWindowNamed("Quarvine")) << "no window named Quarvine";
        } else {
            kill(child, stop.signal);
        }
        const bool ended = MrWaitForEnd(child, status, 5);
        const auto took = std::chrono::steady_clock::now() - asked;
        ASSERT_TRUE(ended) << "the game did not end within 5 s";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (stop.stalled) {
            EXPECT_GE(took, 1s) << "the device's close was not given its second";
        }
        EXPECT_EQ(MrCountLines(log, line), stop.stalled ? 1 : 0) << MrReadText(log);
        if (stop.movie) {
            EXPECT_NE(MrReadText(log).find("Script function Setup stopped on request: "), std::string::npos)
                << "the signal did not come during the intro";
        } else {
            EXPECT_EQ(MrCountLines(run / "Quarvine.ini", "MusicVolume=37"), 1)
                << MrReadText(run / "Quarvine.ini");
        }
        EXPECT_EQ(MrReadText(run / "Data/player0.sav"), std::string(save.begin(), save.end()));
        EXPECT_FALSE(fs::exists(run / "Data/player0.sav.partial"));
        EXPECT_EQ(MrReadText(run / "stderr.txt"), "");
        fs::remove_all(run);
    }
}

// A device whose output's reader goes (the FIFO closed at its far end) is a device gone: its next
// write fails, which ends nothing but its sound; the game plays on silent and a SIGTERM ends it
// with exit code 0.
TEST(StalledSoundDevice, AnOutputWhoseReaderGoesLeavesTheGamePlayingSilent)
{
    const fs::path run = MrMakeRunFolder("gone-device-run");
    const fs::path log = run / "ReleaseInform.log";
    const fs::path fifo = run / "device.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    McFifoReader reader(fifo, false);
    ASSERT_TRUE(reader.Opened()) << std::strerror(errno);
    const pid_t child = StartHeadless(run, fifo);
    ASSERT_NE(child, 0) << std::strerror(errno);
    int status = 0;
    if (!WaitWhileItRuns(child, [&] { return reader.BytesRead() > 0; })) {
        EndWithoutWaiting(child);
        FAIL() << "the device wrote nothing; see " << log;
    }
    reader.Close();
    // The device writes a mix every few hundredths of a second: in two seconds it has written
    // into the FIFO with no reader many times over.
    const auto until = std::chrono::steady_clock::now() + 2s;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
        ended = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(20ms);
    }
    if (!ended) {
        kill(child, SIGTERM);
        ASSERT_TRUE(MrWaitForEnd(child, status)) << "the signal did not end the game";
    }
    ASSERT_FALSE(WIFSIGNALED(status)) << "the game was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(MrReadText(run / "stderr.txt"), "");
    fs::remove_all(run);
}
