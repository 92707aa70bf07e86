#include "platform/ini/MfPrivateProfile.h"
#include "tests/support/MfBinaryBytes.h"
#include "tests/support/MfUtf16File.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class PrivateProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPath = std::filesystem::temp_directory_path() /
                ("quarvine-ini-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
        std::filesystem::remove(mPath);
    }
    void TearDown() override { std::filesystem::remove(mPath); }

    void WriteFile(const std::string& text) { std::ofstream(mPath, std::ios::binary) << text; }
    std::string ReadFile() const
    {
        std::ifstream in(mPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string String(const char* section, const char* key, const char* fallback = "none")
    {
        char buffer[256];
        GetPrivateProfileStringA(section, key, fallback, buffer, sizeof buffer, mPath.c_str());
        return buffer;
    }
    UINT Int(const char* section, const char* key, int fallback = -7)
    {
        return GetPrivateProfileIntA(section, key, fallback, mPath.c_str());
    }

    std::filesystem::path mPath;
};

} // namespace

TEST_F(PrivateProfile, ReadsValuesWhateverTheLetterCaseAndLineEnds)
{
    WriteFile("; comment\r\n[GraphicsOptions]\r\nResolutionW=800\r\n  gamma = -5 \nName=\"Quoted text\"\n"
              "Bad=x12\nLeading=12x\nEmpty=\nBlank=  \n" +
              std::string("Nul=3\0"
                          "7\n",
                          8) +
              "[Misc]\nSoundVolume=300\n");
    struct Case {
        const char* section;
        const char* key;
        UINT value;
    };
    const Case ints[] = {
        {"GraphicsOptions", "ResolutionW", 800},
        {"graphicsoptions", "RESOLUTIONW", 800},
        {"GraphicsOptions", "Gamma", UINT(-5)},
        {"GraphicsOptions", "Bad", 0},
        {"GraphicsOptions", "Leading", 12},
        // An empty value answers the default, as a missing key does.
        {"GraphicsOptions", "Empty", UINT(-7)},
        {"GraphicsOptions", "Blank", UINT(-7)},
        {"GraphicsOptions", "Nul", 3},
        {"Misc", "SoundVolume", 300},
        {"Misc", "ResolutionW", UINT(-7)}, // a key of another section
        {"Cheat", "Cheat", UINT(-7)},
    };
    for (const Case& c : ints)
        EXPECT_EQ(Int(c.section, c.key), c.value) << c.section << "/" << c.key;
    EXPECT_EQ(String("GraphicsOptions", "Name"), "Quoted text");
    EXPECT_EQ(String("GraphicsOptions", "gamma"), "-5");
    EXPECT_EQ(String("Cheat", "Cheat", "fallback  "), "fallback");
    // The count tells what a NUL cuts short.
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileStringA("GraphicsOptions", "Nul", "", buffer, sizeof buffer, mPath.c_str()),
              3u);
    EXPECT_STREQ(buffer, "3");
}

