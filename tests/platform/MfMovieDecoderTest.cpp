// A movie's pictures are counted from its container's packets, in every container and codec the
// linked FFmpeg writes (Bink it does not), and judged as they end. Where a movie's data ends short
// of the length its container states (by more than half a second), the decoder tells damage where
// the data ends (zeroed or cut off, which its demuxer reports) from a whole movie whose header is
// stale or damaged: only the first ends early; the second is whole, its pictures and soundtrack
// all there, with its header named as off. Pictures lost in the middle of a movie that plays to
// its end are told apart. Each picture has the time it is to be shown at.
#include "platform/video/MfMovieDecoder.h"
#include "platform/window/MfStopSignals.h"
#include "tests/platform/MfHeardSoundtrack.h"
#include "tools/video/MfMovieDamage.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void ZeroPast(const fs::path& path, std::size_t kept)
{
    std::vector<char> bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 2 * kept);
    std::fill(bytes.begin() + long(kept), bytes.end(), '\0');
    WriteBytes(path, bytes);
}

void CutToThreeFifths(const fs::path& path)
{
    std::vector<char> bytes = ReadBytes(path);
    bytes.resize(bytes.size() * 3 / 5);
    WriteBytes(path, bytes);
}

// A folder of the test's own, removed with it.
class McMovieFolder {
public:
    McMovieFolder() { fs::create_directories(mPath); }
    ~McMovieFolder() { fs::remove_all(mPath); }
    McMovieFolder(const McMovieFolder&) = delete;
    McMovieFolder& operator=(const McMovieFolder&) = delete;
    const fs::path mPath =
        fs::temp_directory_path() / ("quarvine-movie-decoder-" + std::to_string(::getpid()));
};

// Decodes every picture the decoder counted; false, with the picture named, where one is missing.
testing::AssertionResult PlaysItsCountedPictures(McMovieDecoder& decoder)
{
    std::string error;
    for (MtULong picture = 0; picture < decoder.mFrames; ++picture)
        if (!decoder.DecodeNext(error))
            return testing::AssertionFailure()
                   << "picture " << picture << " of " << decoder.mFrames << " does not play: " << error;
    if (decoder.DecodeNext(error))
        return testing::AssertionFailure() << "a picture past the " << decoder.mFrames << " counted plays";
    return testing::AssertionSuccess();
}

// Decodes the movie's pictures to their end, as the player does; the pictures shown.
MtULong PlayToItsEnd(McMovieDecoder& decoder)
{
    std::string error;
    MtULong shown = 0;
    while (shown < decoder.mFrames && decoder.DecodeNext(error))
        ++shown;
    decoder.Finish();
    return shown;
}

TEST(MovieDecoder, DataShortOfItsStatedLengthEndsEarlyOnlyWhereItIsDamaged)
{
    const McMovieFolder folder;
    const auto stated = [](double seconds) {
        return [seconds](const fs::path& path) { ASSERT_TRUE(MrStateMovieLength(path.string(), seconds)); };
    };
    const struct {
        const char* what;
        MtULong frames; // at 25 a second
        std::function<void(const fs::path&)> change;
        // How mEndsEarly starts (the pictures counted fewer than were written); empty: it is empty
        // (all of them counted).
        const char* endsEarly;
        const char* lengthOff;
    } cases[] = {
        {"whole", 50, [](const fs::path&) {}, "", ""},
        {"its header a second long", 50, stated(3.0), "",
         "its data ends at 2.00 s of the 3.00 s it says it lasts"},
        {"its header five seconds long", 50, stated(7.0), "",
         "its data ends at 2.00 s of the 7.00 s it says it lasts"},
        {"three seconds, its header 0.55 s long", 75, stated(3.55), "",
         "its data ends at 3.00 s of the 3.55 s it says it lasts"},
        {"three seconds, its header 0.45 s long", 75, stated(3.45), "", ""},
        {"its header short", 50, stated(1.0), "", ""},
        {"zeroed past 4 KB", 50, [](const fs::path& path) { ZeroPast(path, 4096); },
         "its data is damaged and ends at 0.", ""},
        {"zeroed past 4 KB, its header a second long", 50,
         [&stated](const fs::path& path) {
             stated(3.0)(path);
             ZeroPast(path, 4096);
         },
         "its data is damaged and ends at 0.", ""},
        {"cut off at three fifths", 50, CutToThreeFifths, "its data is damaged and ends at 1.", ""},
        {"three seconds, its metadata damaged and its header a second long", 75,
         [&stated](const fs::path& path) {
             stated(4.0)(path);
             ASSERT_TRUE(MrDamageMovieTags(path.string()));
         },
         "", "its data ends at 3.00 s of the 4.00 s it says it lasts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder.mPath / "movie.mkv";
        McMovieDescription movie;
        movie.mContainer = "mkv";
        movie.mFrames = c.frames;
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        c.change(path);

        McMovieDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(path.c_str(), error)) << error;
        const bool whole = *c.endsEarly == '\0';
        EXPECT_EQ(decoder.mFrames == c.frames, whole) << decoder.mFrames;
        if (whole) {
            const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
            EXPECT_EQ(heard.mChannels, 1u);
            EXPECT_EQ(heard.mSamples.size(), c.frames * movie.mSampleRate / movie.mFramesPerSecond);
            EXPECT_TRUE(PlaysItsCountedPictures(decoder));
        } else {
            EXPECT_EQ(PlayToItsEnd(decoder), decoder.mFrames);
        }
        EXPECT_EQ(decoder.mEndsEarly.rfind(c.endsEarly, 0), 0u) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mEndsEarly.empty(), whole) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mLengthOff, c.lengthOff);
    }
}

