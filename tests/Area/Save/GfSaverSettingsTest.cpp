// The settings file and the graphics options: creation, reading widths, setters that write
// before they apply, the switches, fog states and the gamma ramp on a recording device.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDeviceOptions.h"
#include "render/MfGraphicsDriver.h"
#include "tests/Area/Save/SaverFolderTest.h"
#include "tests/support/MfBinaryBytes.h"
#include "tests/support/MfUtf16File.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// ASCII text as an editor saves it in UTF-16, with its byte-order mark or without.
std::string Utf16(const std::string& text, bool bigEndian, bool mark = true)
{
    const std::u16string units(text.begin(), text.end());
    return mark ? MrUtf16File(units, bigEndian) : MrUtf16Units(units, bigEndian);
}

// The text with LF line ends, as editors on Unix save it.
std::string WithLf(std::string text)
{
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// How many files the watch saw renamed to the name: each whole-file write renames one.
int RenamesTo(int watch, const std::string& name)
{
    alignas(inotify_event) char events[8192];
    int count = 0;
    for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;)
        for (const char* at = events; at < events + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            count += event->len > 0 && name == event->name;
            at += sizeof(inotify_event) + event->len;
        }
    return count;
}

// A settings file of this test's own, in a folder of its own.
class SettingsTest : public SaverFolderTest {
protected:
    void SetUp() override
    {
        SaverFolderTest::SetUp();
        UseIni(mFolder / "Quarvine.ini");
    }

    static fs::path Ini() { return GcSaver::sIniString; }
    // The settings file that start-up reads, beside the executable.
    fs::path Beside() const { return mProgram / "Quarvine.ini"; }
};

const char* const kCreated =
    "; This is the ZORV Quarvine ini file\r\n\r\n"
    "[GraphicsOptions]\r\nResolutionW=640\r\nResolutionH=480\r\nWindowed=1\r\n"
    "BitDepth=32\r\nSvpOther=0\r\nSvpRad=0\r\nFog=1\r\nParticleDetail=100\r\n"
    "ShadowDetail=2\r\nGamma=256\r\n\r\n"
    "[Misc]\r\nLanguage=0\r\nControlOption=1\r\nSoundVolume=100\r\nMusicVolume=100\r\n";

// The file the first run writes, with the keys given set to their values.
std::string Created(const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text = kCreated;
    for (const auto& [key, value] : values) {
        const std::size_t at = text.find("\n" + key + "=") + 1;
        text.replace(at, text.find('\r', at) - at, key + "=" + value);
    }
    return text;
}

struct MtScreenData {
    unsigned short width = 0, height = 0;
    unsigned char windowed = 9, depth = 0, svpOther = 9, svpRad = 9, fog = 9;
    std::vector<int> Values() const { return {width, height, windowed, depth, svpOther, svpRad, fog}; }
};

MtScreenData ScreenData()
{
    MtScreenData d;
    GcSaver::GetScreenData(d.width, d.height, d.windowed, d.depth, d.svpOther, d.svpRad, d.fog);
    return d;
}

