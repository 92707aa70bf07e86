// Where a movie's data ends short of the length its container states (by more than half a second),
// the decoder tells damage (the data zeroed or cut off, which its demuxer reports) from a whole
// movie whose header is stale: only the first ends early; the second is whole, its pictures and
// soundtrack all there, with its header named as off.
#include "platform/video/MfMovieDecoder.h"
#include "tools/video/MfMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(MovieDecoder, DataShortOfItsStatedLengthEndsEarlyOnlyWhereItIsDamaged)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quarvine-movie-decoder-" + std::to_string(::getpid()));
    fs::create_directories(folder);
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "movie.mkv";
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
        EXPECT_EQ(decoder.mEndsEarly.rfind(c.endsEarly, 0), 0u) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mEndsEarly.empty(), whole) << decoder.mEndsEarly;
        EXPECT_EQ(decoder.mLengthOff, c.lengthOff);
        EXPECT_EQ(decoder.mChannels, 1u);
        if (whole) {
            EXPECT_EQ(decoder.mPcm.size(), c.frames * movie.mSampleRate / movie.mFramesPerSecond);
        }
    }
    fs::remove_all(folder);
}

} // namespace
