// The settings file "Quarvine.ini" and its cheat switches.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
#include "Area/Save/GfStoreFailure.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfMP3Player.h"
#include "Directors/GfAreaDirector.h"
#include "base/MfError.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfMoveAside.h"
#include "platform/file/MfWholeFile.h"
#include "platform/ini/MfPrivateProfile.h"
#include "platform/ini/MfProfileText.h"
#include "platform/win32/MfModule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

char GcSaver::sIniString[255] = "";

namespace {

constexpr const char* kGraphics = "GraphicsOptions";
constexpr const char* kMisc = "Misc";
constexpr const char* kCheat = "Cheat";

// What a number past its key's range becomes.
enum class MeOutside {
    kDefault,
    // Cut to the range, where the setter would have cut it.
    kNearest,
    // Its low 8 bits, as the game keeps it.
    kLowByte,
    // The key mapper's preset: 2 when the low 8 bits are 2, else 1.
    kPreset,
};

// A numeric key: the value the first run writes, its default (what a missing key reads as) and the
// range the game uses as written.
struct MtNumber {
    const char* section;
    const char* key;
    int created;
    int defaultValue;
    int min;
    int max;
    MeOutside outside;
};

constexpr MtNumber kWidth{kGraphics, "ResolutionW", 640, 640, 1, 0xFFFF, MeOutside::kDefault};
constexpr MtNumber kHeight{kGraphics, "ResolutionH", 480, 480, 1, 0xFFFF, MeOutside::kDefault};
constexpr MtNumber kWindowed{kGraphics, "Windowed", 1, 0, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kBitDepth{kGraphics, "BitDepth", 32, 32, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kSvpOther{kGraphics, "SvpOther", 0, 0, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kSvpRad{kGraphics, "SvpRad", 0, 0, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kFog{kGraphics, "Fog", 1, 1, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kParticleDetail{kGraphics, "ParticleDetail", 100, 100, 0, 100, MeOutside::kNearest};
constexpr MtNumber kShadowDetail{kGraphics, "ShadowDetail", 2, 2, 0, 2, MeOutside::kNearest};
constexpr MtNumber kGamma{kGraphics, "Gamma", 256, 256, -0x8000, 0x7FFF, MeOutside::kDefault};
constexpr MtNumber kLanguage{kMisc, "Language", 0, 0, 0, 0xFF, MeOutside::kLowByte};
constexpr MtNumber kControlOption{kMisc, "ControlOption", 1, 1, 1, 2, MeOutside::kPreset};
constexpr MtNumber kSoundVolume{kMisc, "SoundVolume", 100, 100, 0, 100, MeOutside::kNearest};
constexpr MtNumber kMusicVolume{kMisc, "MusicVolume", 100, 100, 0, 100, MeOutside::kNearest};
// In the order the first run writes them.
constexpr const MtNumber* kNumbers[] = {
    &kWidth,          &kHeight,       &kWindowed, &kBitDepth, &kSvpOther,      &kSvpRad,      &kFog,
    &kParticleDetail, &kShadowDetail, &kGamma,    &kLanguage, &kControlOption, &kSoundVolume, &kMusicVolume};

using MtValues = std::array<int, std::size(kNumbers)>;

MtValues FirstRunValues()
{
    MtValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = kNumbers[i]->created;
    return values;
}

// The settings the game uses, and the file they belong to: those read there at start, with each
// one stored since. A file lost while the game runs (removed, emptied, or no text) is written anew
// with them, so that the next start uses them too. For a file not read at start, they are the
// first run's.
struct MtInUse {
    std::string file;
    MtValues values = FirstRunValues();
};

MtValues& InUse()
{
    static MtInUse inUse;
    if (inUse.file != GcSaver::sIniString)
        inUse = MtInUse{GcSaver::sIniString};
    return inUse.values;
}

int& InUse(const MtNumber& number)
{
    const auto at = std::find(std::begin(kNumbers), std::end(kNumbers), &number);
    return InUse()[std::size_t(at - std::begin(kNumbers))];
}

// The key's text, a NUL inside it and what follows included; none when the file or its section
// lacks the key, which alone answers either default.
std::optional<std::string> Text(const char* section, const char* key)
{
    char text[256], other[256];
    const DWORD length = GetPrivateProfileStringA(section, key, "0", text, sizeof text, GcSaver::sIniString);
    GetPrivateProfileStringA(section, key, "1", other, sizeof other, GcSaver::sIniString);
    if (std::strcmp(text, other) != 0)
        return std::nullopt;
    return std::string(text, length);
}

// The number a text begins with, as the profile reader takes it: an optional sign and decimal
// digits, 0 when the text begins with none. Its size is kept past 32 bits (held at the largest
// of its sign past 64), and its low byte as the reader's 32-bit result has it.
struct MtLeading {
    long long value = 0;
    MtUInt8 lowByte = 0;
    // The text is the number alone.
    bool plain = false;
};

MtLeading Leading(const std::string& text)
{
    const bool negative = text[0] == '-';
    const std::size_t first = negative || text[0] == '+';
    std::size_t at = first;
    MtLeading leading;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        leading.value = leading.value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : leading.value * 10 + digit;
        leading.lowByte = MtUInt8(leading.lowByte * 10 + digit);
    }
    if (negative) {
        leading.value = -leading.value;
        leading.lowByte = MtUInt8(-leading.lowByte);
    }
    leading.plain = at > first && at == text.size();
    return leading;
}

int Outside(const MtNumber& number, const MtLeading& leading)
{
    switch (number.outside) {
    case MeOutside::kNearest:
        return leading.value < number.min ? number.min : number.max;
    case MeOutside::kLowByte:
        return leading.lowByte;
    case MeOutside::kPreset:
        return leading.lowByte == 2 ? 2 : 1;
    case MeOutside::kDefault:
        break;
    }
    return number.defaultValue;
}

// A key as the game reads it: the number its text begins with (0 when it begins with none; an
// empty text, as a missing key, gives the default, as Windows' reader answers), as written within
// the key's range and as its kind says past it. A number past 32 bits counts at its size: one
// that wrapped into the range would pass for another.
struct MtReading {
    std::optional<std::string> text;
    MtLeading leading;
    int used = 0;

    bool AsWritten() const { return !text || (leading.plain && leading.value == used); }
};

MtReading Read(const MtNumber& number)
{
    MtReading reading;
    reading.text = Text(number.section, number.key);
    if (!reading.text || reading.text->empty()) {
        reading.used = number.defaultValue;
        return reading;
    }
    reading.leading = Leading(*reading.text);
    const long long value = reading.leading.value;
    reading.used = value >= number.min && value <= number.max ? int(value) : Outside(number, reading.leading);
    return reading;
}

int Used(const MtNumber& number)
{
    return Read(number).used;
}

// The file the first run writes, a text file with CR LF line ends, with the settings in use.
std::string FileText()
{
    std::string text = "; This is the ZORV Quarvine ini file\r\n";
    const char* section = nullptr;
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
        const MtNumber& number = *kNumbers[i];
        if (number.section != section) {
            section = number.section;
            text += std::string("\r\n[") + section + "]\r\n";
        }
        text += std::string(number.key) + "=" + std::to_string(InUse()[i]) + "\r\n";
    }
    return text;
}

// Why the settings file took no write, for the log: the profile writer refuses a file that is no
// text.
const char* NotWrittenBecause(int error)
{
    return error == EILSEQ ? "it is not text this game can read"
                           : MrFileErrorText(GcSaver::sIniString, error);
}

bool Blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// What the settings file holds, as the start and each write find it.
enum class MeIniState {
    kText,
    // Text that holds none of the game's settings: comments, section headers, other keys.
    kNoSetting,
    kMissing,
    // Nothing but blanks and zero bytes.
    kBlank,
    // Binary data.
    kNoText,
    // There, but it cannot be read.
    kUnreadable,
};

struct MtIniFile {
    MeIniState state = MeIniState::kMissing;
    // Its form (a blank file's encoding, say), with the zero bytes left out of it.
    MtProfileText text;
    // Why it cannot be read.
    int error = 0;
};

MtIniFile ReadIni()
{
    MtIniFile file;
    std::vector<MtUInt8> bytes;
    if (!MrReadWholeFile(GcSaver::sIniString, bytes)) {
        file.error = errno;
        file.state = file.error == ENOENT ? MeIniState::kMissing : MeIniState::kUnreadable;
        return file;
    }
    std::optional<MtProfileText> decoded = MrDecodeProfileText(bytes);
    if (!decoded) {
        file.state = MeIniState::kNoText;
        return file;
    }
    file.text = std::move(*decoded);
    if (Blank(file.text.text))
        file.state = MeIniState::kBlank;
    else
        file.state =
            std::any_of(std::begin(kNumbers), std::end(kNumbers),
                        [](const MtNumber* number) { return Text(number->section, number->key).has_value(); })
                ? MeIniState::kText
                : MeIniState::kNoSetting;
    return file;
}

// The file anew with the settings in use (at start, the first run's), in the form given, in one
// write: a run killed part way leaves the old file or the whole new one. False (errno set) when it
// cannot be written.
bool WriteAnew(MtProfileText form)
{
    form.text = FileText();
    return MrWriteWholeFile(GcSaver::sIniString, MrEncodeProfileText(form));
}

// Every setting in use into the file in one write, whatever else it holds kept. False (errno set)
// when it cannot be written.
bool WriteInUse()
{
    std::vector<MtProfileEntry> entries;
    for (std::size_t i = 0; i < std::size(kNumbers); ++i)
        entries.push_back({kNumbers[i]->section, kNumbers[i]->key, std::to_string(InUse()[i])});
    return MrWritePrivateProfileStrings(entries, GcSaver::sIniString);
}

void LogWrittenAnew(const MtIniFile& blank, const char* with)
{
    if (blank.text.zeroBytes > 0)
        __MrDebugMessageRelease("The settings file \"%s\" holds nothing but %zu zero bytes; it is written "
                                "anew with %s",
                                GcSaver::sIniString, blank.text.zeroBytes, with);
    else
        __MrDebugMessageRelease("The settings file \"%s\" is empty; it is written anew with %s",
                                GcSaver::sIniString, with);
}

// At start the file is written anew with the first run's settings; the log says why it cannot be.
void WriteDefaultFile(const MtProfileText& form)
{
    if (WriteAnew(form))
        return;
    const int error = errno;
    __MrDebugMessageRelease("The settings file \"%s\" cannot be written (%s); the default settings are "
                            "used and not stored",
                            GcSaver::sIniString, MrFileErrorText(GcSaver::sIniString, error));
    GrTellStoreFailure(GcSaver::sIniString, error);
}

// A settings file that is no text (binary data) would answer the defaults and refuse every setting
// for good: it is moved to a free name beside it ("Quarvine.ini.unreadable", numbered when taken)
// so that its bytes stay on disk, and the player is told where it went and that the settings in use
// (at start, the defaults) take its place. False when it cannot be moved: it is then left as it
// is, and the log says why.
bool MoveAsideWhatIsNoText(bool atStart)
{
    const char* path = GcSaver::sIniString;
    std::string movedTo;
    if (!MrMoveAside(path, "unreadable", movedTo)) {
        const int error = errno;
        __MrDebugMessageRelease("The settings file \"%s\" is not text this game can read and cannot be moved "
                                "aside (%s); %sthe file is left as it is",
                                path, MrFileErrorText(path, error),
                                atStart ? "the default settings are used and " : "");
        GrTellStoreFailure(path, error);
        return false;
    }
    __MrDebugMessageRelease("The settings file \"%s\" is not text this game can read; it was moved to \"%s\" "
                            "and %s are written in its place",
                            path, movedTo.c_str(), atStart ? "the default settings" : "the settings in use");
    GrTellSettingsMovedAside(path, movedTo, atStart);
    return true;
}

// Stores a setting whose value in use was just set. A file lost since the start (missing, blank,
// or no text, which is moved aside) is written anew with every setting in use, and one emptied
// down to what holds no setting (a comment, say) gets them all beside what it holds; any other
// gets the one key, and one that cannot be read or written refuses it. False (errno set) when not
// stored.
bool Store(const MtNumber& number, const char* text)
{
    const MtIniFile file = ReadIni();
    switch (file.state) {
    case MeIniState::kMissing:
        __MrDebugMessageRelease(
            "The settings file \"%s\" is missing; it is written anew with the settings in use",
            GcSaver::sIniString);
        return WriteAnew(file.text);
    case MeIniState::kBlank:
        LogWrittenAnew(file, "the settings in use");
        return WriteAnew(file.text);
    case MeIniState::kNoSetting:
        __MrDebugMessageRelease(
            "The settings file \"%s\" holds no setting; the settings in use are written into it",
            GcSaver::sIniString);
        return WriteInUse();
    case MeIniState::kNoText:
        if (MoveAsideWhatIsNoText(false))
            return WriteAnew(MtProfileText());
        errno = EILSEQ;
        return false;
    case MeIniState::kText:
    case MeIniState::kUnreadable:
        break;
    }
    return WritePrivateProfileStringA(number.section, number.key, text, GcSaver::sIniString);
}

// Without a settings file path (before LoadIni, or when it could not build one) nothing is written.
// A file that may not be read or written (read-only, say) is left as it is; the setting still
// applies for this run.
void Write(const MtNumber& number, int value)
{
    InUse(number) = value;
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    if (GcSaver::sIniString[0] == 0 || Store(number, text))
        return;
    const int error = errno;
    __MrDebugMessageRelease(
        "The setting \"%s\" was not stored: the settings file \"%s\" cannot be written (%s)", number.key,
        GcSaver::sIniString, NotWrittenBecause(error));
    GrTellStoreFailure(GcSaver::sIniString, error);
}

unsigned char AtMost100(unsigned char value)
{
    return value > 100 ? 100 : value;
}

// Whether the key's text equals the access code, letter case included.
bool SwitchOn(const char* section, const char* key, const char* code)
{
    char text[256];
    GetPrivateProfileStringA(section, key, "", text, 255, GcSaver::sIniString);
    return std::strcmp(text, code) == 0;
}

} // namespace

bool GcSaver::Cheat()
{
    return CheatDebug() || SwitchOn(kMisc, "Cheat", QUARVINE_CHEAT_CODE_B);
}

bool GcSaver::CheatDebug()
{
    return SwitchOn(kCheat, "Cheat", QUARVINE_CHEAT_CODE_A);
}

bool GcSaver::CheatMenu()
{
    return SwitchOn(kMisc, "CheatMenu", QUARVINE_CHEAT_CODE_B);
}

bool GcSaver::BadCheat()
{
    return SwitchOn(kCheat, "Urinate", QUARVINE_CHEAT_CODE_C);
}

namespace {

// A file that lacks keys (written by hand, or by a run killed while it wrote them one by one) gets
// them with the values the first run writes; nothing it holds is changed. One that takes no write
// goes on lacking them, and the log says so.
void CompleteIni()
{
    std::string added, notAdded;
    int error = 0;
    for (const MtNumber* number : kNumbers) {
        if (Text(number->section, number->key))
            continue;
        const std::string text = std::to_string(number->created);
        const bool stored =
            WritePrivateProfileStringA(number->section, number->key, text.c_str(), GcSaver::sIniString);
        if (!stored)
            error = errno;
        std::string& list = stored ? added : notAdded;
        list += std::string(list.empty() ? "" : ", ") + number->key + "=" + text;
    }
    if (!added.empty())
        __MrDebugMessageRelease("The settings file \"%s\" lacked settings; added: %s", GcSaver::sIniString,
                                added.c_str());
    if (notAdded.empty())
        return;
    __MrDebugMessageRelease(
        "The settings file \"%s\" cannot be written (%s); the settings it lacks could not be added: %s",
        GcSaver::sIniString, NotWrittenBecause(error), notAdded.c_str());
    GrTellStoreFailure(GcSaver::sIniString, error);
}

// A value as the log shows it: a control character (a NUL, say) as its code.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, "<0x%02X>", byte);
        shown += code;
    }
    return shown;
}

// Each value the game does not use as written is named once, at start; the file keeps it.
void ReportValuesNotUsedAsWritten()
{
    for (const MtNumber* number : kNumbers) {
        const MtReading reading = Read(*number);
        if (reading.AsWritten())
            continue;
        const std::string text = Shown(*reading.text);
        if (reading.leading.plain)
            __MrDebugMessageRelease("The setting \"%s\" in \"%s\" is %s, outside %d to %d; %d is used",
                                    number->key, GcSaver::sIniString, text.c_str(), number->min, number->max,
                                    reading.used);
        else
            __MrDebugMessageRelease(
                "The setting \"%s\" in \"%s\" is \"%s\", not a number from %d to %d; %d is used", number->key,
                GcSaver::sIniString, text.c_str(), number->min, number->max, reading.used);
    }
}

} // namespace

void GcSaver::LoadIni()
{
    McFixedStringTemplate<255> path;
    char module[256] = "";
    GetModuleFileNameA(nullptr, module, 255);
    const McCatchMessage status = MrGuard([&] {
        path = module;
        path.erase(path.rfind("/"));
        path.append("/Quarvine.ini");
    });
    // A path that does not fit leaves the settings at their defaults for this run.
    if (status.mError != _kNoException || path.size() >= sizeof sIniString) {
        sIniString[0] = 0;
        __MrDebugMessageRelease(
            "No settings file path can be made from \"%s\" (its folder may hold at most 241 "
            "characters); the default settings are used",
            module);
        return;
    }
    std::memcpy(sIniString, path.c_str(), path.size() + 1);
    std::string stale;
    if (MrRemoveStaleTemporary(sIniString, stale))
        __MrDebugMessageRelease("A partly written settings file \"%s\" left by an earlier run was removed",
                                stale.c_str());

    // The settings in use are read from the file as the start leaves it.
    InUse() = FirstRunValues();
    const MtIniFile file = ReadIni();
    switch (file.state) {
    case MeIniState::kUnreadable:
        // A file that is there but cannot be read may hold the player's settings: it is never
        // replaced.
        __MrDebugMessageRelease("The settings file \"%s\" cannot be read (%s); the default settings are used "
                                "and the file is left as it is",
                                sIniString, MrFileErrorText(sIniString, file.error));
        break;
    case MeIniState::kNoText:
        if (MoveAsideWhatIsNoText(true))
            WriteDefaultFile(MtProfileText());
        break;
    // Whatever a file holds stays: only a missing or blank one is written anew, a blank one in the
    // encoding its editor saved it in. Zero bytes are no part of it: a write leaves them out.
    case MeIniState::kNoSetting:
    case MeIniState::kText:
        if (file.text.zeroBytes > 0)
            __MrDebugMessageRelease(
                "The settings file \"%s\" holds %zu zero bytes, which are no text (a crash "
                "or a full disk leaves them); the settings around them are used, and the "
                "file is written without them when a setting is stored",
                sIniString, file.text.zeroBytes);
        CompleteIni();
        ReportValuesNotUsedAsWritten();
        break;
    case MeIniState::kBlank:
        LogWrittenAnew(file, "the default settings");
        WriteDefaultFile(file.text);
        break;
    case MeIniState::kMissing:
        WriteDefaultFile(file.text);
        break;
    }
    for (std::size_t i = 0; i < std::size(kNumbers); ++i)
        InUse()[i] = Used(*kNumbers[i]);
}

void GcSaver::GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                            unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                            unsigned char& fog)
{
    width = static_cast<unsigned short>(Used(kWidth));
    height = static_cast<unsigned short>(Used(kHeight));
    windowed = static_cast<unsigned char>(Used(kWindowed));
    bitDepth = static_cast<unsigned char>(Used(kBitDepth));
    svpOther = static_cast<unsigned char>(Used(kSvpOther));
    svpRad = static_cast<unsigned char>(Used(kSvpRad));
    fog = static_cast<unsigned char>(Used(kFog));
}