TEST_F(SettingsTest, StartCreatesTheDefaultsBesideTheExecutableOnlyWhenTheWidthIsMissingAndLogsIt)
{
    const fs::path beside = Beside();
    fs::remove(beside);
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, beside.parent_path().c_str(), IN_MOVED_TO), 0);
    GcSaver::LoadIni();
    EXPECT_EQ(Ini(), beside);
    EXPECT_EQ(ReadText(beside), kCreated);
    EXPECT_EQ(RenamesTo(watch, beside.filename()), 1) << "the defaults are written in one write";
    ::close(watch);
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 1, 32, 0, 0, 1}));

    // What the file holds stays, and the keys it lacks are added as created.
    WriteText(beside,
              "[GraphicsOptions]\r\nResolutionW=800\r\nWindowed=0\r\n[Cheat]\r\nCheat=RedWolfBoots\r\n");
    GcSaver::LoadIni();
    EXPECT_EQ(ReadText(beside),
              "[GraphicsOptions]\r\nResolutionW=800\r\nWindowed=0\r\nResolutionH=480\r\nBitDepth=32\r\n"
              "SvpOther=0\r\nSvpRad=0\r\nFog=1\r\nParticleDetail=100\r\nShadowDetail=2\r\nGamma=256\r\n"
              "[Cheat]\r\nCheat=RedWolfBoots\r\n"
              "[Misc]\r\nLanguage=0\r\nControlOption=1\r\nSoundVolume=100\r\nMusicVolume=100\r\n");
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({800, 480, 0, 32, 0, 0, 1}));
    EXPECT_EQ(
        LogLinesWith({"\"" + beside.string() + "\" lacked settings; added: ResolutionH=480, BitDepth=32"})
            .size(),
        1u);
    const std::string complete = ReadText(beside);
    GcSaver::LoadIni();
    EXPECT_EQ(ReadText(beside), complete);
    EXPECT_EQ(LogLinesWith({"lacked settings"}).size(), 1u) << "a complete file is left as it is";

    const std::string named = "\"" + beside.string() + "\"";
    // A blank file saved with a byte-order mark is written anew in its encoding.
    const std::pair<std::string, std::string> blanks[] = {
        {"", kCreated},
        {" \r\n\t\n", kCreated},
        {"\xEF\xBB\xBF\r\n", "\xEF\xBB\xBF" + std::string(kCreated)},
        {Utf16("", false), Utf16(kCreated, false)},
        {Utf16(" \r\n", true), Utf16(kCreated, true)},
    };
    for (const auto& [blank, written] : blanks) {
        WriteText(beside, blank);
        GcSaver::LoadIni();
        EXPECT_EQ(ReadText(beside), written);
    }
    EXPECT_EQ(LogLinesWith({named + " is empty; it is written anew with the default settings"}).size(),
              std::size(blanks));
    // Lines that are no settings are kept too: the settings are added after them.
    const std::string garbage("\x01\xFF\0garbage\r\n", 12);
    WriteText(beside, garbage);
    GcSaver::LoadIni();
    EXPECT_EQ(ReadText(beside).substr(0, garbage.size()), garbage);
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 1, 32, 0, 0, 1}));
    EXPECT_EQ(LogLinesWith({named + " lacked settings; added: ResolutionW=640, ResolutionH=480"}).size(), 1u);
    fs::remove(beside);

    // A link that leads to itself exists but cannot be read, for the superuser too.
    fs::create_symlink(beside.filename(), beside);
    GcSaver::LoadIni();
    GcSaver::SetKeyOption(2);
    EXPECT_TRUE(fs::is_symlink(beside)) << "not replaced by a file of defaults";
    EXPECT_EQ(LogLinesWith({named, "cannot be read"}).size(), 1u);
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 0, 32, 0, 0, 1}));
    fs::remove(beside);

    // Values out of range are named once at start.
    WriteText(beside,
              "[GraphicsOptions]\r\nResolutionW=99999999\r\nResolutionH=4294967776\r\nShadowDetail=150\r\n"
              "[Misc]\r\nSoundVolume=255\r\nMusicVolume=100\r\nLanguage=1000\r\nControlOption=300\r\n");
    GcSaver::LoadIni();
    const std::string quoted = "\"" + beside.string() + "\"";
    EXPECT_EQ(LogLinesWith({"\"ResolutionW\" in " + quoted + " is 99999999, outside 1 to 65535; 640 is used"})
                  .size(),
              1u);
    EXPECT_EQ(LogLinesWith({"\"ShadowDetail\" in " + quoted + " is 150, outside 0 to 2; 2 is used"}).size(),
              1u);
    EXPECT_EQ(
        LogLinesWith({"\"SoundVolume\" in " + quoted + " is 255, outside 0 to 100; 100 is used"}).size(), 1u);
    // A number past 32 bits is named as written, not as the lookup wraps it (into the range, here).
    EXPECT_EQ(
        LogLinesWith({"\"ResolutionH\" in " + quoted + " is 4294967776, outside 1 to 65535; 480 is used"})
            .size(),
        1u);
    EXPECT_EQ(ScreenData().Values()[1], 480);
    // Kept in a byte, and written back as used.
    EXPECT_EQ(LogLinesWith({"\"Language\" in " + quoted + " is 1000, outside 0 to 255; 232 is used"}).size(),
              1u);
    EXPECT_EQ(LogLinesWith({"\"ControlOption\" in " + quoted + " is 300, outside 1 to 2; 1 is used"}).size(),
              1u);
    EXPECT_TRUE(LogLinesWith({"\"MusicVolume\""}).empty());
    fs::remove(beside);

    // A run killed while it wrote left its temporary copy: the next start removes it; a FIFO in place
    // of the file is refused at once instead of holding the start.
    WriteText(beside, kCreated);
    WriteText(beside.string() + ".partial", "[GraphicsOptions]\r\nResol");
    GcSaver::LoadIni();
    EXPECT_FALSE(fs::exists(beside.string() + ".partial"));
    EXPECT_EQ(LogLinesWith({"\"" + beside.string() + ".partial\" left by an earlier run was removed"}).size(),
              1u);

    fs::remove(beside);
    ASSERT_EQ(::mkfifo(beside.c_str(), 0600), 0);
    GcSaver::LoadIni();
    EXPECT_EQ(LogLinesWith({"\"" + beside.string() + "\" cannot be read (not a regular file)"}).size(), 1u);
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 0, 32, 0, 0, 1}));
    EXPECT_EQ(fs::status(beside).type(), fs::file_type::fifo);
    fs::remove(beside);
}

