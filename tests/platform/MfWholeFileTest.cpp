// Whole-file writes: through links to their target, never over a file that may not be read or
// written, keeping the replaced file's permissions.
// Whole-file reads: only of plain files, never waiting on a FIFO.
#include "platform/file/MfWholeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own. The tests set files up with Put, write through the code
// under test with Write and check the bytes with Text, so a fault in Write cannot hide in the
// setup or in the check.
class WholeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs at the same time apart, and the test's name keeps the tests of
        // one process apart.
        mFolder =
            fs::temp_directory_path() / ("quarvine-whole-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before its TearDown may have left the folder. When there is none,
        // remove_all just removes nothing.
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override
    {
        // Many tests leave no "file" behind. With an error code to fill, the call does not throw
        // for the missing path.
        std::error_code ignored;
        fs::permissions(mFolder / "file", fs::perms::owner_all, ignored);
        fs::remove_all(mFolder);
    }

    // A file of these permissions is not written and keeps its bytes and its permissions.
    void ExpectKeptWithPermissions(fs::perms perms) const
    {
        const fs::path file = mFolder / "file";
        Put(file, "kept");
        fs::permissions(file, perms);
        // Cleared so that the EACCES checked below cannot be left over from an earlier call.
        errno = 0;
        EXPECT_FALSE(Write(file, "lost"));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(fs::status(file).permissions(), perms);
        EXPECT_FALSE(fs::exists(mFolder / "file.partial"));
        // Text opens the file with the test's own rights. Without this a write-only file would
        // read as an empty string, not as "kept".
        fs::permissions(file, fs::perms::owner_all);
        EXPECT_EQ(Text(file), "kept");
        fs::remove(file);
    }
    static bool Write(const fs::path& path, const std::string& text)
    {
        // The length comes from the string, so zero bytes in the text are written too.
        return MrWriteWholeFile(path.c_str(), {reinterpret_cast<const MtUInt8*>(text.data()), text.size()});
    }
    static void Put(const fs::path& path, const std::string& text)
    {
        // The unnamed stream ends with the statement, so the bytes are flushed and the file is
        // closed before the next step looks at it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Text(const fs::path& path)
    {
        // A file that does not open gives an empty string, the same as an empty file, so the tests
        // compare with text that is not empty.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mFolder;
};

} // namespace

TEST_F(WholeFile, WritesThroughLinksToTheirTargetAndTheLinkStays)
{
    fs::create_directory(mFolder / "real");
    Put(mFolder / "real" / "file", "old");
    // A relative target counts from the link's own folder, not from the working directory. The
    // chain goes from "chain" to "relative" to "real/file", so one write has two links to follow.
    fs::create_symlink("real/file", mFolder / "relative");
    fs::create_symlink(mFolder / "relative", mFolder / "chain");
    ASSERT_TRUE(Write(mFolder / "chain", "new"));
    EXPECT_TRUE(fs::is_symlink(mFolder / "chain"));
    EXPECT_TRUE(fs::is_symlink(mFolder / "relative"));
    EXPECT_EQ(Text(mFolder / "real" / "file"), "new");
    // The temporary must be gone both beside the link that was named and beside the file at the
    // end of the chain.
    EXPECT_FALSE(fs::exists(mFolder / "chain.partial"));
    EXPECT_FALSE(fs::exists(mFolder / "real" / "file.partial"));

    fs::create_symlink("real/missing", mFolder / "dangling");
    ASSERT_TRUE(Write(mFolder / "dangling", "made"));
    EXPECT_TRUE(fs::is_symlink(mFolder / "dangling"));
    EXPECT_EQ(Text(mFolder / "real" / "missing"), "made") << "a link to nothing creates its target";
}

TEST_F(WholeFile, AFileNoOneMayReadIsLeftAsItIs)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads and writes any file whatever its permissions";
    // Write permission alone is not enough: the file could be written, but its old bytes could not
    // be read.
    ExpectKeptWithPermissions(fs::perms::owner_write);
}

TEST_F(WholeFile, FilesThatMayNotBeReadOrWrittenAreLeftAsTheyAre)
{
    // Renaming onto a file asks for write permission on its folder only, so a read-only file stays
    // as it is only when its own permissions are looked at.
    ExpectKeptWithPermissions(fs::perms::owner_read | fs::perms::group_read);

    // The link names itself, so following it never ends and the system gives ELOOP.
    fs::create_symlink("loop", mFolder / "loop");
    EXPECT_FALSE(Write(mFolder / "loop", "lost"));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(fs::is_symlink(mFolder / "loop")) << "a link that leads nowhere is not replaced";

    fs::create_directory(mFolder / "folder");
    EXPECT_FALSE(Write(mFolder / "folder", "lost"));
    EXPECT_TRUE(fs::is_directory(mFolder / "folder"));
}