// Every container as written (an MP4 with its index after its data and before it), and with its
// header a second past its data and a second short of it where it states a length apart from its
// data (Ogg's and NUT's come from their data's last time stamps): the pictures counted are those
// that play, and the movie is whole.
TEST(MovieDecoder, EveryContainerAsWrittenAndWithItsHeaderASecondOffPlaysWhole)
{
    const McMovieFolder folder;
    const struct {
        const char* container;
        const char* codec;
        bool statesALength;
        bool indexFirst = false;
    } kinds[] = {
        {"nut", "", false}, {"mkv", "", true},  {"mp4", "", true},  {"mp4", "h264", true},
        {"avi", "", true},  {"ogv", "", false}, {"webm", "", true}, {"mp4", "h264", true, true},
    };
    for (const auto& kind : kinds) {
        for (const double off : {0.0, 1.0, -1.0}) {
            SCOPED_TRACE(std::string(kind.container) + " " + kind.codec +
                         (kind.indexFirst ? ", its index first" : "") + ", its header off by " +
                         std::to_string(off) + " s");
            const fs::path path = folder.mPath / (std::string("movie.") + kind.container);
            McMovieDescription movie;
            movie.mContainer = kind.container;
            movie.mVideoCodec = kind.codec;
            movie.mFrames = 75;
            movie.mIndexFirst = kind.indexFirst;
            ASSERT_TRUE(MrWriteMovie(path.string(), movie));
            if (off != 0.0) {
                ASSERT_EQ(MrStateMovieLength(path.string(), 3.0 + off), kind.statesALength);
                if (!kind.statesALength)
                    continue;
            }
            McMovieDecoder decoder;
            std::string error;
            ASSERT_TRUE(decoder.Open(path.c_str(), error)) << error;
            // Where the writer leaves the last picture's duration unset, an MP4 edit list ends before it.
            EXPECT_GE(decoder.mFrames, 74u);
            EXPECT_TRUE(PlaysItsCountedPictures(decoder));
            EXPECT_EQ(decoder.mEndsEarly, "");
            EXPECT_EQ(decoder.mDamage, "");
            EXPECT_EQ(decoder.mLengthOff.empty(), off <= 0.0) << decoder.mLengthOff;
            EXPECT_NE(decoder.mLengthOff.find(off > 0.0 ? "of the 4.00 s it says it lasts" : ""),
                      std::string::npos)
                << decoder.mLengthOff;
            const MtHeardSoundtrack heard = MrHearSoundtrack(path.string());
            EXPECT_EQ(heard.mChannels, 1u);
            EXPECT_NEAR(double(heard.mSamples.size()) / movie.mSampleRate, 3.0, 0.1);
        }
    }
}

