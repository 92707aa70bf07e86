// An area, level or character archive that cannot be read is named in one line of the release
// log with the reason, however often it is asked for again; it still becomes current, without a
// directory, as a missing one always did.
#include "Character/GfCharacter.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfReleaseLogLines.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A way an archive is made, and why it then does not load (null: it loads, and nothing is logged).
struct McDamage {
    // Names the case in the trace of a failed check.
    const char* what;
    // Called with a path at which nothing exists yet, in a folder that does; it may leave the path
    // empty.
    std::function<void(const fs::path&)> make;
    const char* reason;
};

class UnreadableArchive : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // The old working folder is noted before the process moves into the fixture's root, so
        // TearDown can go back to it.
        mWorkingFolder = fs::current_path();
        fs::current_path(mRoot);
        gRInformInit = true;
        // These two identifiers supply the names in the archive paths: level "lvz1" and area
        // "arz1" give "Data/Levels/lvz1/arz1.blk".
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lvz1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("arz1"));
    }
    void TearDown() override
    {
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        // The level's and area's archives are static and outlast the test, so a header loaded here
        // would still be there for the next one.
        GcAreaDirector::sLevelBlock.Cleanup();
        GcAreaDirector::sAreaBlock.Cleanup();
        // The current archive may be one inside a character that ExpectNamedOnce has already
        // released, so the pointers are cleared instead of being left on it.
        MrSetCurBlockFile(nullptr);
        MrSetCurSecondBlockFile(nullptr);
        // The process leaves the fixture's folder before the base class tears down.
        fs::current_path(mWorkingFolder);
        MfFileFixture::TearDown();
    }

    void ExpectNamedOnce(const McDamage& damage) const;

    fs::path mWorkingFolder;
};

// Each of the area's, the level's and a character's archive made as damage says: it becomes
// current, loads only when whole, and is named in one line however often it is asked for.
void UnreadableArchive::ExpectNamedOnce(const McDamage& damage) const
{
    const McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mCharacterID = McIdentifier(MrFourCC("chz1"));
    // Each row pairs an archive's path with the call that loads it; kind and instead are the words
    // the log line is expected to use for it.
    const struct {
        const char* kind;
        const char* file;
        std::function<McBlockFile*()> load; // makes the archive current and gives it
        const char* instead;
    } archives[] = {
        {"area", "Data/Levels/lvz1/arz1.blk",
         [] {
             GcAreaDirector::LoadAreaBlockHeader();
             return &GcAreaDirector::sAreaBlock;
         },
         "the area is loaded without it"},
        {"level", "Data/Levels/lvz1/lvz1.blk",
         [] {
             GcAreaDirector::LoadLevelBlockHeader(false);
             return &GcAreaDirector::sLevelBlock;
         },
         "the level is loaded without it"},
        {"character", "Data/Characters/chz1.blk",
         [&] {
             character->LoadCharBlockHeader();
             return &character->mBlockFile;
         },
         "the character is made without it"},
    };
    for (const auto& archive : archives) {
        SCOPED_TRACE(std::string(archive.kind) + " archive " + damage.what);
        const fs::path path = Native(archive.file);
        fs::create_directories(path.parent_path());
        const std::string named = "The " + std::string(archive.kind) + " archive \"" + path.string() + "\"";
        // The previous damage left something at this path, perhaps a folder, a FIFO or a link, and
        // make expects to find nothing there.
        fs::remove_all(path);
        damage.make(path);
        // Earlier damages have already logged lines for this same path, so only the growth from
        // here on counts for the present one.
        const std::size_t before = MrReleaseLogLines(named);
        // Three requests in a row: a loader that logged on each failure would add three lines
        // where one is allowed.
        for (int call = 0; call < 3; ++call) {
            McBlockFile* const loaded = archive.load();
            EXPECT_EQ(MrGetCurBlockFile(), loaded);
            EXPECT_EQ(loaded->IsHeaderLoaded(), damage.reason == nullptr);
        }
        if (damage.reason) {
            // The whole sentence is looked for first, with its reason and its consequence. The
            // count by name alone then shows that no second line in other words came with it.
            EXPECT_EQ(
                MrReleaseLogLines(named + " was not loaded (" + damage.reason + "); " + archive.instead), 1u);
            EXPECT_EQ(MrReleaseLogLines(named), before + 1);
        } else {
            EXPECT_EQ(MrReleaseLogLines(named), before);
            // Find gives -1 for a name it does not hold, so any other answer shows that the
            // directory was really read.
            EXPECT_NE(archive.load()->Find("member.slb"), -1);
        }
        // The loaded header is dropped, so the next damage is not hidden by what this one left in
        // memory.
        archive.load()->Cleanup();
        // A fresh archive object takes the same path through LoadHeaderOrLog directly, whose
        // result must say whether the header was loaded.
        McBlockFile direct;
        EXPECT_EQ(direct.LoadHeaderOrLog(("Root/" + std::string(archive.file)).c_str(), archive.kind,
                                         archive.instead),
                  damage.reason == nullptr);
    }
}

void WriteWhole(const fs::path& path)
{
    McBlockArchiveWriter good;
    good.Add("member.slb", std::vector<MtUInt8>{1, 2, 3});
    ASSERT_TRUE(good.Write(path));
}

TEST_F(UnreadableArchive, IsNamedWithItsReasonInOneLine)
{
    // Apart from the whole archive, the rows fail at different stages: nothing to open, the wrong
    // kind of file, a link that never resolves, and 64 zero bytes that can be read but hold no
    // valid header. A FIFO without a writer would block a plain open for reading, so that row also
    // shows that the loader does not hang.
    const McDamage damages[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
        {"zero-filled",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(64, '\0'); },
         "its header or directory is damaged"},
        {"whole", WriteWhole, nullptr},
    };
    for (const McDamage& damage : damages)
        ExpectNamedOnce(damage);
}

TEST_F(UnreadableArchive, UnreadableToThePlayerIsNamedWithItsReasonInOneLine)
{
    // The superuser is not held back by permission bits, so the file would load and the case would
    // fail for the wrong reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000; a link to itself stands for one that cannot be read";
    ExpectNamedOnce({"unreadable to the player",
                     [](const fs::path& p) {
                         // The archive is whole and loses its permissions only after it is
                         // written, so the refusal can come only from access and not from its
                         // contents.
                         WriteWhole(p);
                         fs::permissions(p, fs::perms::none);
                     },
                     "Permission denied"});
}

} // namespace