unsigned char GcSaver::GetShadowDetail()
{
    return static_cast<unsigned char>(Used(kShadowDetail));
}

unsigned char GcSaver::GetParticleDetail()
{
    return static_cast<unsigned char>(Used(kParticleDetail));
}

short GcSaver::GetGamma()
{
    return static_cast<short>(Used(kGamma));
}

unsigned char GcSaver::GetSoundVolume()
{
    return static_cast<unsigned char>(Used(kSoundVolume));
}

unsigned char GcSaver::GetKeyOption()
{
    return static_cast<unsigned char>(Used(kControlOption));
}

void GcSaver::SetKeyOption(unsigned char option)
{
    Write(kControlOption, option);
}

void GcSaver::GetLanguage()
{
    GcAreaDirector::SetLanguage(MtULong(Used(kLanguage)));
}

void GcSaver::SetLanguage(unsigned char language)
{
    Write(kLanguage, language);
}

void GcSaver::SetFog(bool on)
{
    Write(kFog, on ? 1 : 0);
    GcGraphicsOptions::SetFog(on);
}

bool GcSaver::GetFog()
{
    return Used(kFog) == 1;
}

void GcSaver::SetShadowDetail(unsigned char detail)
{
    Write(kShadowDetail, detail);
    GcGraphicsOptions::SetShadowDetail(detail);
}

void GcSaver::SetParticleDetail(unsigned char detail)
{
    detail = AtMost100(detail);
    Write(kParticleDetail, detail);
    GcGraphicsOptions::SetParticleDetail(detail);
}

void GcSaver::SetGamma(short gamma)
{
    Write(kGamma, gamma);
    GcGraphicsOptions::SetGammaCorrection(gamma);
}

void GcSaver::SetSoundVolume(unsigned char volume)
{
    volume = AtMost100(volume);
    Write(kSoundVolume, volume);
    Gc3DSound::SetGlobalVolume(float(volume));
}

void GcSaver::SetMusicVolume(unsigned char volume)
{
    volume = AtMost100(volume);
    Write(kMusicVolume, volume);
    // The music player exists only while the game is set up; the stored value reaches the next one.
    if (GcGame::sMP3Player)
        GcGame::sMP3Player->SetMasterVolume(float(volume));
}

unsigned char GcSaver::GetMusicVolume()
{
    return static_cast<unsigned char>(Used(kMusicVolume));
}