// What an editor saves as UTF-8 with a mark or as "Unicode" (UTF-16 either way round) reads as the
// text it holds, in UTF-8, and a key written keeps the file in its encoding.
TEST_F(PrivateProfile, AFileWithAByteOrderMarkReadsAsItsTextAndKeepsItsEncoding)
{
    const auto utf8 = [](std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); };
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"UTF-8", utf8("[s]\r\nk=37\r\nname=caf\xC3\xA9 \xF0\x9F\x98\x80\r\n"),
         utf8("[s]\r\nk=5\r\nname=caf\xC3\xA9 \xF0\x9F\x98\x80\r\nj=\xFF\r\n")},
        {"UTF-16 little-endian", MrUtf16File(u"[s]\r\nk=37\r\nname=caf\u00E9 \U0001F600\r\n", false),
         MrUtf16File(u"[s]\r\nk=5\r\nname=caf\u00E9 \U0001F600\r\nj=\uFFFD\r\n", false)},
        {"UTF-16 big-endian", MrUtf16File(u"[s]\r\nk=37\r\nname=caf\u00E9 \U0001F600\r\n", true),
         MrUtf16File(u"[s]\r\nk=5\r\nname=caf\u00E9 \U0001F600\r\nj=\uFFFD\r\n", true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.before);
        EXPECT_EQ(Int("s", "k"), 37u);
        EXPECT_EQ(String("s", "name"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
        EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "5", mPath.c_str()));
        // A byte that is no UTF-8 has no character in UTF-16.
        EXPECT_TRUE(WritePrivateProfileStringA("s", "j", "\xFF", mPath.c_str()));
        EXPECT_EQ(ReadFile(), c.after);
        EXPECT_EQ(Int("s", "k"), 5u);
    }

    // Units that make no character are written back as they were; a last odd byte, half a unit,
    // stays last.
    const std::u16string odd = u"[s]\r\nk=\xD800 \xDC00\xD83D\r\n";
    WriteFile(MrUtf16File(odd, false) + "\x41");
    EXPECT_EQ(String("s", "k"), "\xED\xA0\x80 \xED\xB0\x80\xED\xA0\xBD");
    EXPECT_TRUE(WritePrivateProfileStringA("s", "j", "1", mPath.c_str()));
    EXPECT_EQ(ReadFile(), MrUtf16File(odd + u"j=1\r\n", false) + "\x41");
}

// Whatever form a file has, a write changes only the bytes of the lines it must: other lines keep
// their spacing and their own ends, a line added takes the file's end (its first line's) and gives
// one to a last line without, and a file in UTF-16 stays so, with its mark or without, its odd last
// byte kept last.
TEST_F(PrivateProfile, AWriteChangesOnlyTheBytesOfTheLinesItMust)
{
    // The file with the key "k" of [s] as given and what follows the last line.
    const auto ini = [](std::u16string_view first, std::u16string_view end, std::u16string_view k,
                        std::u16string_view last) {
        std::u16string text = u"; mine";
        text += first;
        for (const std::u16string_view line :
             std::initializer_list<std::u16string_view>{u"[s]", u"a = 1", k, u"  b\t=  x  ", u"[t]"})
            text += std::u16string(line) + std::u16string(end);
        return text + u"c= 3" + std::u16string(last);
    };
    const auto ascii = [](const std::u16string& text) { return std::string(text.begin(), text.end()); };
    struct Case {
        const char* what;
        std::function<std::string(const std::u16string&)> form;
        std::u16string_view first, end;
    };
    const Case cases[] = {
        {"UTF-16 little-endian with a mark, LF, an odd last byte",
         [](const std::u16string& text) { return MrUtf16File(text, false) + "Z"; }, u"\n", u"\n"},
        {"UTF-16 little-endian without a mark, CR LF",
         [](const std::u16string& text) { return MrUtf16Units(text, false); }, u"\r\n", u"\r\n"},
        {"UTF-16 big-endian without a mark, LF, an odd last byte",
         [](const std::u16string& text) { return MrUtf16Units(text, true) + "\x01"; }, u"\n", u"\n"},
        {"UTF-8 with a mark, LF", [&](const std::u16string& text) { return "\xEF\xBB\xBF" + ascii(text); },
         u"\n", u"\n"},
        {"plain, CR LF first, LF after", ascii, u"\r\n", u"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.form(ini(c.first, c.end, u"k = 37", u"")));
        EXPECT_EQ(Int("s", "k"), 37u);
        EXPECT_EQ(String("s", "b"), "x");
        EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "5", mPath.c_str()));
        EXPECT_EQ(ReadFile(), c.form(ini(c.first, c.end, u"k=5", u"")));
        EXPECT_TRUE(WritePrivateProfileStringA("t", "j", "2", mPath.c_str()));
        const std::u16string added = std::u16string(c.first) + u"j=2" + std::u16string(c.first);
        EXPECT_EQ(ReadFile(), c.form(ini(c.first, c.end, u"k=5", added)));
        EXPECT_EQ(Int("t", "j"), 2u);
    }
    // Without an end anywhere, a line added takes CR LF; a last line's lone CR is its end, which the
    // file's end replaces when a line follows, and a CR of the line's own stays.
    const std::pair<std::string, std::string> lastLines[] = {
        {"[s]", "[s]\r\nk=1\r\n"},
        {"[s]\r\na=2\r", "[s]\r\na=2\r\nk=1\r\n"},
        {"[s]\na=2\r", "[s]\na=2\nk=1\n"},
        {"[s]\r\na=2\r\n[t]\r", "[s]\r\na=2\r\nk=1\r\n[t]\r"},
        {"[s]\r\na=2\r\r", "[s]\r\na=2\r\r\nk=1\r\n"},
    };
    for (const auto& [before, after] : lastLines) {
        WriteFile(before);
        EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "1", mPath.c_str()));
        EXPECT_EQ(ReadFile(), after);
    }
}