TEST_F(WholeFile, AReplacedFileKeepsItsPermissions)
{
    const fs::path file = mFolder / "file";
    Put(file, "old");
    // This is mode 0600. A new file commonly gets 0644, under a umask of 022, so a replacement
    // made with the default mode would show here.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Write(file, "new"));
    EXPECT_EQ(Text(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(WholeFile, ReadingTellsAMissingFileFromOneThatCannotBeRead)
{
    // The one byte already there must go: a read that appended would give four bytes, not three.
    std::vector<MtUInt8> bytes{1};
    // The length is given because a string made from the literal alone would stop at the zero and
    // hold just "a".
    Put(mFolder / "file", std::string("a\0b", 3));
    ASSERT_TRUE(MrReadWholeFile((mFolder / "file").c_str(), bytes));
    EXPECT_EQ(bytes, (std::vector<MtUInt8>{'a', 0, 'b'}));

    EXPECT_FALSE(MrReadWholeFile((mFolder / "missing").c_str(), bytes));
    // ENOENT is what sets a missing file apart, so the two failures that follow must give
    // something else.
    EXPECT_EQ(errno, ENOENT);
    fs::create_symlink("loop", mFolder / "loop");
    EXPECT_FALSE(MrReadWholeFile((mFolder / "loop").c_str(), bytes));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(MrReadWholeFile(mFolder.c_str(), bytes)) << "a folder opens but does not read";
    EXPECT_NE(errno, ENOENT);
}

// A FIFO with no writer would hold an ordinary open for ever; a device would read without end.
TEST_F(WholeFile, ReadingRefusesWhatIsNotAPlainFileWithoutWaiting)
{
    const fs::path fifo = mFolder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("fifo", mFolder / "link");
    std::vector<MtUInt8> bytes;
    // The link is among them so that the kind of its target is what counts, not that of the link
    // itself.
    for (const fs::path& path : {fifo, mFolder / "link", fs::path("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(MrReadWholeFile(path.c_str(), bytes));
        EXPECT_EQ(errno, EACCES);
        EXPECT_FALSE(MrFileReadable(path.c_str()));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(MrOpenFileForReading(path.c_str()), nullptr);
        // The message says what the refusal means.
        EXPECT_STREQ(MrFileErrorText(path.c_str(), EACCES), "not a regular file");
    }
    // A folder is refused with a code of its own, EISDIR, where the paths above gave EACCES.
    EXPECT_EQ(MrOpenFileForReading(mFolder.c_str()), nullptr);
    EXPECT_EQ(errno, EISDIR);
    // A plain file refused, a folder and a missing file keep the system's text.
    const fs::path plain = mFolder / "plain";
    std::ofstream(plain) << "x";
    EXPECT_STREQ(MrFileErrorText(plain.c_str(), EACCES), std::strerror(EACCES));
    EXPECT_STREQ(MrFileErrorText(mFolder.c_str(), EISDIR), std::strerror(EISDIR));
    EXPECT_STREQ(MrFileErrorText((mFolder / "none").c_str(), ENOENT), std::strerror(ENOENT));
    // The special text takes both a path that is no plain file and EACCES. The FIFO with another
    // code keeps the system's text, as the plain file with EACCES did.
    EXPECT_STREQ(MrFileErrorText(fifo.c_str(), ENOSPC), std::strerror(ENOSPC));
}

TEST_F(WholeFile, AStaleTemporaryBesideTheTargetIsRemovedButNothingElse)
{
    fs::create_directory(mFolder / "real");
    fs::create_symlink("real/file", mFolder / "link");
    // The temporary lies beside the link's target: "link" leads to "real/file", so the name looked
    // for is "real/file.partial".
    Put(mFolder / "real/file.partial", "half");
    std::string removed;
    EXPECT_TRUE(MrRemoveStaleTemporary((mFolder / "link").c_str(), removed));
    EXPECT_EQ(removed, (mFolder / "real/file.partial").string());
    EXPECT_FALSE(fs::exists(mFolder / "real/file.partial"));
    EXPECT_FALSE(MrRemoveStaleTemporary((mFolder / "link").c_str(), removed)) << "none left";

    // Just a plain file counts as a stale temporary. A folder of that name stays, though it is
    // empty and could be removed.
    fs::create_directory(mFolder / "file.partial");
    EXPECT_FALSE(MrRemoveStaleTemporary((mFolder / "file").c_str(), removed));
    EXPECT_TRUE(fs::is_directory(mFolder / "file.partial"));
    // The folder has to go before the link below can take its name.
    fs::remove(mFolder / "file.partial");
    Put(mFolder / "kept", "kept");
    // This link leads to a plain file, so a check that followed it would take it for a temporary.
    fs::create_symlink("kept", mFolder / "file.partial");
    EXPECT_FALSE(MrRemoveStaleTemporary((mFolder / "file").c_str(), removed));
    EXPECT_TRUE(fs::is_symlink(mFolder / "file.partial"));
}