// Whatever the width or a volume holds, the file keeps every key and section: a value that does not
// read as a number in its range is named once with the value used instead, and only a missing key
// is added.
TEST_F(SettingsTest, StartKeepsEveryKeyAndNamesEachValueItCannotUseOnce)
{
    const fs::path beside = Beside();
    const auto file = [](const std::string& width, const std::string& music) {
        return "; mine\r\n[GraphicsOptions]\r\n" + width +
               "ResolutionH=600\r\nWindowed=0\r\nBitDepth=32\r\nSvpOther=0\r\nSvpRad=0\r\nFog=1\r\n"
               "ParticleDetail=100\r\nShadowDetail=2\r\nGamma=256\r\n"
               "[Misc]\r\nLanguage=0\r\nControlOption=1\r\nSoundVolume=40\r\n" +
               music + "[Cheat]\r\nCheat=" QUARVINE_CHEAT_CODE_A "\r\n";
    };
    const auto both = [&](const std::string& value) {
        return file("ResolutionW=" + value + "\r\n", "MusicVolume=" + value + "\r\n");
    };
    const std::string setting = "The setting ";
    const auto line = [&](const std::string& key, const std::string& rest) {
        return setting + "\"" + key + "\" in \"" + beside.string() + "\" is " + rest;
    };
    // Text that only begins with a number reads as that number, and a key's range then rules.
    const auto notANumber = [&](const std::string& value, int width, int music) {
        return std::vector<std::string>{
            line("ResolutionW",
                 "\"" + value + "\", not a number from 1 to 65535; " + std::to_string(width) + " is used"),
            line("MusicVolume",
                 "\"" + value + "\", not a number from 0 to 100; " + std::to_string(music) + " is used")};
    };
    const std::string lacking =
        "; mine\r\n[GraphicsOptions]\r\nResolutionH=600\r\nWindowed=0\r\nBitDepth=32\r\n"
        "SvpOther=0\r\nSvpRad=0\r\nFog=1\r\nParticleDetail=100\r\nShadowDetail=2\r\nGamma=256\r\n"
        "ResolutionW=640\r\n[Misc]\r\nLanguage=0\r\nControlOption=1\r\nSoundVolume=40\r\n"
        "MusicVolume=100\r\n[Cheat]\r\nCheat=" QUARVINE_CHEAT_CODE_A "\r\n";
    const std::string added =
        "\"" + beside.string() + "\" lacked settings; added: ResolutionW=640, MusicVolume=100";
    const std::string utf8Mark = "\xEF\xBB\xBF";
    const std::string edited = file("ResolutionW=800\r\n", "MusicVolume=37\r\n");
    // The file from its first section on, without the comment line.
    const auto sections = [](const std::string& text) { return text.substr(text.find('[')); };
    struct Case {
        std::optional<std::string> before;
        std::string after;
        int width, music;
        std::vector<std::string> lines;
        bool readOnly = false;
        // The file reads as text: when not, every key reads as its default.
        bool text = true;
        // Where a file that is no text goes, beside the settings file.
        const char* movedTo = nullptr;
    };
    const std::string wide = MrUtf16Units(u"; \u8A2D\u5B9A\r\n", false) + Utf16(edited, false, false);
    const std::string zeros(64, '\0');
    const std::string zerosNamed = "\"" + beside.string() + "\" holds 64 zero bytes, which are no text";
    const auto movedTo = [&](const std::string& suffix) {
        return "The settings file \"" + beside.string() +
               "\" is not text this game can read; it was moved to \"" + beside.string() + suffix +
               "\" and the default settings are written in its place";
    };
    const std::vector<Case> cases = {
        {both("75"), both("75"), 75, 75, {}},
        {both("+5"), both("+5"), 5, 5, {}},
        {both(" 5 "), both(" 5 "), 5, 5, {}},
        {both("0"), both("0"), 640, 0, {line("ResolutionW", "0, outside 1 to 65535; 640 is used")}},
        {both("-1"),
         both("-1"),
         640,
         0,
         {line("ResolutionW", "-1, outside 1 to 65535; 640 is used"),
          line("MusicVolume", "-1, outside 0 to 100; 0 is used")}},
        {both("1.0"), both("1.0"), 1, 1, notANumber("1.0", 1, 1)},
        {both("1 ; comment"), both("1 ; comment"), 1, 1, notANumber("1 ; comment", 1, 1)},
        {both("50%"), both("50%"), 50, 50, notANumber("50%", 50, 50)},
        {both("NaN"), both("NaN"), 640, 0, notANumber("NaN", 640, 0)},
        {both("1e30"), both("1e30"), 1, 1, notANumber("1e30", 1, 1)},
        {both("loud"), both("loud"), 640, 0, notANumber("loud", 640, 0)},
        {both("-"), both("-"), 640, 0, notANumber("-", 640, 0)},
        // An empty value reads as a missing one.
        {both(""), both(""), 640, 100, notANumber("", 640, 100)},
        // A NUL does not end the value.
        {both(std::string("3\0"
                          "7",
                          3)),
         both(std::string("3\0"
                          "7",
                          3)),
         3, 3, notANumber("3<0x00>7", 3, 3)},
        {file("", ""), lacking, 640, 100, {added}},
        // A file that takes no write keeps lacking the keys, and the log says so.
        {file("", ""),
         file("", ""),
         640,
         100,
         {"\"" + beside.string() +
          "\" cannot be written (Permission denied); the settings it lacks could not be added: "
          "ResolutionW=640, MusicVolume=100"},
         true},
        {std::nullopt, kCreated, 640, 100, {}},
        // As an editor saves it: with a byte-order mark before the first section, or in UTF-16 either
        // way round; keys added are written in the file's own encoding.
        {utf8Mark + sections(edited), utf8Mark + sections(edited), 800, 37, {}},
        {Utf16(edited, false), Utf16(edited, false), 800, 37, {}},
        {Utf16(edited, true), Utf16(edited, true), 800, 37, {}},
        {utf8Mark + sections(file("", "")), utf8Mark + sections(lacking), 640, 100, {added}},
        {Utf16(file("", ""), false), Utf16(lacking, false), 640, 100, {added}},
        {Utf16(file("", ""), true), Utf16(lacking, true), 640, 100, {added}},
        // UTF-16 without a mark, as some tools save it, stays so; so do LF line ends and a UTF-16
        // file's odd last byte, which stays last.
        {Utf16(edited, false, false), Utf16(edited, false, false), 800, 37, {}},
        {Utf16(edited, true, false), Utf16(edited, true, false), 800, 37, {}},
        {Utf16(file("", ""), false, false), Utf16(lacking, false, false), 640, 100, {added}},
        {Utf16(file("", ""), true, false), Utf16(lacking, true, false), 640, 100, {added}},
        {WithLf(file("", "")), WithLf(lacking), 640, 100, {added}},
        {Utf16(WithLf(file("", "")), false, false) + "\x7F",
         Utf16(WithLf(lacking), false, false) + "\x7F",
         640,
         100,
         {added}},
        {Utf16(WithLf(edited), true) + "\x7F", Utf16(WithLf(edited), true) + "\x7F", 800, 37, {}},
        // Zero bytes in or after the text hide none of its settings, and a write leaves them out.
        {edited + zeros, edited + zeros, 800, 37, {zerosNamed}},
        {file("", "") + zeros, lacking, 640, 100, {zerosNamed, added}},
        {Utf16(edited, false, false) + zeros, Utf16(edited, false, false) + zeros, 800, 37, {zerosNamed}},
        {std::string(4096, '\0'),
         kCreated,
         640,
         100,
         {"\"" + beside.string() + "\" holds nothing but 4096 zero bytes; it is written anew"},
         false,
         false},
        // UTF-16 without a mark whose first line holds characters past U+00FF.
        {wide, wide, 800, 37, {}},
        // What is no text is named and moved aside, its name numbered when taken, and the defaults
        // are written in its place.
        {MrPictureStart(), kCreated, 640, 100, {movedTo(".unreadable")}, false, false, ".unreadable"},
        {MrRandomBytes(3000), kCreated, 640, 100, {movedTo(".unreadable.1")}, false, false, ".unreadable.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(&c - cases.data()));
        const std::string name = c.before ? *c.before : "no file";
        fs::remove(beside);
        if (c.before)
            WriteText(beside, *c.before);
        if (c.readOnly)
            fs::permissions(beside, fs::perms::owner_read);
        // The file settles before the start, as one a player edited has: the rows change it far
        // faster than anyone would, and reads of a file that keeps changing are rationed.
        std::this_thread::sleep_for(std::chrono::milliseconds(110));
        const std::size_t named = LogLinesWith({setting}).size() + LogLinesWith({"The settings file"}).size();
        std::vector<std::size_t> seen;
        for (const std::string& expected : c.lines)
            seen.push_back(LogLinesWith({expected}).size());
        const std::vector<std::string> shown = BoxesShownBy(GcSaver::LoadIni);
        EXPECT_EQ(ReadText(beside), c.after) << name;
        if (c.movedTo) {
            EXPECT_EQ(ReadText(beside.string() + c.movedTo), *c.before) << "its bytes kept";
            EXPECT_EQ(shown,
                      (std::vector<std::string>{"Quarvine|The settings file \"" + beside.string() +
                                                "\" is not text this game can read. It was moved to \"" +
                                                beside.string() + c.movedTo +
                                                "\", and the default settings are used and stored in "
                                                "its place."}));
        } else {
            EXPECT_EQ(shown, std::vector<std::string>()) << name;
        }
        const MtScreenData screen = ScreenData();
        EXPECT_EQ(screen.width, c.width) << name;
        const bool kept = c.before && c.text;
        EXPECT_EQ(screen.height, kept ? 600 : 480) << name;
        EXPECT_EQ(GcSaver::GetMusicVolume(), c.music) << name;
        EXPECT_EQ(GcSaver::GetSoundVolume(), kept ? 40 : 100) << name;
        EXPECT_EQ(GcSaver::Cheat(), kept) << name;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(LogLinesWith({c.lines[i]}).size(), seen[i] + 1) << name << ": " << c.lines[i];
        EXPECT_EQ(LogLinesWith({setting}).size() + LogLinesWith({"The settings file"}).size(),
                  named + c.lines.size())
            << name << ": each value once, and no other";
    }
    fs::remove(beside);
    fs::remove(beside.string() + ".unreadable");
    fs::remove(beside.string() + ".unreadable.1");
}

TEST_F(SettingsTest, AReadOnlyFileStaysAsItIsAndTheLogSaysTheSettingWasNotStored)
{
    const std::string kept = "[GraphicsOptions]\r\nResolutionW=800\r\n[Misc]\r\nControlOption=7\r\n";
    WriteText(Ini(), kept);
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read);
    GcSaver::SetKeyOption(1);
    GcSaver::SetParticleDetail(40);
    EXPECT_EQ(ReadText(Ini()), kept);
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(LogLinesWith({"\"ControlOption\" was not stored", Ini().string()}).size(), 1u);
    EXPECT_EQ(GcGraphicsOptions::GetParticleDetail(), 40) << "applied for this run all the same";
}

