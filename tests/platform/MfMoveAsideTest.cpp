// Moving a file aside: to the first free name beside it, never over what is already there, also
// where the file system cannot rename without replacing, and leaving it where it was when it
// cannot be moved.
#include "platform/file/MfMoveAside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// While not 0, renameat2 answers every rename that must not replace with this error, as a
// network or virtual file system that cannot refuse a taken name in a rename does.
int sNoReplaceRefusal = 0;
// While set, unlink refuses to remove this path, as EBUSY.
const char* sUnlinkRefused = nullptr;

} // namespace

// Stands in for the C library's renameat2 in this test program.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    if (sNoReplaceRefusal != 0 && (flags & RENAME_NOREPLACE) != 0) {
        errno = sNoReplaceRefusal;
        return -1;
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

// Stands in for the C library's unlink in this test program.
extern "C" int unlink(const char* path) noexcept
{
    if (sUnlinkRefused != nullptr && std::strcmp(sUnlinkRefused, path) == 0) {
        errno = EBUSY;
        return -1;
    }
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

namespace {

class MoveAside : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder =
            fs::temp_directory_path() / ("quarvine-aside-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override
    {
        sNoReplaceRefusal = 0;
        sUnlinkRefused = nullptr;
        fs::remove_all(mFolder);
    }

    static void Put(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void TakeTheFirstFreeName() const;

    fs::path mFolder;
};

} // namespace

TEST_F(MoveAside, TakesTheFirstFreeNameAndLeavesEveryEarlierOneAlone)
{
    // Where the rename cannot refuse a taken name, a link does.
    for (const int refusal : {0, EINVAL, ENOSYS}) {
        SCOPED_TRACE(refusal);
        sNoReplaceRefusal = refusal;
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        TakeTheFirstFreeName();
    }
}

void MoveAside::TakeTheFirstFreeName() const
{
    const fs::path save = mFolder / "player0.sav";
    Put(save, "first");
    std::string movedTo;
    ASSERT_TRUE(MrMoveAside(save.c_str(), "v7", movedTo));
    EXPECT_EQ(movedTo, save.string() + ".v7");
    EXPECT_EQ(Text(movedTo), "first");
    EXPECT_FALSE(fs::exists(save));

    // Whatever holds a name already keeps it: a file, a folder with something in it, a link
    // that leads nowhere.
    fs::create_directory(save.string() + ".v7.1");
    Put(save.string() + ".v7.1/inside", "kept");
    fs::create_symlink("nowhere", save.string() + ".v7.2");
    fs::create_symlink(mFolder / "target", save);
    Put(mFolder / "target", "second");
    ASSERT_TRUE(MrMoveAside(save.c_str(), "v7", movedTo));
    EXPECT_EQ(movedTo, save.string() + ".v7.3");
    EXPECT_TRUE(fs::is_symlink(movedTo)) << "a link is moved, not its target";
    EXPECT_EQ(Text(movedTo), "second");
    EXPECT_EQ(Text(save.string() + ".v7"), "first");
    EXPECT_EQ(Text(save.string() + ".v7.1/inside"), "kept");
    EXPECT_EQ(fs::read_symlink(save.string() + ".v7.2"), "nowhere");
    EXPECT_FALSE(fs::exists(fs::symlink_status(save)));
}

TEST_F(MoveAside, AFileThatCannotBeMovedStaysWhereItWas)
{
    // A name that is already as long as the folder takes has no longer one beside it.
    const fs::path save = mFolder / std::string(250, 's');
    Put(save, "kept");
    std::string movedTo = "stale";
    errno = 0;
    EXPECT_FALSE(MrMoveAside(save.c_str(), "damaged", movedTo));
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(movedTo, "");
    EXPECT_EQ(Text(save), "kept");

    EXPECT_FALSE(MrMoveAside((mFolder / "missing").c_str(), "v7", movedTo));
    EXPECT_EQ(errno, ENOENT);

    // Neither renamed without replacing nor linked (a folder takes no link): it stays.
    sNoReplaceRefusal = EINVAL;
    const fs::path folder = mFolder / "player1.sav";
    fs::create_directory(folder);
    Put(folder / "inside", "kept");
    EXPECT_FALSE(MrMoveAside(folder.c_str(), "v7", movedTo));
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(movedTo, "");
    EXPECT_EQ(Text(folder / "inside"), "kept");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.string() + ".v7")));

    // Linked, but the old name cannot go: the new name is taken back.
    const fs::path busy = mFolder / "player2.sav";
    Put(busy, "kept");
    sUnlinkRefused = busy.c_str();
    EXPECT_FALSE(MrMoveAside(busy.c_str(), "v7", movedTo));
    sUnlinkRefused = nullptr;
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(movedTo, "");
    EXPECT_EQ(Text(busy), "kept");
    EXPECT_FALSE(fs::exists(fs::symlink_status(busy.string() + ".v7")));
}
