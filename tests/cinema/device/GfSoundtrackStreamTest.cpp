// The movie soundtrack's stream on the sound device, heard in what OpenAL Soft's wave output wrote:
// a stream that runs dry plays on with the next piece, never one it has played, its position never
// going back; it plays a long sound on the few buffers the second it keeps ahead needs; a mono
// one is heard as loud in each channel; and one stopped, or whose device goes, stands where it was.
#include "Audio/Gf3DSound.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/support/MfOpenALQueueWatch.h"
#include "tests/support/MfWaveOutput.h"
#include "tests/support/MfWaveOutputPipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

constexpr MtULong kRate = 44100;
const std::vector<double> kTones = {1000.0, 1500.0};

// seconds of the tone in each channel, at half the full level.
std::vector<MtInt16> Piece(std::size_t tone, double seconds, std::size_t channels = 2)
{
    std::vector<MtInt16> samples(channels * std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double at = double(i / channels) / kRate;
        samples[i] = MtInt16(16384.0 * std::sin(2.0 * std::numbers::pi * kTones[tone] * at));
    }
    return samples;
}

class DeviceStream : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrUseWaveOutput("wave");
        unsetenv("QUARVINE_AUDIO");
        MrSetTimeSource({});
        Open();
    }

    // The device, on the output as it is, and a stereo stream on it.
    void Open()
    {
        Gc3DSound::InitSoundSystem(nullptr, nullptr);
        ASSERT_EQ(dynamic_cast<McSilentSoundBackend*>(Gc3DSound::GetDirectSoundInterface()), nullptr);
        mStream = Gc3DSound::GetDirectSoundInterface()->CreateStream(2, kRate);
        ASSERT_NE(mStream, nullptr);
        mQueued = 0;
    }

    void Close()
    {
        mStream.reset();
        Gc3DSound::KillSoundSystem();
    }

    void TearDown() override { Close(); }

    void Queue(const std::vector<MtInt16>& piece)
    {
        ASSERT_TRUE(mStream->Queue(piece.data(), piece.size() / mChannels));
        mQueued += piece.size() / mChannels;
    }

    // Reads the position over and over until it reaches all that was queued (a deadline bounds
    // a hang only): it never goes back, nor past what was queued.
    void PlayToTheEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        MtUInt64 last = 0;
        while (last < mQueued && std::chrono::steady_clock::now() < deadline) {
            const MtUInt64 now = mStream->Played();
            ASSERT_GE(now, last);
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(last, mQueued);
    }

    // Until the source has played all it was given and stopped.
    void RunDry(const McOpenALQueueWatch& watch)
    {
        PlayToTheEnd();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (watch.LastSourcePlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(watch.LastSourcePlaying());
    }

    // Closes the device, which writes its file.
    McWaveOutput Written()
    {
        Close();
        McWaveOutput output = MrReadWaveOutput(MrWaveOutputFile());
        EXPECT_EQ(output.mRate, kRate);
        return output;
    }

    static std::vector<McHeardTone> Heard(const std::vector<float>& channel)
    {
        return MrHeardTones(channel, double(kRate), kTones, 0.01, 0.05);
    }

    std::vector<McHeardTone> Heard() { return Heard(Written().mLeft); }

    std::unique_ptr<McSoundStream> mStream;
    std::size_t mChannels = 2;
    MtUInt64 mQueued = 0;
};

void ExpectHeard(const std::vector<McHeardTone>& heard, const std::vector<McHeardTone>& pieces)
{
    ASSERT_EQ(heard.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(heard[i].mTone, pieces[i].mTone) << "piece " << i;
        EXPECT_NEAR(heard[i].mSeconds, pieces[i].mSeconds, 0.03) << "piece " << i;
    }
}

// Its position never goes back, though a reading of it is held, as on a busy machine, while the
// source plays out the rest of its last buffer and stops.
TEST_F(DeviceStream, RunDryItPlaysTheNextPieceAndNothingTwice)
{
    McOpenALQueueWatch watch;
    // Queued before it plays, a piece waits for Play; nothing at all is no piece.
    Queue(Piece(0, 0.1));
    EXPECT_TRUE(mStream->Queue(nullptr, 0));
    EXPECT_FALSE(watch.LastSourcePlaying());
    EXPECT_EQ(mStream->Played(), 0u);
    mStream->Play();
    watch.HoldReadInTheLastBuffer();
    RunDry(watch);
    Queue(Piece(1, 0.25));
    // Asked to play once more while it plays, it goes on where it is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mStream->Played() < mQueued - kRate / 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mStream->Play();
    PlayToTheEnd();
    ExpectHeard(Heard(), {{0, 0.1}, {1, 0.25}});
}

// The source runs dry just after the stream took its played buffers back and before it looks
// whether the source plays: the piece that had been playing is not heard again.
TEST_F(DeviceStream, RunDryWhileAPieceIsQueuedItPlaysTheNewPieceOnly)
{
    McOpenALQueueWatch watch;
    Queue(Piece(0, 0.3));
    mStream->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mStream->Played() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    watch.HoldNextQueueing();
    Queue(Piece(1, 0.25));
    PlayToTheEnd();
    ExpectHeard(Heard(), {{0, 0.3}, {1, 0.25}});
}

// An output that makes no buffer takes no piece, and the stream says so; the pieces it takes
// after are heard, and only they are counted.
TEST_F(DeviceStream, APieceTheOutputHasNoBufferForIsRefused)
{
    McOpenALQueueWatch watch;
    const std::vector<MtInt16> piece = Piece(0, 0.05);
    watch.RefuseBuffers(true);
    EXPECT_FALSE(mStream->Queue(piece.data(), piece.size() / 2));
    watch.RefuseBuffers(false);
    Queue(piece);
    mStream->Play();
    PlayToTheEnd();
    EXPECT_EQ(watch.BuffersMade(), 1u);
}