// A file that is no text (binary data) reads as empty and is never written: what it holds is kept
// byte for byte.
TEST_F(PrivateProfile, AFileThatIsNoTextGivesTheDefaultsAndIsNeverWritten)
{
    const std::string files[] = {MrPictureStart(), MrRandomBytes(3000), std::string("[s]\nk=1\0j\0", 10)};
    for (const std::string& file : files) {
        WriteFile(file);
        EXPECT_EQ(Int("s", "k"), UINT(-7));
        errno = 0;
        EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "2", mPath.c_str()));
        EXPECT_EQ(errno, EILSEQ);
        EXPECT_FALSE(WritePrivateProfileStringA("s", nullptr, nullptr, mPath.c_str()));
        EXPECT_EQ(ReadFile(), file);
    }
}

// Zero bytes a crash or a full disk left in or after the text hide none of the settings around them:
// they read, a write stores the player's change, every other line keeps its bytes, and the zero
// bytes are dropped.
TEST_F(PrivateProfile, ZeroBytesInOrAfterTheTextHideNoSettingAndAWriteDropsThem)
{
    struct Case {
        const char* what;
        std::string before;
        UINT k;
        std::string after;
    };
    const std::string zeros(64, '\0');
    const Case cases[] = {
        {"a tail", "[GraphicsOptions]\r\nResolutionW=800\r\n[s]\r\nk=37\r\n" + zeros, 37,
         "[GraphicsOptions]\r\nResolutionW=800\r\n[s]\r\nk=5\r\n"},
        {"a block between lines, LF", "[s]\nk=37\n" + std::string(4096, '\0') + "; mine\n[GraphicsOptions]\n",
         37, "[s]\nk=5\n; mine\n[GraphicsOptions]\n"},
        {"nothing else", std::string(4096, '\0'), UINT(-7), "[s]\r\nk=5\r\n"},
        {"UTF-16 without a mark", MrUtf16Units(u"[s]\r\nk=37\r\n; \u8A2D\u5B9A\r\n", false) + zeros, 37,
         MrUtf16Units(u"[s]\r\nk=5\r\n; \u8A2D\u5B9A\r\n", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.before);
        EXPECT_EQ(Int("s", "k"), c.k);
        EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "5", mPath.c_str()));
        EXPECT_EQ(ReadFile(), c.after);
        EXPECT_EQ(Int("s", "k"), 5u);
    }
    WriteFile("[GraphicsOptions]\r\nResolutionW=800\r\n" + zeros);
    EXPECT_EQ(Int("GraphicsOptions", "ResolutionW"), 800u);
}

TEST_F(PrivateProfile, AMissingFileGivesTheDefaults)
{
    EXPECT_EQ(Int("GraphicsOptions", "ResolutionW", 640), 640u);
    EXPECT_EQ(String("Misc", "Cheat", ""), "");
}

