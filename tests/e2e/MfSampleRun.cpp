#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/MfKeptWindowPicture.h"
#include "tests/e2e/MfSampleDataCopy.h"
#include "tests/e2e/MfWindowFocusKeeper.h"
#include "tests/e2e/MfWindowNamed.h"
#include "tests/support/MfOwnProgramFolder.h"
#include "tests/support/MfWaveOutput.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "platform/clock/MfTimeGetTime.h"
#include "platform/window/MfVideoBackend.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"
#include "script/osi/MfOSISystem.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's macro would rename the device's Status() in a source compiled after this one.
#undef Status

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace fs = std::filesystem;

int MrCountLines(const fs::path& log, const std::string& line)
{
    std::ifstream file(log);
    int count = 0;
    for (std::string text; std::getline(file, text);) {
        if (!text.empty() && text.back() == '\r') // the log's lines end with CR LF
            text.pop_back();
        count += text == line;
    }
    return count;
}

fs::path MrMakeRunFolder(const std::string& name)
{
    const fs::path run = fs::current_path() / name;
    fs::remove_all(run);
    fs::create_directories(run);
    std::error_code linked;
    fs::create_hard_link(QUARVINE_PROGRAM, run / "quarvine", linked);
    if (linked)
        fs::copy_file(QUARVINE_PROGRAM, run / "quarvine");
    MrLinkSampleData(run / "Data");
    std::ofstream ini(run / "Quarvine.ini", std::ios::binary);
    ini << "[GraphicsOptions]\r\nResolutionW=320\r\nResolutionH=240\r\nWindowed=1\r\n[Cheat]\r\nCheat="
        << QUARVINE_CHEAT_CODE << "\r\n";
    return run;
}