// Damage that costs pictures: where the data goes on to the movie's end the movie is whole, with
// the pictures it misses told; where its data ends before the movie does, it ends early. 2 KB of random bytes
// in the middle of a movie of the sample intro's size, 640 by 480, costs some of its pictures; in a smaller
// Ogg movie, all its pictures past them.
TEST(MovieDecoder, DamageThatCostsPicturesIsToldAndEndsTheMovieOnlyWhereItsDataEnds)
{
    const McMovieFolder folder;
    const auto scrambled = [](const fs::path& path) { ASSERT_TRUE(MrScrambleMovie(path.string(), 0.5)); };
    const struct {
        const char* container;
        MtULong width;
        std::function<void(const fs::path&)> damage;
        const char* endsEarly; // how mEndsEarly starts; empty: it is empty, and pictures are told missing
    } cases[] = {
        {"mkv", 640, scrambled, ""},
        {"ogv", 640, scrambled, ""},
        {"webm", 640, scrambled, ""},
        {"nut", 64, [](const fs::path& path) { ZeroPast(path, 4096); }, "its data is damaged and ends at 0."},
        {"nut", 64, [](const fs::path& path) { ZeroPast(path, fs::file_size(path) * 2 / 5); },
         "its data is damaged and ends at 1.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container + std::string(" ") + std::to_string(c.width) + " " +
                     (*c.endsEarly ? c.endsEarly : "whole"));
        const fs::path path = folder.mPath / (std::string("movie.") + c.container);
        McMovieDescription movie;
        movie.mContainer = c.container;
        movie.mWidth = c.width;
        movie.mHeight = c.width * 3 / 4;
        movie.mFrames = 75;
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        c.damage(path);

        McMovieDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(path.c_str(), error)) << error;
        const MtULong shown = PlayToItsEnd(decoder);
        EXPECT_LT(shown, 75u);
        EXPECT_EQ(decoder.mEndsEarly.rfind(c.endsEarly, 0), 0u) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mEndsEarly.empty(), *c.endsEarly == '\0') << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mLengthOff, "");
        const std::string missing = std::to_string(75 - shown);
        EXPECT_EQ(decoder.mDamage, decoder.mEndsEarly.empty()
                                       ? "its data is damaged: " + missing + " of its 75 pictures are skipped"
                                       : "");
    }
}

// Movies judged by the pictures they show as they end: one cut off ends early (an AVI's reader
// reports nothing, but its RIFF header states more bytes than its file holds; an MP4's index, put
// first, lists pictures past its file's end); one that plays to its end is whole, whatever length
// its header states, with the pictures that damage in its middle cost told against the pictures it
// holds, a picture whose time stamp the damage moved counted once, at every rate (Matroska's
// stamps are whole milliseconds, a picture's time at 24 or 29.97 a second is not).
TEST(MovieDecoder, AMovieIsJudgedByThePicturesItShowsAsTheyEnd)
{
    const McMovieFolder folder;
    const auto scrambled = [](double at) {
        return [at](const fs::path& path) { ASSERT_TRUE(MrScrambleMovie(path.string(), at)); };
    };
    const auto aSecondOverAndScrambled = [](const fs::path& path) {
        ASSERT_TRUE(MrStateMovieLength(path.string(), 5.8));
        ASSERT_TRUE(MrScrambleMovie(path.string(), 0.5));
    };
    const struct {
        const char* what;
        const char* container;
        const char* codec;
        MtULong frames;
        std::function<void(const fs::path&)> change;
        const char* endsEarly; // how mEndsEarly starts; empty: it is empty
        bool damaged;          // pictures told skipped
        const char* lengthOff; // how mLengthOff starts; empty: it is empty
        MtULong perSecond = 25;
        MtULong inSeconds = 1; // the rate is perSecond pictures in this many seconds
        bool indexFirst = false;
        double toneHz = 440.0; // none at 0: the pictures' data is then most of the file
    } cases[] = {
        {"avi cut at three fifths", "avi", "", 120, CutToThreeFifths, "its data is cut off at 2.8", false,
         ""},
        {"webm cut at three fifths", "webm", "", 120, CutToThreeFifths, "its data is damaged and ends at ",
         false, ""},
        {"mkv a second over and scrambled", "mkv", "", 120, aSecondOverAndScrambled, "", true,
         "its data ends at 4.8"},
        {"webm a second over and scrambled", "webm", "", 120, aSecondOverAndScrambled, "", true,
         "its data ends at 4.8"},
        {"h264 mkv cut off at a key picture", "mkv", "h264", 150,
         [](const fs::path& path) { ASSERT_TRUE(MrCutMovieAtKeyPicture(path.string(), 120)); }, "", false,
         "its data ends at 4.8"},
        {"mpeg4 nut scrambled", "nut", "mpeg4", 120, scrambled(0.7), "", true, ""},
        {"h264 mp4 with its index first cut at three fifths", "mp4", "h264", 120, CutToThreeFifths,
         "its data is cut off at ", false, "", 25, 1, true},
        {"mkv at 25 a second scrambled", "mkv", "", 120, scrambled(0.5), "", true, ""},
        {"mkv at 24 a second scrambled", "mkv", "", 120, scrambled(0.5), "", true, "", 24},
        {"a silent minute of mkv at 24 a second scrambled", "mkv", "", 1440, scrambled(0.5), "", true, "", 24,
         1, false, 0.0},
        {"mkv at 29.97 a second scrambled", "mkv", "", 120, scrambled(0.5), "", true, "", 30000, 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder.mPath / (std::string("movie.") + c.container);
        McMovieDescription movie;
        movie.mContainer = c.container;
        movie.mVideoCodec = c.codec;
        movie.mFrames = c.frames;
        movie.mFramesPerSecond = c.perSecond;
        movie.mRateBase = c.inSeconds;
        movie.mIndexFirst = c.indexFirst;
        movie.mToneHz = c.toneHz;
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        c.change(path);

        McMovieDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(path.c_str(), error)) << error;
        const MtULong shown = PlayToItsEnd(decoder);
        EXPECT_EQ(decoder.mEndsEarly.rfind(c.endsEarly, 0), 0u) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mEndsEarly.empty(), *c.endsEarly == '\0') << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mLengthOff.rfind(c.lengthOff, 0), 0u) << decoder.mLengthOff;
        EXPECT_EQ(decoder.mLengthOff.empty(), *c.lengthOff == '\0') << decoder.mLengthOff;
        if (c.damaged) {
            EXPECT_LT(shown, c.frames);
            EXPECT_EQ(decoder.mDamage, "its data is damaged: " + std::to_string(c.frames - shown) +
                                           " of its " + std::to_string(c.frames) + " pictures are skipped");
        } else {
            EXPECT_EQ(decoder.mDamage, "");
        }
    }
}