// A file lost while the game runs (removed, emptied, or replaced by binary data, which is moved
// aside) is written anew at the next setting stored with every setting the game uses: those read at
// start, as used, with the change. One emptied down to what holds no setting gets them all, what it
// holds kept, in its own form.
TEST_F(SettingsTest, AFileLostWhileTheGameRunsIsWrittenAnewWithTheSettingsInUse)
{
    const fs::path beside = Beside();
    const std::string movedTo = beside.string() + ".unreadable";
    const std::vector<std::pair<std::string, std::string>> read = {
        {"ResolutionW", "800"}, {"ResolutionH", "600"}, {"Windowed", "0"}, {"BitDepth", "16"},
        {"SvpOther", "1"},      {"SvpRad", "2"},        {"Fog", "0"},      {"ParticleDetail", "40"},
        {"ShadowDetail", "1"},  {"Gamma", "-300"},      {"Language", "3"}, {"ControlOption", "2"},
        {"SoundVolume", "20"},  {"MusicVolume", "37"}};
    auto inUse = read;
    inUse.back().second = "50";
    const std::string named = "The settings file \"" + beside.string() + "\" ";
    const std::string binary = MrRandomBytes(600);
    // The settings in use as the sections take them, the graphics first.
    const auto keys = [&](const char* end) {
        std::string text = std::string("[GraphicsOptions]") + end;
        for (std::size_t i = 0; i < inUse.size(); ++i)
            text +=
                (i == 10 ? std::string("[Misc]") + end : "") + inUse[i].first + "=" + inUse[i].second + end;
        return text;
    };
    const std::string graphics = keys("\r\n").substr(0, keys("\r\n").find("[Misc]"));
    const std::string misc = keys("\r\n").substr(graphics.size());
    const std::string noSetting = named + "holds no setting; the settings in use are written into it";
    const std::string cheat = "[Cheat]\r\nCheat=" QUARVINE_CHEAT_CODE_A "\r\n";
    const struct {
        const char* what;
        std::function<void()> lose;
        std::string written;
        std::string logged;
        bool moved = false;
    } cases[] = {
        {"replaced by binary data", [&] { WriteText(beside, binary); }, Created(inUse),
         named + "is not text this game can read; it was moved to \"" + movedTo +
             "\" and the settings in use are written in its place",
         true},
        {"removed", [&] { fs::remove(beside); }, Created(inUse),
         named + "is missing; it is written anew with the settings in use"},
        {"emptied", [&] { WriteText(beside, ""); }, Created(inUse),
         named + "is empty; it is written anew with the settings in use"},
        {"emptied in UTF-16", [&] { WriteText(beside, Utf16("\r\n", true)); }, Utf16(Created(inUse), true),
         named + "is empty; it is written anew with the settings in use"},
        {"zeroed", [&] { WriteText(beside, std::string(512, '\0')); }, Created(inUse),
         named + "holds nothing but 512 zero bytes; it is written anew with the settings in use"},
        {"emptied down to a comment", [&] { WriteText(beside, "; only my note\r\n"); },
         "; only my note\r\n" + keys("\r\n"), noSetting},
        {"down to comments, blank lines and sections without keys",
         [&] { WriteText(beside, "; mine\r\n\r\n[Misc]\r\n\r\n[GraphicsOptions]\r\n"); },
         "; mine\r\n\r\n" + misc + "\r\n" + graphics, noSetting},
        {"down to a comment in UTF-16 with LF line ends",
         [&] { WriteText(beside, Utf16("; note\n", false)); }, Utf16("; note\n" + keys("\n"), false),
         noSetting},
        {"down to a cheat switch", [&] { WriteText(beside, cheat); }, cheat + keys("\r\n"), noSetting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(movedTo);
        // A value the game does not use as written is held as used.
        std::string started = Created(read);
        started.replace(started.find("ShadowDetail=1"), 14, "ShadowDetail=+1 ; sprites");
        WriteText(beside, started);
        // The file settles before the start, as a player's has: reads of a file that keeps
        // changing are rationed.
        std::this_thread::sleep_for(std::chrono::milliseconds(110));
        GcSaver::LoadIni();
        c.lose();
        const std::size_t logged = LogLinesWith({c.logged}).size();
        const std::vector<std::string> shown = BoxesShownBy([] { GcSaver::SetMusicVolume(50); });
        EXPECT_EQ(ReadText(beside), c.written);
        EXPECT_EQ(LogLinesWith({c.logged}).size(), logged + 1);
        if (c.moved) {
            EXPECT_EQ(ReadText(movedTo), binary) << "its bytes kept";
            EXPECT_EQ(shown, (std::vector<std::string>{"Quarvine|" + named +
                                                       "is not text this game can read. It was moved to \"" +
                                                       movedTo +
                                                       "\", and the settings in use are stored in "
                                                       "its place."}));
        } else {
            EXPECT_EQ(shown, std::vector<std::string>());
        }
        EXPECT_EQ(ScreenData().Values(), std::vector<int>({800, 600, 0, 16, 1, 2, 0}));
        EXPECT_EQ(GcSaver::GetSoundVolume(), 20);
        EXPECT_EQ(GcSaver::GetMusicVolume(), 50);
        EXPECT_EQ(GcSaver::GetGamma(), -300);
        EXPECT_EQ(GcSaver::GetKeyOption(), 2);

        // The next start takes it as it is.
        GcSaver::LoadIni();
        EXPECT_EQ(ReadText(beside), c.written);
        EXPECT_TRUE(LogLinesWith({"lacked settings"}).empty());
        EXPECT_TRUE(LogLinesWith({"was not stored"}).empty());
    }
    fs::remove(movedTo);
    fs::remove(beside);
}

// A file that is no text and cannot be moved aside (its name is as long as the folder takes with
// the longer ending) is kept as it is, and every setting stored is refused, with the reason; they
// stay in use, and are stored once the file is gone.
TEST_F(SettingsTest, AFileThatIsNoTextAndCannotBeMovedAsideIsKept)
{
    // Room for the write's ".partial" ending, none for ".unreadable"; in the working folder, so
    // that the path fits the settings file's.
    UseIni(std::string(245, 'q'));
    const std::string theirs = MrPictureStart();
    WriteText(Ini(), theirs);
    const std::vector<std::string> shown = BoxesShownBy([] {
        GcSaver::SetMusicVolume(50);
        GcSaver::SetKeyOption(2);
    });
    EXPECT_EQ(ReadText(Ini()), theirs);
    EXPECT_EQ(shown, std::vector<std::string>()) << "the folder takes writes: the log tells of it";
    EXPECT_EQ(
        LogLinesWith({"\"" + Ini().string() +
                      "\" is not text this game can read and cannot be moved aside (File name too long); "
                      "the file is left as it is"})
            .size(),
        2u);
    EXPECT_EQ(LogLinesWith({"\"MusicVolume\" was not stored", "(it is not text this game can read)"}).size(),
              1u);
    EXPECT_EQ(LogLinesWith({"\"ControlOption\" was not stored"}).size(), 1u);
    EXPECT_EQ(GcSaver::GetMusicVolume(), 100) << "it reads as empty";

    fs::remove(Ini());
    GcSaver::SetSoundVolume(30);
    EXPECT_EQ(ReadText(Ini()),
              Created({{"ControlOption", "2"}, {"SoundVolume", "30"}, {"MusicVolume", "50"}}));
}

// Whatever the game writes into its settings, from each form it starts from and with the setters
// that need no device at either end of their range, the next start reads as text and keeps byte for byte,
// with the same values: nothing the game wrote itself is ever set aside.
TEST_F(SettingsTest, EverySettingsFileTheGameWritesIsReadBackAsItWasWritten)
{
    const fs::path beside = Beside();
    const struct {
        const char* what;
        std::optional<std::string> start;
    } forms[] = {{"none", std::nullopt},
                 {"an empty file", std::string()},
                 {"a blank UTF-16 file", std::string("\xFF\xFE\r\0\n\0", 6)},
                 {"a blank UTF-16 file without a mark, big-endian", std::string("\0\r\0\n", 4)},
                 {"a blank UTF-8 file", std::string("\xEF\xBB\xBF\r\n")}};
    const auto values = [] {
        GcSaver::GetLanguage();
        return std::vector<int>{GcAreaDirector::sLanguage,  GcSaver::GetKeyOption(),
                                GcSaver::GetShadowDetail(), GcSaver::GetParticleDetail(),
                                GcSaver::GetGamma(),        GcSaver::GetSoundVolume(),
                                GcSaver::GetMusicVolume()};
    };
    for (const auto& form : forms)
        for (const bool high : {false, true}) {
            SCOPED_TRACE(std::string(form.what) + (high ? ", the settings high" : ", the settings low"));
            fs::remove(beside);
            if (form.start)
                WriteText(beside, *form.start);
            GcSaver::LoadIni();
            GcSaver::SetLanguage(high ? 255 : 0);
            GcSaver::SetKeyOption(high ? 2 : 1);
            GcSaver::SetShadowDetail(high ? 255 : 0);
            GcSaver::SetParticleDetail(high ? 255 : 0);
            GcSaver::SetGamma(high ? 32767 : -32768);
            GcSaver::SetSoundVolume(high ? 255 : 0);
            GcSaver::SetMusicVolume(high ? 255 : 0);
            const std::string written = ReadText(beside);
            const std::vector<int> set = values();

            GcSaver::LoadIni();
            EXPECT_EQ(ReadText(beside), written);
            EXPECT_EQ(values(), set);
            EXPECT_FALSE(fs::exists(beside.string() + ".unreadable"));
            EXPECT_TRUE(LogLinesWith({"not text"}).empty());
            EXPECT_TRUE(LogLinesWith({"was not stored"}).empty());
        }
    fs::remove(beside);
}

TEST_F(SettingsTest, ALinkedFileIsWrittenThroughTheLink)
{
    const fs::path target = mFolder / "elsewhere.ini";
    WriteText(target, "[Misc]\r\nControlOption=2\r\n");
    fs::create_symlink(target, Ini());
    GcSaver::SetKeyOption(1);
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(ReadText(target), "[Misc]\r\nControlOption=1\r\n");
}

// Sizes and the gamma step past their range read as the default; volumes and detail are cut to
// their range as their setters cut them.
TEST_F(SettingsTest, ReadingKeepsEachSettingInItsRange)
{
    WriteText(Ini(),
              "[GraphicsOptions]\r\nResolutionW=99999999\r\nResolutionH=-1\r\nWindowed=257\r\nFog=257\r\n"
              "ParticleDetail=300\r\nShadowDetail=150\r\nGamma=-5\r\n"
              "[Misc]\r\nControlOption=3\r\nSoundVolume=255\r\nMusicVolume=x\r\n");
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 1, 32, 0, 0, 1}));
    EXPECT_TRUE(GcSaver::GetFog());
    EXPECT_EQ(GcSaver::GetParticleDetail(), 100);
    EXPECT_EQ(GcSaver::GetShadowDetail(), 2);
    EXPECT_EQ(GcSaver::GetGamma(), -5);
    EXPECT_EQ(GcSaver::GetKeyOption(), 1) << "the preset the key mapper takes";
    EXPECT_EQ(GcSaver::GetSoundVolume(), 100);
    EXPECT_EQ(GcSaver::GetMusicVolume(), 0) << "no number: 0";
    // Text that begins with a number reads as that number, in every kind of key.
    WriteText(Ini(),
              "[GraphicsOptions]\r\nResolutionW=800x600\r\nWindowed=1 ; windowed\r\nBitDepth=16bit\r\n"
              "Fog=0.0\r\nParticleDetail=40.5\r\nShadowDetail=1.9\r\nGamma=+300\r\n"
              "[Misc]\r\nControlOption=2 keys\r\nLanguage=3rd\r\nSoundVolume=51.0\r\nMusicVolume=50%\r\n");
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({800, 480, 1, 16, 0, 0, 0}));
    EXPECT_FALSE(GcSaver::GetFog());
    EXPECT_EQ(GcSaver::GetParticleDetail(), 40);
    EXPECT_EQ(GcSaver::GetShadowDetail(), 1);
    EXPECT_EQ(GcSaver::GetGamma(), 300);
    EXPECT_EQ(GcSaver::GetKeyOption(), 2);
    EXPECT_EQ(GcSaver::GetSoundVolume(), 51);
    EXPECT_EQ(GcSaver::GetMusicVolume(), 50);
    GcSaver::GetLanguage();
    EXPECT_EQ(GcAreaDirector::sLanguage, 3);
    // Past 32 bits a number keeps its size where the range cuts it, and its low byte where the game
    // keeps a byte.
    WriteText(Ini(), "[GraphicsOptions]\r\nWindowed=4294967553\r\nResolutionW=4294967936\r\n"
                     "Fog=-99999999999999999999998\r\n[Misc]\r\nMusicVolume=4294967346\r\n"
                     "SoundVolume=18446744073709551666\r\nControlOption=4294967298\r\n");
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 1, 32, 0, 0, 2}));
    EXPECT_EQ(GcSaver::GetMusicVolume(), 100);
    EXPECT_EQ(GcSaver::GetSoundVolume(), 100) << "past 64 bits too";
    EXPECT_EQ(GcSaver::GetKeyOption(), 2);
    // The ends of a range are in it.
    for (const short gamma : {short(-32768), short(32767)}) {
        WriteText(Ini(), "[GraphicsOptions]\r\nGamma=" + std::to_string(gamma) + "\r\n");
        EXPECT_EQ(GcSaver::GetGamma(), gamma);
    }
    WriteText(Ini(), "[GraphicsOptions]\r\nGamma=40000\r\n");
    EXPECT_EQ(GcSaver::GetGamma(), 256);

    WriteText(Ini(), "[GraphicsOptions]\r\nFog=2\r\n");
    EXPECT_FALSE(GcSaver::GetFog());

    fs::remove(Ini());
    EXPECT_EQ(ScreenData().Values(), std::vector<int>({640, 480, 0, 32, 0, 0, 1})) << "each key's default";
    EXPECT_TRUE(GcSaver::GetFog());
    EXPECT_EQ(GcSaver::GetGamma(), 256);
    EXPECT_EQ(GcSaver::GetMusicVolume(), 100);
    EXPECT_EQ(GcSaver::GetSoundVolume(), 100);
}