pid_t MrStartProgram(const fs::path& run, const std::vector<std::string>& extra,
                     const std::vector<std::string>& arguments, int output, int errors)
{
    // An extra setting replaces (or, bare, takes away) the test's own of the same name.
    const auto replaced = [&extra](const char* entry) {
        for (const std::string& setting : extra) {
            const std::string name = setting.substr(0, setting.find('=')) + "=";
            if (std::strncmp(entry, name.c_str(), name.size()) == 0)
                return true;
        }
        return false;
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QUARVINE_", 9) != 0 && !replaced(*entry))
            environment.emplace_back(*entry);
    for (const std::string& setting : extra)
        if (setting.find('=') != std::string::npos)
            environment.push_back(setting);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = (run / "quarvine").string();
    std::vector<std::string> words = arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Started from its own folder, so that what it logs before it moves there lands there too.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, run.c_str());
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

bool MrWaitForEnd(pid_t child, int& status, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// The process's program folder, taken away at its end unless it is to be kept.
struct McProcessProgramFolder {
    std::unique_ptr<McOwnProgramFolder> mFolder;
    bool mKeep = false;
    ~McProcessProgramFolder()
    {
        if (mKeep || ::testing::UnitTest::GetInstance()->Failed())
            static_cast<void>(mFolder.release());
    }
};

McProcessProgramFolder& ProcessProgramFolder()
{
    static McProcessProgramFolder folder;
    return folder;
}

} // namespace

fs::path MrProgramFolder()
{
    McProcessProgramFolder& folder = ProcessProgramFolder();
    if (!folder.mFolder) {
        folder.mFolder = std::make_unique<McOwnProgramFolder>();
        MrLinkSampleData(*folder.mFolder / "Data");
    }
    return *folder.mFolder;
}

void MrKeepProgramFolder()
{
    ProcessProgramFolder().mKeep = true;
}

namespace {

std::function<void()> sClockWatch;
// Milliseconds the clock has gone on in real time in the run, past its frames.
DWORD sRealClockMilliseconds = 0;

// Calls the game function a script calls as className.name, with one argument.
void CallGameFunction(const char* className, const char* name, const McOSIVariant& argument)
{
    const McOSISystem::RegisteredFunction* function =
        GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(name), McOSISystem::GetToken(className));
    ASSERT_NE(function, nullptr) << className << "." << name;
    const MtOSIWord word = argument.value;
    function->mFunction(nullptr, word, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// What a modder's script that keeps a fixed step of 1/rate s calls after the sample's Setup,
// which puts the game on the wall clock.
void ChooseTheFixedStep(unsigned rate)
{
    CallGameFunction("McProcessManager", "UseRealDeltaTime", McOSIVariant::Integer(0));
    CallGameFunction("McProcessManager", "SetFakeDeltaTime", McOSIVariant::Float(1.0f / float(rate)));
}

// The clock a run goes by: the frames' with the fixed step, the frames' with the script's real
// time, or the wall's. `rate`: the frames a second of the frames' clock and of the fixed step.
enum class MeRunClock { kFixedStep, kFramesOnRealTime, kWall };

int RunSample(bool window, const std::function<void(unsigned long frames)>& hook, bool cutScene, int width,
              int height, MeRunClock runClock = MeRunClock::kFixedStep, unsigned rate = 150)
{
    unsigned long clock = 0;
    sRealClockMilliseconds = 0;
    if (runClock != MeRunClock::kWall)
        MrSetTimeSource([&clock, rate] {
            if (sClockWatch)
                sClockWatch();
            return DWORD(clock * 1000 / rate) + sRealClockMilliseconds;
        });
    if (runClock == MeRunClock::kFixedStep)
        MrSetSetUpHook([rate] { ChooseTheFixedStep(rate); });
    // The window's own picture for the grabs, from its first frame, and its focus: on a display
    // that is shared, another window could stand over it or take the focus, and hold the game.
    std::optional<McKeptWindowPicture> kept;
    std::optional<McWindowFocusKeeper> focus;
    MrSetFrameHook([&](unsigned long frames) {
        clock = frames;
        if (frames == 0 && window) {
            kept.emplace("Quarvine");
            focus.emplace("Quarvine", GcMouseDriver::GetWnd());
        }
        if (focus)
            focus->Keep();
        // Stopping takes the scene out of the main group: walk a copy.
        if (frames == 0 && !cutScene && GcGame::sMainNode) {
            const std::vector<McAutoRefPtr<McRenderNode>> nodes(*GcGame::sMainNode);
            for (McRenderNode* node : nodes)
                if (auto* engine = dynamic_cast<GcCinemaEngine*>(node))
                    engine->Stop();
        }
        hook(frames);
    });
    std::ofstream(MrProgramFolder() / "Quarvine.ini", std::ios::binary)
        << "[GraphicsOptions]\r\nResolutionW=" << width << "\r\nResolutionH=" << height
        << "\r\nWindowed=1\r\n[Cheat]\r\nCheat=" << QUARVINE_CHEAT_CODE << "\r\n";
    MrSetVideoBackend(window ? MeVideoBackend::kGL : MeVideoBackend::kNull);
    // The game works in its program folder; the test goes on in its own.
    const fs::path working = fs::current_path();
    const McInitFunc startOrder(MrStartOrder());
    char name[] = "sample", noIntro[] = "-nointro";
    char* arguments[] = {name, noIntro, nullptr};
    const int result = _QelMainCRTStartup(2, arguments, AppMain);
    fs::current_path(working);
    MrSetSetUpHook({});
    MrSetFrameHook({});
    MrSetTimeSource({});
    sClockWatch = nullptr;
    return result;
}

void ForgetSave()
{
    std::error_code gone;
    fs::remove(MrSampleSave(), gone);
}

} // namespace

void MrWatchTheClock(std::function<void()> watch)
{
    sClockWatch = std::move(watch);
}

void MrRealClockWhile(const std::function<void()>& body)
{
    const DWORD from = sRealClockMilliseconds;
    const auto start = std::chrono::steady_clock::now();
    std::function<void()> watch = std::move(sClockWatch);
    sClockWatch = [&] {
        const auto gone = std::chrono::steady_clock::now() - start;
        sRealClockMilliseconds =
            from + DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(gone).count());
        if (watch)
            watch();
    };
    body();
    sClockWatch();
    sClockWatch = std::move(watch);
}

fs::path MrSampleSave()
{
    return MrProgramFolder() / "Data/player0.sav";
}

GcCinemaEngine* MrSampleScene()
{
    if (GcGame::sMainNode)
        for (McRenderNode* node : *GcGame::sMainNode)
            if (auto* engine = dynamic_cast<GcCinemaEngine*>(node))
                return engine;
    return nullptr;
}

int MrRunSampleHere(bool window, const std::function<void(unsigned long frames)>& hook, bool cutScene,
                    int width, int height)
{
    // The game goes on from a save beside it: each run starts afresh.
    ForgetSave();
    return RunSample(window, hook, cutScene, width, height);
}

int MrRunSampleOnTheWallClock(bool window, const std::function<void(unsigned long frames)>& hook, int width,
                              int height, bool cutScene)
{
    ForgetSave();
    return RunSample(window, hook, cutScene, width, height, MeRunClock::kWall);
}

int MrRunSampleOnRealTime(const std::function<void(unsigned long frames)>& hook)
{
    ForgetSave();
    return RunSample(false, hook, false, 320, 240, MeRunClock::kFramesOnRealTime);
}

void MrStallTheClock(unsigned long milliseconds)
{
    sRealClockMilliseconds += DWORD(milliseconds);
}

int MrRunSampleAtRate(unsigned rate, const std::function<void(unsigned long frames)>& hook)
{
    ForgetSave();
    return RunSample(false, hook, false, 320, 240, MeRunClock::kFixedStep, rate);
}

int MrRunSampleKeepingSave(bool fromSave, const std::function<void(unsigned long frames)>& hook)
{
    if (!fromSave)
        ForgetSave();
    return RunSample(false, hook, false, 320, 240);
}

fs::path MrProgramLog()
{
    // The game works in its own folder, and logs there.
    return MrProgramFolder() / "ReleaseInform.log";
}

void MrRunInChild(const std::function<void()>& body)
{
    MrProgramFolder();
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        std::fflush(stdout);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the run crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run's checks failed (above)";
}

namespace {

// Whether done came true while the child ran, before the deadline; exited tells that it ended
// first, with its status.
template <class Done>
bool WaitWhileItRuns(pid_t child, std::chrono::steady_clock::time_point deadline, bool& exited, int& status,
                     const Done& done)
{
    while (!done()) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace

bool MrWaitForFrames(pid_t child, const fs::path& log, int frames, bool& exited, int& status)
{
    exited = false;
    return WaitWhileItRuns(child, std::chrono::steady_clock::now() + std::chrono::seconds(60), exited, status,
                           [&] { return MrCountLines(log, "Process") >= frames; });
}

namespace {

McTestPicture GrabWindow(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    McTestPicture picture;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.mWidth = unsigned(attributes.width);
    picture.mHeight = unsigned(attributes.height);
    for (unsigned y = 0; y < picture.mHeight; ++y)
        for (unsigned x = 0; x < picture.mWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, int(x), int(y));
            picture.mRGBA.insert(picture.mRGBA.end(), {std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8),
                                                       std::uint8_t(pixel), 255});
        }
    XDestroyImage(image);
    return picture;
}

} // namespace

std::string MrSanitizerOptionsWithoutLeakCheck()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0";
}