// Each picture's time, from the first picture's: by the rate it was written at, or by its own time stamp
// where the rate varies, in every container.
TEST(MovieDecoder, EachPictureHasTheTimeItIsToBeShownAt)
{
    const McMovieFolder folder;
    const std::vector<double> varying = {0.0, 0.02, 0.1, 0.25, 0.26, 0.5, 1.0, 1.04};
    const struct {
        const char* container;
        MtULong rate, base;
        std::vector<double> times;
    } cases[] = {
        {"nut", 24, 1, {}}, {"mkv", 25, 1, {}},  {"mp4", 30000, 1001, {}}, {"avi", 30, 1, {}},
        {"ogv", 50, 1, {}}, {"webm", 60, 1, {}}, {"nut", 25, 1, varying},  {"mkv", 25, 1, varying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.container) + " " + std::to_string(c.rate) + "/" + std::to_string(c.base) +
                     (c.times.empty() ? "" : ", varying"));
        const fs::path path = folder.mPath / (std::string("movie.") + c.container);
        McMovieDescription movie;
        movie.mContainer = c.container;
        movie.mFramesPerSecond = c.rate;
        movie.mRateBase = c.base;
        movie.mPictureTimes = c.times;
        movie.mFrames = c.times.empty() ? 12 : MtULong(c.times.size());
        ASSERT_TRUE(MrWriteMovie(path.string(), movie));
        McMovieDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(path.c_str(), error)) << error;
        std::vector<double> times;
        while (decoder.DecodeNext(error))
            times.push_back(decoder.mPictureSeconds);
        // An MP4 edit list drops the last picture, as the writer leaves it.
        ASSERT_GE(times.size() + 1, movie.mFrames);
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times.empty() ? double(i * c.base) / c.rate : c.times[i], 0.0015) << i;
    }
}

} // namespace

// A request to stop ends the count of a movie's pictures within a few of them, the movie not
// opened. A request cannot be taken back, so the case runs in a process of its own.
TEST(MovieDecoder, AskedToStopTheGameTheCountOfALongMovieEnds)
{
    const McMovieFolder folder;
    McMovieDescription movie;
    movie.mFrames = 500;
    const fs::path path = folder.mPath / "long.nut";
    ASSERT_TRUE(MrWriteMovie(path.string(), movie));
    EXPECT_EXIT(
        {
            MrCountAQuitAsAStopRequest();
            McMovieDecoder decoder;
            std::string error;
            const bool opened = decoder.Open(path.string().c_str(), error);
            std::fprintf(stderr, "opened %d, counted %d, %s\n", int(opened), int(decoder.mFrames < 100),
                         error.c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "opened 0, counted 1, the game was asked to stop");
}