TEST_F(SettingsTest, SettersLimitWriteAndApplyEvenWhenTheWriteFails)
{
    McAutoRefPtr<GcMP3Player> player = new GcMP3Player;
    GcMP3Player& music = *player;
    GcGame::sMP3Player = player;
    GcSaver::SetParticleDetail(150);
    GcSaver::SetSoundVolume(255);
    GcSaver::SetMusicVolume(101);
    GcSaver::SetShadowDetail(7);
    GcSaver::SetGamma(500);
    GcSaver::SetKeyOption(2);
    EXPECT_EQ(GcGraphicsOptions::GetParticleDetail(), 100);
    EXPECT_EQ(Gc3DSound::sGlobalVolume, 100.0f);
    EXPECT_EQ(music.mMasterVolume, 100.0f);
    EXPECT_EQ(GcGraphicsOptions::GetShadowDetail(), 7);
    EXPECT_EQ(GcSaver::GetGamma(), 500);
    EXPECT_EQ(ReadText(Ini()), Created({{"ShadowDetail", "7"}, {"Gamma", "500"}, {"ControlOption", "2"}}));
    GcSaver::SetGamma(-5);
    EXPECT_EQ(GcSaver::GetGamma(), -5);

    GcGame::sMP3Player = nullptr;
    GcSaver::SetMusicVolume(30);
    EXPECT_EQ(GcSaver::GetMusicVolume(), 30) << "stored for the next player";
    EXPECT_EQ(music.mMasterVolume, 100.0f);

    UseIni(mFolder / "missing" / "Quarvine.ini");
    GcSaver::SetParticleDetail(40);
    GcSaver::SetSoundVolume(20);
    EXPECT_EQ(GcGraphicsOptions::GetParticleDetail(), 40);
    EXPECT_EQ(Gc3DSound::sGlobalVolume, 20.0f);
    EXPECT_EQ(GcSaver::GetParticleDetail(), 100) << "nothing written: the default";
    EXPECT_FALSE(fs::exists(mFolder / "missing"));

    // Before the start has named the file, nothing is written or said.
    GcSaver::sIniString[0] = 0;
    GcSaver::SetLanguage(4);
    EXPECT_TRUE(LogLinesWith({"Language"}).empty());
}