MtSampleMix MrMixSample(const fs::path& run, double seconds, const char* afterLine)
{
    const fs::path log = run / "ReleaseInform.log";
    const fs::path wave = run / "mixed.wav";
    std::ofstream(run / "alsoft.conf") << "[general]\nhrtf = false\nfrequency = 44100\nchannels = stereo\n"
                                          "sample-type = int16\n[wave]\nfile = "
                                       << wave.string() << "\n";
    const pid_t child = MrStartProgram(run, {"ALSOFT_CONF=" + (run / "alsoft.conf").string(),
                                             "ALSOFT_DRIVERS=wave", MrSanitizerOptionsWithoutLeakCheck()});
    if (child == 0) {
        ADD_FAILURE() << "the game did not start";
        return {};
    }
    int status = 0;
    bool exited = false;
    bool mixed = MrWaitForFrames(child, log, 30, exited, status);
    EXPECT_TRUE(mixed) << "the game did not run; see " << log;
    const auto bytes = [&wave] {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(wave, error);
        return error ? 0 : size;
    };
    // A deadline that only bounds a hang: the device mixes in real time, and a loaded machine
    // plays the game slower than that.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const auto waitFor = [&](const auto& done) {
        return WaitWhileItRuns(child, deadline, exited, status, done);
    };
    std::uintmax_t start = 44, beforeLine = 0;
    if (mixed && afterLine) {
        // The size is taken before each look at the log: while the log lacks the line, all that
        // size was mixed before the game logged it.
        mixed = waitFor([&] {
            const std::uintmax_t size = bytes();
            if (MrCountLines(log, afterLine) > 0)
                return true;
            beforeLine = size;
            return false;
        });
        EXPECT_TRUE(mixed) << "the log never held " << afterLine << "; see " << log;
        start = std::max(start, bytes());
    }
    const std::uintmax_t enough = start + std::uintmax_t(seconds * 44100.0) * 2 * 2;
    if (mixed) {
        mixed = waitFor([&] { return bytes() >= enough; });
        EXPECT_TRUE(mixed) << "the device did not mix " << seconds << " s in two minutes";
    }
    const std::uintmax_t told = bytes();
    if (!exited) {
        kill(child, SIGTERM);
        EXPECT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not end cleanly";
    if (!mixed)
        return {};
    // The sample frames that the file held when its size was taken: all but those written since.
    const McWaveOutput output = MrReadWaveOutput(wave);
    const std::size_t frameBytes = std::size_t(output.mChannels) * output.mBits / 8;
    const std::uintmax_t end = bytes();
    const auto framesAt = [&](std::uintmax_t size) {
        const std::size_t since = frameBytes && size <= end ? std::size_t(end - size) / frameBytes : 0;
        return output.mLeft.size() > since ? output.mLeft.size() - since : 0;
    };
    return {beforeLine ? framesAt(beforeLine) : 0, framesAt(told)};
}

bool MrGrabWindowNamed(const char* title, McTestPicture& picture)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XSync(display, False);
    const Window window = MrFindWindowNamed(display, title);
    if (window)
        picture = GrabWindow(display, window);
    XCloseDisplay(display);
    return window != 0;
}

bool MrCloseWindowNamed(const char* title)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XSync(display, False);
    const Window window = MrFindWindowNamed(display, title);
    if (window) {
        // What a window manager sends for the close box.
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

bool MrOnTheWayTo(McIdentifier area, McIdentifier gate)
{
    using Group = GcCollisionPhysicsGroup;
    if (Group::sFadeState != Group::kNoFade || sSpinMask)
        return true;
    if (GcAreaDirector::sCurAreaID == area)
        return false;
    Group::sNewArea = gate;
    Group::SpinMask(0.7f);
    return true;
}
