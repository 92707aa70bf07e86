// Every opener of the engine's files on something that is no plain file: a FIFO (an ordinary
// open waits for a writer), a folder, a link in a loop and a device (read without end). Each is
// refused at once, the file stream names it once in the release log, and it is left as it was.
#include "foundation/MfBlockFile.h"
#include "foundation/MfReleaseLog.h"
#include "platform/audio/MfMp3Decoder.h"
#include "platform/file/MfWholeFile.h"
#include "platform/video/MfMovieDecoder.h"
#include "tests/foundation/MfFileFixture.h"

#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct MtHostile {
    const char* name; // below the root
    std::function<void(const fs::path&)> make;
    const char* reason;
};

class HostileFile : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        fs::current_path(mRoot);
        gRInformInit = true;
    }
    void TearDown() override
    {
        fs::current_path(mWorkingFolder);
        MfFileFixture::TearDown();
    }
    static std::string Log()
    {
        std::ifstream in("ReleaseInform.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const fs::path mWorkingFolder = fs::current_path();
};

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

TEST_F(HostileFile, EveryOpenerRefusesWhatIsNoPlainFileAtOnceAndTheStreamNamesItOnce)
{
    const MtHostile cases[] = {
        {"fifo.slb", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"folder.slb", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        {"loop.slb", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"device.slb", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    };
    for (const MtHostile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = mRoot / c.name;
        c.make(path);
        const fs::file_type before = fs::symlink_status(path).type();
        const std::string root = std::string("Root/") + c.name;

        for (const MtULong flags : {kReadAccess, kReadAccess | kOpenExisting, kReadAccess | kHintMemoryStream,
                                    kWriteAccess | kCreateAlways, kReadAccess | kWriteAccess}) {
            EXPECT_EQ(MrRaised([&] { McFileManager::Open(root.c_str(), flags); }), kFileOpen) << flags;
        }
        McBlockFile archive;
        EXPECT_FALSE(archive.LoadHeader(root.c_str()));
        std::vector<MtUInt8> bytes;
        EXPECT_FALSE(MrReadWholeFile(path.c_str(), bytes));
        McMovieDecoder movie;
        std::string error;
        EXPECT_FALSE(movie.Open(path.c_str(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        McMp3Decoder music;
        EXPECT_FALSE(music.Open(path.c_str()));

        const std::string named = "\"" + path.string() + "\"";
        const std::string log = Log();
        EXPECT_EQ(Occurrences(log, named), 1u) << log;
        EXPECT_NE(log.find(named + " is not opened (" + c.reason + ")"), std::string::npos) << log;
        EXPECT_EQ(fs::symlink_status(path).type(), before);
    }
    // A missing file is an answer the callers expect, not something to name.
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root/missing.slb", kReadAccess | kOpenExisting); }),
              kFileOpen);
    EXPECT_EQ(Log().find("missing.slb"), std::string::npos);
}