TEST_F(SettingsTest, StoredLanguageReachesTheAreaDirectorAndIsWrittenBack)
{
    WriteText(Ini(), "[Misc]\r\nLanguage=9\r\n");
    GcSaver::GetLanguage();
    EXPECT_EQ(GcAreaDirector::sLanguage, 9);
    WriteText(Ini(), "[Misc]\r\nLanguage=258\r\n");
    GcSaver::GetLanguage();
    EXPECT_EQ(GcAreaDirector::sLanguage, 2);
    EXPECT_EQ(ReadText(Ini()), "[Misc]\r\nLanguage=2\r\n");
}

TEST_F(SettingsTest, SwitchesNeedTheirExactCodeUnderTheirOwnKey)
{
    struct Case {
        bool cheat, debug, menu, bad;
    };
    const std::string a = QUARVINE_CHEAT_CODE_A, b = QUARVINE_CHEAT_CODE_B, c = QUARVINE_CHEAT_CODE_C;
    std::string lower = a;
    for (char& ch : lower)
        ch = char(std::tolower(ch));
    const std::vector<std::pair<std::string, Case>> cases = {
        {"[Cheat]\r\nCheat=" + a, {true, true, false, false}},
        {"[Misc]\r\nCheat=" + b, {true, false, false, false}},
        {"[Misc]\r\nCheatMenu=" + b, {false, false, true, false}},
        {"[Cheat]\r\nUrinate=" + c, {false, false, false, true}},
        {"[Misc]\r\nCheat=" + a, {false, false, false, false}},
        {"[Cheat]\r\nCheat=" + lower, {false, false, false, false}},
        {"[Cheat]\r\nCheat=" + a + "x", {false, false, false, false}},
        {"[Cheat]\r\nCheat=" + b + "\r\n[Misc]\r\nCheatMenu=" + a, {false, false, false, false}},
        {"", {false, false, false, false}},
    };
    for (const auto& [text, expected] : cases) {
        WriteText(Ini(), text + "\r\n");
        EXPECT_EQ(GcSaver::Cheat(), expected.cheat) << text;
        EXPECT_EQ(GcSaver::CheatDebug(), expected.debug) << text;
        EXPECT_EQ(GcSaver::CheatMenu(), expected.menu) << text;
        EXPECT_EQ(GcSaver::BadCheat(), expected.bad) << text;
    }
}