// Fed a quarter second at a time as it plays, a second ahead as the movie's soundtrack feeds
// it, the stream plays its pieces on the buffers it played before.
TEST_F(DeviceStream, ItPlaysALongSoundOnTheBuffersItsSecondAheadNeeds)
{
    McOpenALQueueWatch watch;
    const std::vector<MtInt16> piece = Piece(0, 0.25);
    const std::size_t frames = piece.size() / 2, pieces = 12;
    mStream->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::size_t fed = 0; fed < pieces && std::chrono::steady_clock::now() < deadline;) {
        if (mQueued - std::min(mStream->Played(), mQueued) + frames > kRate) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        Queue(piece);
        ++fed;
    }
    PlayToTheEnd();
    EXPECT_EQ(watch.BuffersMade(), 4u) << "the four quarter seconds of the second ahead";
}

// A movie's mono soundtrack is heard whole, as loud in each channel.
TEST_F(DeviceStream, AMonoStreamIsHeardWholeInTheMiddle)
{
    mStream = Gc3DSound::GetDirectSoundInterface()->CreateStream(1, kRate);
    ASSERT_NE(mStream, nullptr);
    mChannels = 1;
    Queue(Piece(0, 0.1, 1));
    Queue(Piece(1, 0.25, 1));
    mStream->Play();
    PlayToTheEnd();
    const McWaveOutput output = Written();
    const std::vector<McHeardTone> pieces = {{0, 0.1}, {1, 0.25}};
    ExpectHeard(Heard(output.mLeft), pieces);
    ExpectHeard(Heard(output.mRight), pieces);
    const double left = MrRms(output.mLeft, 0, output.mLeft.size()),
                 right = MrRms(output.mRight, 0, output.mRight.size());
    EXPECT_GT(left, 0.0);
    EXPECT_NEAR(left, right, 0.02 * left);
}

// While it lives, the files the process writes cannot grow past the size given, as on a disk that
// is full: a write past it fails (SIGXFSZ, which it raises, ignored).
class McFileSizeLimit {
public:
    explicit McFileSizeLimit(rlim_t bytes)
    {
        mAction = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &mBefore);
        rlimit limit = mBefore;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~McFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mBefore);
        std::signal(SIGXFSZ, mAction);
    }
    McFileSizeLimit(const McFileSizeLimit&) = delete;
    McFileSizeLimit& operator=(const McFileSizeLimit&) = delete;

private:
    rlimit mBefore{};
    void (*mAction)(int) = SIG_DFL;
};

// A stream stopped, or whose device goes as it plays, its writes failing (its disk full three
// quarters of a second in, or the reader of its output gone half a second into the sound): OpenAL
// Soft then stops its sources, which report all they were given played. The stream stands where
// the device had played to, far short of the two seconds it was given, never further than the
// device's clock has gone since it began, says whether its output is lost, and takes no more.
TEST_F(DeviceStream, StoppedOrItsDeviceGoneItStandsWhereItWasAndTakesNoMore)
{
    enum class MeEnd { kDiskFull, kReaderGoes, kStopped };
    const struct {
        const char* what;
        MeEnd end;
    } cases[] = {{"its disk is full", MeEnd::kDiskFull},
                 {"its output's reader goes", MeEnd::kReaderGoes},
                 {"it is stopped", MeEnd::kStopped}};
    const std::vector<MtInt16> piece = Piece(0, 0.25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        MrUseWaveOutput("wave");
        std::optional<McWaveOutputPipe> pipe;
        std::optional<McFileSizeLimit> limit;
        if (c.end == MeEnd::kDiskFull)
            limit.emplace(rlim_t(0.75 * kRate * 4));
        if (c.end == MeEnd::kReaderGoes)
            pipe.emplace();
        ASSERT_TRUE(!pipe || pipe->Ready());
        Open();
        for (int i = 0; i < 8; ++i)
            Queue(piece);
        const auto began = std::chrono::steady_clock::now();
        mStream->Play();
        // Read as a movie reads its clock; the deadline bounds a hang only.
        const auto deadline = began + std::chrono::seconds(20);
        MtUInt64 read = 0;
        while (c.end != MeEnd::kDiskFull && read < kRate / 2 && std::chrono::steady_clock::now() < deadline) {
            read = mStream->Played();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (pipe)
            pipe->Close();
        if (c.end == MeEnd::kStopped)
            mStream->Stop();
        while (c.end != MeEnd::kStopped && !mStream->Lost() && std::chrono::steady_clock::now() < deadline) {
            read = mStream->Played();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(mStream->Lost(), c.end != MeEnd::kStopped);
        const MtUInt64 stood = mStream->Played(), atMost = mStream->PlayedAtMost();
        const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_GE(stood, read);
        EXPECT_GT(stood, kRate / 4);
        EXPECT_LT(stood, mQueued / 2);
        // What the device has played since, on its clock: a device that fell behind (under
        // valgrind, say) catches up faster than the real clock runs.
        EXPECT_GE(atMost, stood);
        EXPECT_LE(double(atMost) / kRate, since + 1.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(mStream->Played(), stood);
        EXPECT_FALSE(mStream->Queue(piece.data(), piece.size() / 2));
        Close();
    }
    MrUseWaveOutput("wave");
    Open();
}

} // namespace