TEST_F(PrivateProfile, TextIsCutToTheBuffer)
{
    WriteFile("[s]\nk=abcdefgh\n");
    char buffer[4];
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, mPath.c_str()), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(PrivateProfile, WritingCreatesReplacesAndRemoves)
{
    const char* path = mPath.c_str();
    EXPECT_TRUE(WritePrivateProfileStringA("GraphicsOptions", "ResolutionW", "640", path));
    EXPECT_TRUE(WritePrivateProfileStringA("GraphicsOptions", "Fog", "1", path));
    EXPECT_TRUE(WritePrivateProfileStringA("Misc", "Language", "0", path));
    EXPECT_TRUE(WritePrivateProfileStringA("graphicsoptions", "fog", "0", path));     // replaces
    EXPECT_TRUE(WritePrivateProfileStringA("GraphicsOptions", "Gamma", "256", path)); // after the last key
    EXPECT_EQ(ReadFile(),
              "[GraphicsOptions]\r\nResolutionW=640\r\nFog=0\r\nGamma=256\r\n[Misc]\r\nLanguage=0\r\n");

    EXPECT_TRUE(WritePrivateProfileStringA("GraphicsOptions", "Fog", nullptr, path));
    EXPECT_TRUE(WritePrivateProfileStringA("Misc", nullptr, nullptr, path));
    EXPECT_EQ(ReadFile(), "[GraphicsOptions]\r\nResolutionW=640\r\nGamma=256\r\n");

    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", "/nonexistent-folder/x.ini"));
}

// Several keys are set as one by one, each where that write puts it, in one write of the file.
TEST_F(PrivateProfile, SeveralKeysAreSetInOneWrite)
{
    WriteFile("; note\n[B]\n\n[A]\nx=1\n");
    const MtProfileEntry entries[] = {{"A", "y", "2"}, {"B", "k", "3"}, {"C", "z", "4"}, {"a", "X", "5"}};
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(::inotify_add_watch(watch, mPath.parent_path().c_str(), IN_MOVED_TO), 0);
    ASSERT_TRUE(MrWritePrivateProfileStrings(entries, mPath.c_str()));
    EXPECT_EQ(ReadFile(), "; note\n[B]\nk=3\n\n[A]\nx=5\ny=2\n[C]\nz=4\n");
    EXPECT_EQ(String("C", "z"), "4");
    alignas(inotify_event) char events[8192];
    int renames = 0;
    for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;)
        for (const char* at = events; at < events + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            renames += event->len > 0 && mPath.filename() == event->name;
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    EXPECT_EQ(renames, 1) << "one write of the whole file";

    const std::string binary = MrRandomBytes(3000);
    WriteFile(binary);
    errno = 0;
    EXPECT_FALSE(MrWritePrivateProfileStrings(entries, mPath.c_str()));
    EXPECT_EQ(errno, EILSEQ);
    EXPECT_EQ(ReadFile(), binary);
    EXPECT_FALSE(MrWritePrivateProfileStrings(entries, "/nonexistent-folder/x.ini"));

    WriteFile("[A]\nx=1\n");
    const MtProfileEntry withoutSection[] = {{"A", "x", "2"}, {nullptr, "y", "3"}};
    EXPECT_FALSE(MrWritePrivateProfileStrings(withoutSection, mPath.c_str()));
    EXPECT_EQ(ReadFile(), "[A]\nx=1\n");
}

TEST_F(PrivateProfile, BackslashesInThePathAreFolderSeparators)
{
    std::string windowsStyle = mPath.string();
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    EXPECT_TRUE(WritePrivateProfileStringA("s", "k", "42", windowsStyle.c_str()));
    EXPECT_EQ(Int("s", "k"), 42u);
}