// The graphics options on a recording device with table fog and a full-screen gamma ramp.
class GraphicsOptionsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 640;
        parameters.BackBufferHeight = 480;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        mDevice = new McRecordingDevice(parameters);
        mDevice->RecordCalls();
        McGraphicsDriver::mpDevice = mDevice;
        mTableFog = std::exchange(McDeviceOptions::sFogTableCaps, true);
        mVertexFog = std::exchange(McDeviceOptions::sFogVertexCaps, false);
        mGamma = GcGraphicsOptions::GetGammaCorrection();
    }
    void TearDown() override
    {
        // The step and the device's fog outlive the device: later tests read them back.
        GcGraphicsOptions::SetGammaCorrection(mGamma);
        McDeviceOptions::sFogTableCaps = mTableFog;
        McDeviceOptions::sFogVertexCaps = mVertexFog;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        SettingsTest::TearDown();
    }

    std::vector<std::pair<int, DWORD>> StateWrites()
    {
        std::vector<std::pair<int, DWORD>> writes;
        const auto calls = mDevice->Calls();
        for (std::size_t i = mSeen; i < calls.size(); ++i)
            if (calls[i].mCall == MeDeviceCall::kSetRenderState)
                writes.emplace_back(int(calls[i].mArgs[0]), calls[i].mArgs[1]);
        mSeen = calls.size();
        return writes;
    }

    McRecordingDevice* mDevice = nullptr;
    std::size_t mSeen = 0;
    short mGamma = 0;
    bool mTableFog = false, mVertexFog = false;
};

