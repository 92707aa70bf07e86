/*
 * Exercises McFileManager on real files under the mounted Root volume: opening, closing, reading
 * whole files, turning engine paths into native ones, and mounting. The first part of a path picks
 * the volume and the rest is looked up below that volume's root folder. The two steps fail
 * differently: kFileNotFound means no such volume, kFileOpen that the volume exists but the file
 * could not be opened. A stream from Open stays usable until its own Close.
 */
#include "MfFileFixture.h"

#include "foundation/MfFileStream.h"

#include <gtest/gtest.h>

namespace {
std::vector<MtUInt8> ReadAll(McFileManagerStream* stream)
{
    std::vector<MtUInt8> bytes(stream->Length());
    stream->GetRaw(bytes.data(), MtULong(bytes.size()));
    return bytes;
}

std::string Text(const std::vector<MtUInt8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

using FileManagerTest = MfFileFixture;

TEST_F(FileManagerTest, PathsNameTheirVolumeFirst)
{
    Write("Data/base.osi", "script");
    McFileManagerStream* slashed = McFileManager::Open("/Root/Data/base.osi", kReadAccess | kOpenExisting);
    McFileManagerStream* plain = McFileManager::Open("Root/Data/base.osi", kReadAccess | kOpenExisting);
    EXPECT_EQ(Text(ReadAll(slashed)), "script");
    EXPECT_EQ(Text(ReadAll(plain)), "script");
    EXPECT_NE(slashed->mFileID, plain->mFileID);
    McFileManager::Close(slashed);
    McFileManager::Close(plain);

    // Volume names are matched exactly, unlike the folder and file names after them.
    EXPECT_EQ(MrRaised([] { McFileManager::Open("root/Data/base.osi", kReadAccess); }), kFileNotFound);
    EXPECT_EQ(MrRaised([] { McFileManager::Open("", kReadAccess); }), kFileNotFound);
    // Only the volume name: its rest is empty, and the root folder does not open as a file.
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root", kReadAccess | kOpenExisting); }), kFileOpen);
}

TEST_F(FileManagerTest, NamesResolveWithoutRegardToCaseWhenNotExact)
{
    Write("Data/Art/Hero.tga", "hero");
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Root/Data/Art/Hero.tga", "hero"},  {"Root/data/art/hero.TGA", "hero"},
        {"Root/DATA/ART/HERO.TGA", "hero"},  {"Root/Data\\Art\\Hero.tga", "hero"},
        {"Root/data\\Art/hero.tga", "hero"}, {"Root//Data/Art/Hero.tga", "hero"},
    };
    for (const Case& c : cases) {
        void* data = nullptr;
        MtULong size = 0;
        McFileManager::GetFileData(c.path, data, size);
        EXPECT_EQ(std::string(static_cast<char*>(data), size), c.expected) << c.path;
        // The buffer from GetFileData belongs to the caller, who frees it with MrFree.
        MrFree(data);
    }
    McFixedStringTemplate<255> native;
    EXPECT_TRUE(McFileManager::ConvertToFullNativePath("Root/data/ART/hero.tga", native));
    // The native path carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(std::string(native.c_str()), Native("Data/Art/Hero.tga"));
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root/Data/Art/Missing.tga", kReadAccess | kOpenExisting); }),
              kFileOpen);
}

TEST_F(FileManagerTest, MissingFilesAreNeitherReadNorCreated)
{
    void* data = reinterpret_cast<void*>(1);
    MtULong size = 7;
    EXPECT_EQ(MrRaised([&] { McFileManager::GetFileData("Root/nothing.bin", data, size); }), kFileOpen);
    // The failed read must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(mRoot / "nothing.bin"));

    McFixedStringTemplate<255> native;
    EXPECT_FALSE(McFileManager::ConvertToFullNativePath("Nope/a.bik", native));
    // With no such volume the path is still copied out unchanged, next to the false result.
    EXPECT_EQ(std::string(native.c_str()), "Nope/a.bik");
}

TEST_F(FileManagerTest, EachCloseRemovesItsOwnStream)
{
    Write("twice.bin", "1234");
    McFileManagerStream* first = McFileManager::Open("Root/twice.bin", kReadAccess | kOpenExisting);
    McFileManagerStream* second = McFileManager::Open("Root/twice.bin", kReadAccess | kOpenExisting);
    // Both streams share one path, so a close that searched by name could remove the wrong one.
    McFileManager::Close(first);
    EXPECT_EQ(Text(ReadAll(second)), "1234");
    McFileManager::Close(second);
}

TEST_F(FileManagerTest, MountingAndUnmounting)
{
    const auto other = mRoot / "other";
    std::filesystem::create_directories(other);
    Write("other/x.bin", "x");
    MrMountSystemVolume("Font", other.c_str());
    MrMountSystemVolume("Root", other.c_str()); // taken: the first volume stays
    EXPECT_NE(McFileManager::GetSubVolume("Font"), nullptr);
    // x.bin lies in the other folder alone, so failing here shows that Root still points at its
    // first folder.
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root/x.bin", kReadAccess | kOpenExisting); }), kFileOpen);

    McFixedStringTemplate<255> native;
    EXPECT_TRUE(McFileManager::ConvertToFullNativePath("Font/x.bin", native));
    // The leading volume name decides; the rest of the path need not exist.
    McFileManager::UnMountVolume("Font/anything");
    EXPECT_EQ(McFileManager::GetSubVolume("Font"), nullptr);
    EXPECT_NE(McFileManager::GetSubVolume("Root"), nullptr);
    // A path of slashes names no volume, yet it takes Root down too.
    McFileManager::UnMountVolume("//");
    EXPECT_EQ(McFileManager::GetSubVolume("Root"), nullptr);
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Root/x.bin", kReadAccess); }), kFileNotFound);
}

TEST(SystemVolume, RootsAreNormalised)
{
    struct Case {
        const char* root;
        const char* expected;
    };
    // Backslashes become slashes, and a slash goes in front unless the root starts with one or
    // with a drive letter. That check looks at the text before conversion: \dir does not yet start
    // with a slash, so it gets one and ends as //dir.
    for (const Case& c : {Case{"C:\\Games\\Play", "C:/Games/Play"}, Case{"/usr/games", "/usr/games"},
                          Case{"rel\\dir", "/rel/dir"}, Case{"\\dir", "//dir"}, Case{"", "/"}})
        EXPECT_EQ(std::string(McSystemVolume(c.root).GetRootPath().c_str()), c.expected) << c.root;
}