TEST_F(PrivateProfile, AFileThatCannotBeReadGivesTheDefaultsAndIsNeverReplaced)
{
    // A link that leads to itself exists but cannot be opened, for the superuser too.
    std::filesystem::create_symlink(mPath.filename(), mPath);
    EXPECT_EQ(Int("GraphicsOptions", "ResolutionW", 640), 640u);
    EXPECT_FALSE(WritePrivateProfileStringA("Misc", "ControlOption", "1", mPath.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(mPath));
    std::filesystem::remove(mPath);

    WriteFile("[Misc]\r\nControlOption=2\r\n");
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WritePrivateProfileStringA("Misc", "ControlOption", "1", mPath.c_str()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(std::filesystem::status(mPath).permissions(), std::filesystem::perms::owner_read)
        << "a read-only file stays read-only";
    EXPECT_EQ(ReadFile(), "[Misc]\r\nControlOption=2\r\n");
}

TEST_F(PrivateProfile, WritesThroughALinkToItsTarget)
{
    const std::filesystem::path target = mPath.string() + ".target";
    std::ofstream(target, std::ios::binary) << "[Misc]\r\nControlOption=2\r\n";
    std::filesystem::create_symlink(target.filename(), mPath);
    EXPECT_TRUE(WritePrivateProfileStringA("Misc", "ControlOption", "1", mPath.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(mPath));
    EXPECT_EQ(ReadFile(), "[Misc]\r\nControlOption=1\r\n");
    std::filesystem::remove(target);
}

TEST_F(PrivateProfile, AnswersFollowTheFileAsItChanges)
{
    // Only a section's first block and a key's first line count.
    WriteFile("[s]\nk=1\n[S]\nk=2\nj=3\n[t]\nK=4\nk=5\n");
    EXPECT_EQ(Int("s", "k"), 1u);
    EXPECT_EQ(Int("s", "j"), UINT(-7));
    EXPECT_EQ(Int("T", "k"), 4u);

    // Rewritten in place at once, with the same size and likely the same time stamp.
    WriteFile("[s]\nk=8\n[S]\nk=2\nj=3\n[t]\nK=4\nk=5\n");
    EXPECT_EQ(Int("s", "k"), 8u);

    EXPECT_TRUE(WritePrivateProfileStringA("t", "k", "6", mPath.c_str()));
    EXPECT_EQ(Int("t", "k"), 6u);
    std::filesystem::remove(mPath);
    EXPECT_EQ(Int("t", "k"), UINT(-7));
    WriteFile("[t]\nk=10\n");
    EXPECT_EQ(Int("t", "k"), 10u);
}

namespace {

// Bytes this process has read through system calls, or -1 where the system does not count them.
long long BytesRead()
{
    std::ifstream io("/proc/self/io");
    for (std::string field; io >> field;) {
        long long value = 0;
        io >> value;
        if (field == "rchar:")
            return value;
    }
    return -1;
}

} // namespace

TEST_F(PrivateProfile, ASettledFileIsReadOnceAndAgainOnlyWhenItChanges)
{
    const std::string junk(1 << 20, ';');
    WriteFile("[s]\r\nk=1\r\n" + junk);
    // A file changed a moment ago is read at every lookup until it has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Int("s", "k"), 1u);
    const long long before = BytesRead();
    for (int lookup = 0; lookup < 20; ++lookup)
        EXPECT_EQ(Int("s", "k"), 1u);
    if (before >= 0) {
        EXPECT_LT(BytesRead() - before, 1 << 20) << "the file was read again";
    }

    // In place, the same size and stamp: the change time tells.
    const auto stamp = std::filesystem::last_write_time(mPath);
    WriteFile("[s]\r\nk=2\r\n" + junk);
    std::filesystem::last_write_time(mPath, stamp);
    EXPECT_EQ(Int("s", "k"), 2u);

    // Another file of the same size and stamp renamed over it.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Int("s", "k"), 2u);
    const std::filesystem::path other = mPath.string() + ".new";
    std::ofstream(other, std::ios::binary) << "[s]\r\nk=3\r\n" + junk;
    std::filesystem::last_write_time(other, stamp);
    std::filesystem::rename(other, mPath);
    EXPECT_EQ(Int("s", "k"), 3u);

    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Int("s", "k"), 3u);

    // A file that is no text answers the defaults as long as it stays as it is, unread.
    WriteFile(std::string(1 << 20, '\0'));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Int("s", "k"), UINT(-7));
    const long long unread = BytesRead();
    for (int lookup = 0; lookup < 20; ++lookup)
        EXPECT_EQ(Int("s", "k"), UINT(-7));
    if (unread >= 0) {
        EXPECT_LT(BytesRead() - unread, 1 << 20) << "the file that is no text was read again";
    }
    std::filesystem::remove(mPath);
    EXPECT_EQ(Int("s", "k"), UINT(-7));
}

namespace {

// Takes every free file descriptor, under a limit lowered for the while, so that an open fails for
// as long as it lives.
class McNoFreeDescriptor {
public:
    McNoFreeDescriptor()
    {
        ::getrlimit(RLIMIT_NOFILE, &mLimit);
        rlimit lowered = mLimit;
        lowered.rlim_cur = 256;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int held; (held = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            mHeld.push_back(held);
    }
    ~McNoFreeDescriptor()
    {
        for (int held : mHeld)
            ::close(held);
        ::setrlimit(RLIMIT_NOFILE, &mLimit);
    }

private:
    rlimit mLimit{};
    std::vector<int> mHeld;
};

} // namespace

// A file answers as it reads: a value written with a line end in it is two lines at once, as it is
// when the file is read back later; a read that failed is tried again though the file is the same.
TEST_F(PrivateProfile, AnswersAreWhatTheFileReads)
{
    struct Answer {
        const char* key;
        UINT value;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Answer> answers;
    };
    const auto write = [this](const char* key, const char* value) {
        return [=, this] {
            ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "1", mPath.c_str()));
            ASSERT_TRUE(WritePrivateProfileStringA("s", key, value, mPath.c_str()));
        };
    };
    const Case cases[] = {
        {"a value with a line end", write("k", "2\nj=3"), {{"k", 2}, {"j", 3}}},
        {"a value with a Windows line end", write("k", "2\r\nj=3"), {{"k", 2}, {"j", 3}}},
        {"a key with a line end", write("i\nj", "4"), {{"k", 1}, {"i", UINT(-7)}, {"j", 4}}},
        {"a read that failed once",
         [this] {
             WriteFile("[s]\nk=5\n");
             // Settled, so that nothing but the failure can make it read again.
             std::this_thread::sleep_for(std::chrono::milliseconds(150));
             McNoFreeDescriptor noFreeDescriptor;
             EXPECT_EQ(Int("s", "k"), UINT(-7)) << "no descriptor to read with";
         },
         {{"k", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(mPath);
        c.act();
        // A copy, never looked up before, is read afresh.
        const std::filesystem::path copy = mPath.string() + "." + std::to_string(&c - cases);
        std::filesystem::copy_file(mPath, copy);
        for (const Answer& answer : c.answers) {
            EXPECT_EQ(Int("s", answer.key), answer.value) << answer.key;
            EXPECT_EQ(GetPrivateProfileIntA("s", answer.key, -7, copy.c_str()), answer.value) << answer.key;
        }
        std::filesystem::remove(copy);
    }
}

// Another program appends to a large settings file far more often than the file could settle, and
// the game looks a setting up every frame: the file is read a few times a second, not every frame.
TEST_F(PrivateProfile, AFileThatKeepsChangingIsNotReadAtEveryLookup)
{
    const long long before = BytesRead();
    if (before < 0)
        GTEST_SKIP() << "the system does not count the bytes a process reads";
    const std::string junk(1 << 20, ';');
    WriteFile("[Misc]\r\nSoundVolume=80\r\n" + junk);
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        while (writing) {
            std::ofstream(mPath, std::ios::binary | std::ios::app) << "; appended\r\n";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 300;
    for (int frame = 0; frame < kFrames; ++frame) {
        EXPECT_EQ(Int("Misc", "SoundVolume"), 80u);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    writing = false;
    writer.join();
    // A read a tenth of a second, with room to spare; a read a lookup is many times more.
    const long long tenths = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100;
    const long long reads = (BytesRead() - before) / (1 << 20);
    EXPECT_LE(reads, 2 * (tenths + 2))
        << "in " << kFrames << " lookups over " << tenths << " tenths of a second";
}