TEST_F(GraphicsOptionsTest, FogSwitchesOnceWithTheStartValuesAndTakesNewValuesAtTheNextSwitch)
{
    StateWrites();
    GcSaver::SetFog(true);
    // The state cache leaves out the vertex mode and range fog, which the device already holds at 0.
    EXPECT_EQ(StateWrites(), (std::vector<std::pair<int, DWORD>>{
                                 {28, 1},
                                 {35, 3},
                                 {34, 0xFFFFFFFF},
                                 {36, std::bit_cast<DWORD>(4701.0f)},
                                 {37, std::bit_cast<DWORD>(4702.0f)},
                                 {38, std::bit_cast<DWORD>(0.001f)},
                             }));
    EXPECT_EQ(ReadText(Ini()), kCreated);
    GcGraphicsOptions::SetFog(true);
    EXPECT_TRUE(StateWrites().empty()) << "already on";
    EXPECT_TRUE(GcGraphicsOptions::GetFog());

    GcGraphicsOptions::SetFogValue(0xFF102030, 10.0f, 20.0f, 0.5f);
    EXPECT_TRUE(StateWrites().empty());
    GcSaver::SetFog(false);
    EXPECT_EQ(StateWrites(), (std::vector<std::pair<int, DWORD>>{{28, 0}}));
    EXPECT_EQ(ReadText(Ini()), Created({{"Fog", "0"}}));
    GcGraphicsOptions::SetFog(true);
    const auto writes = StateWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), std::make_pair(38, std::bit_cast<DWORD>(0.5f)));

    GcGraphicsOptions::SetFog(false);
    McDeviceOptions::sFogTableCaps = false;
    StateWrites();
    GcGraphicsOptions::SetFog(true);
    EXPECT_FALSE(GcGraphicsOptions::GetFog()) << "no fog on this device";
    EXPECT_FALSE(GcGraphicsOptions::CanFog());
    GcGraphicsOptions::SetFogValue(0xFFFFFFFF, 4701.0f, 4702.0f, 0.001f);
}

TEST_F(GraphicsOptionsTest, GammaRampStepIsLimitedAndSaturatesAtTheTop)
{
    D3DGAMMARAMP ramp{};
    GcGraphicsOptions::SetGammaCorrection(256);
    mDevice->GetGammaRamp(&ramp);
    EXPECT_EQ(ramp.red[1], 256);
    EXPECT_EQ(ramp.blue[255], 65280);
    EXPECT_EQ(GcGraphicsOptions::GetGammaCorrection(), 256);

    GcSaver::SetGamma(100);
    mDevice->GetGammaRamp(&ramp);
    EXPECT_EQ(GcGraphicsOptions::GetGammaCorrection(), 190);
    EXPECT_EQ(ramp.green[255], 48450);
    EXPECT_EQ(GcSaver::GetGamma(), 100) << "the file keeps the value as given";

    GcGraphicsOptions::SetGammaCorrection(1000);
    mDevice->GetGammaRamp(&ramp);
    EXPECT_EQ(GcGraphicsOptions::GetGammaCorrection(), 320);
    EXPECT_EQ(ramp.red[204], 65280);
    for (int i = 205; i < 256; ++i)
        EXPECT_EQ(ramp.red[i], 65535) << i;
    EXPECT_EQ(mDevice->GammaRamps(), 3u);
}

TEST_F(SettingsTest, DrawDistanceReachesTheGameCameraNegatedWithoutSoftwareVertexProcessing)
{
    GcGraphicsOptions::SetDrawDistance(3000.0f);
    EXPECT_EQ(GcGraphicsOptions::GetDrawDistance(), 3000.0f);

    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0.0f, 0.0f, 10.0f}, {}, {0.0f, 1.0f, 0.0f}, 72.0f, 1.0f, 0.01f, 4700.0f);
    GcGame::sCamera = camera;
    camera->mProjectionDirty = false;
    GcGraphicsOptions::SetDrawDistance(2500.0f);
    EXPECT_EQ(camera->mFar, -2500.0f);
    EXPECT_TRUE(camera->mProjectionDirty);
    EXPECT_EQ(GcGraphicsOptions::GetDrawDistance(), 2500.0f);
    McDeviceOptions::SetSVP(true);
    GcGraphicsOptions::SetDrawDistance(2000.0f);
    EXPECT_EQ(camera->mFar, 2000.0f);
    EXPECT_FALSE(GcGraphicsOptions::GetSVP());

    McDeviceOptions::SetSVP(false);
    GcGame::sCamera = nullptr;
    GcGraphicsOptions::SetDrawDistance(4700.0f);
}

} // namespace
