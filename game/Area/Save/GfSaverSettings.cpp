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
#include "platform/file/MfWholeFile.h"
#include "platform/ini/MfPrivateProfile.h"
#include "platform/win32/MfModule.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

char GcSaver::sIniString[255] = "";

namespace {

constexpr const char* kGraphics = "GraphicsOptions";
constexpr const char* kMisc = "Misc";
constexpr const char* kCheat = "Cheat";

UINT ReadInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileIntA(section, key, defaultValue, GcSaver::sIniString);
}

// A key as the first run writes it.
struct MtDefault {
    const char* section;
    const char* key;
    const char* text;
};

constexpr MtDefault kDefaults[] = {
    {kGraphics, "ResolutionW", "640"}, {kGraphics, "ResolutionH", "480"},
    {kGraphics, "Windowed", "1"},      {kGraphics, "BitDepth", "32"},
    {kGraphics, "SvpOther", "0"},      {kGraphics, "SvpRad", "0"},
    {kGraphics, "Fog", "1"},           {kGraphics, "ParticleDetail", "100"},
    {kGraphics, "ShadowDetail", "2"},  {kGraphics, "Gamma", "256"},
    {kMisc, "Language", "0"},          {kMisc, "ControlOption", "1"},
    {kMisc, "SoundVolume", "100"},     {kMisc, "MusicVolume", "100"},
};

// A number the game can use only within its range. A hand-edited value past it is cut to the
// range where the setter would have cut it (volumes, detail), and otherwise read as the default.
struct MtRange {
    const char* section;
    const char* key;
    int defaultValue;
    int min;
    int max;
    bool clamp;
};

constexpr MtRange kWidth{kGraphics, "ResolutionW", 640, 1, 0xFFFF, false};
constexpr MtRange kHeight{kGraphics, "ResolutionH", 480, 1, 0xFFFF, false};
constexpr MtRange kParticleDetail{kGraphics, "ParticleDetail", 100, 0, 100, true};
constexpr MtRange kShadowDetail{kGraphics, "ShadowDetail", 2, 0, 2, true};
constexpr MtRange kGamma{kGraphics, "Gamma", 256, -0x8000, 0x7FFF, false};
constexpr MtRange kSoundVolume{kMisc, "SoundVolume", 100, 0, 100, true};
constexpr MtRange kMusicVolume{kMisc, "MusicVolume", 100, 0, 100, true};
constexpr const MtRange* kRanges[] = {&kWidth, &kHeight,      &kParticleDetail, &kShadowDetail,
                                      &kGamma, &kSoundVolume, &kMusicVolume};

// The number as written. The lookup keeps 32 bits of a longer one, which could wrap into the
// range; written, when given, receives the text for the log.
long long Stored(const char* section, const char* key, int defaultValue, std::string* written = nullptr)
{
    const int value = static_cast<int>(ReadInt(section, key, defaultValue));
    char text[256];
    GetPrivateProfileStringA(section, key, "", text, sizeof text, GcSaver::sIniString);
    if (written)
        *written = text;
    const long long number = std::strtoll(text, nullptr, 10);
    return text[0] == 0 || number == value ? value : number;
}

long long Stored(const MtRange& range, std::string* written = nullptr)
{
    return Stored(range.section, range.key, range.defaultValue, written);
}

int InRange(const MtRange& range, long long value)
{
    if (value >= range.min && value <= range.max)
        return int(value);
    if (!range.clamp)
        return range.defaultValue;
    return value < range.min ? range.min : range.max;
}

int ReadInRange(const MtRange& range)
{
    return InRange(range, Stored(range));
}

std::string DefaultFileText()
{
    std::string text = "; This is the ZORV Quarvine ini file\r\n";
    const char* section = nullptr;
    for (const MtDefault& entry : kDefaults) {
        if (entry.section != section) {
            section = entry.section;
            text += std::string("\r\n[") + section + "]\r\n";
        }
        text += std::string(entry.key) + "=" + entry.text + "\r\n";
    }
    return text;
}

// Without a settings file path (before LoadIni, or when it could not build one) nothing is written.
// A file that may not be read or written (read-only, say) is left as it is; the setting still
// applies for this run.
void Write(const char* section, const char* key, const char* value)
{
    if (GcSaver::sIniString[0] == 0 || WritePrivateProfileStringA(section, key, value, GcSaver::sIniString))
        return;
    const int error = errno;
    __MrDebugMessageRelease(
        "The setting \"%s\" was not stored: the settings file \"%s\" cannot be written (%s)", key,
        GcSaver::sIniString, MrFileErrorText(GcSaver::sIniString, error));
    GrTellStoreFailure(GcSaver::sIniString, error);
}

void WriteInt(const char* section, const char* key, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, "%i", value);
    Write(section, key, text);
}

unsigned char AtMost100(unsigned char value)
{
    return value > 100 ? 100 : value;
}

// The settings file is a text file: its lines end with CR LF. The text replaces the file in one
// whole-file write.
bool WriteText(const std::string& text)
{
    return MrWriteWholeFile(GcSaver::sIniString,
                            {reinterpret_cast<const MtUInt8*>(text.data()), text.size()});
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

// A file that holds a width but lacks other keys (written by hand, or by a run killed while it
// wrote them one by one) gets them with the values the first run writes.
void CompleteIni()
{
    std::string added;
    for (const MtDefault& entry : kDefaults) {
        char text[256];
        if (GetPrivateProfileStringA(entry.section, entry.key, "", text, sizeof text, GcSaver::sIniString) !=
            0)
            continue;
        Write(entry.section, entry.key, entry.text);
        added += std::string(added.empty() ? "" : ", ") + entry.key + "=" + entry.text;
    }
    if (!added.empty())
        __MrDebugMessageRelease("The settings file \"%s\" lacked settings; added: %s", GcSaver::sIniString,
                                added.c_str());
}

void ReportOutOfRange(const char* key, const std::string& written, int min, int max, int used)
{
    __MrDebugMessageRelease("The setting \"%s\" in \"%s\" is %s, outside %d to %d; %d is used", key,
                            GcSaver::sIniString, written.c_str(), min, max, used);
}

void ReportValuesOutOfRange()
{
    std::string written;
    for (const MtRange* range : kRanges) {
        const long long value = Stored(*range, &written);
        if (InRange(*range, value) != value)
            ReportOutOfRange(range->key, written, range->min, range->max, InRange(*range, value));
    }
    // The language and the control option are kept in a byte, the option is 1 unless it is 2, and
    // both are written back as used.
    const long long language = Stored(kMisc, "Language", 0, &written);
    if (language != MtUInt8(language))
        ReportOutOfRange("Language", written, 0, 0xFF, MtUInt8(language));
    const long long option = Stored(kMisc, "ControlOption", 1, &written);
    if (option != 1 && option != 2)
        ReportOutOfRange("ControlOption", written, 1, 2, MtUInt8(option) == 2 ? 2 : 1);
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

    // A file that is there but cannot be read may hold the player's settings: it is never replaced.
    std::vector<MtUInt8> bytes;
    const bool read = MrReadWholeFile(sIniString, bytes);
    if (!read && errno != ENOENT) {
        __MrDebugMessageRelease("The settings file \"%s\" cannot be read (%s); the default settings are used "
                                "and the file is left as it is",
                                sIniString, MrFileErrorText(sIniString, errno));
        return;
    }
    if (ReadInt(kGraphics, "ResolutionW", 0) != 0) {
        CompleteIni();
        ReportValuesOutOfRange();
        return;
    }
    if (read)
        __MrDebugMessageRelease("The settings file \"%s\" holds no screen width; it is written anew with the "
                                "default settings",
                                sIniString);
    // One write: a run killed part way leaves the old file or the whole new one.
    if (WriteText(DefaultFileText()))
        return;
    const int error = errno;
    __MrDebugMessageRelease("The settings file \"%s\" cannot be written (%s); the default settings are "
                            "used and not stored",
                            sIniString, MrFileErrorText(sIniString, error));
    GrTellStoreFailure(sIniString, error);
}

void GcSaver::GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                            unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                            unsigned char& fog)
{
    width = static_cast<unsigned short>(ReadInRange(kWidth));
    height = static_cast<unsigned short>(ReadInRange(kHeight));
    windowed = static_cast<unsigned char>(ReadInt(kGraphics, "Windowed", 0));
    bitDepth = static_cast<unsigned char>(ReadInt(kGraphics, "BitDepth", 32));
    svpOther = static_cast<unsigned char>(ReadInt(kGraphics, "SvpOther", 0));
    svpRad = static_cast<unsigned char>(ReadInt(kGraphics, "SvpRad", 0));
    fog = static_cast<unsigned char>(ReadInt(kGraphics, "Fog", 1));
}

unsigned char GcSaver::GetShadowDetail()
{
    return static_cast<unsigned char>(ReadInRange(kShadowDetail));
}

unsigned char GcSaver::GetParticleDetail()
{
    return static_cast<unsigned char>(ReadInRange(kParticleDetail));
}

short GcSaver::GetGamma()
{
    return static_cast<short>(ReadInRange(kGamma));
}

unsigned char GcSaver::GetSoundVolume()
{
    return static_cast<unsigned char>(ReadInRange(kSoundVolume));
}

unsigned char GcSaver::GetKeyOption()
{
    return static_cast<unsigned char>(ReadInt(kMisc, "ControlOption", 1));
}

void GcSaver::SetKeyOption(unsigned char option)
{
    WriteInt(kMisc, "ControlOption", option);
}

void GcSaver::GetLanguage()
{
    GcAreaDirector::SetLanguage(ReadInt(kMisc, "Language", 0));
}

void GcSaver::SetLanguage(unsigned char language)
{
    WriteInt(kMisc, "Language", language);
}

void GcSaver::SetFog(bool on)
{
    Write(kGraphics, "Fog", on ? "1" : "0");
    GcGraphicsOptions::SetFog(on);
}

bool GcSaver::GetFog()
{
    return static_cast<unsigned char>(ReadInt(kGraphics, "Fog", 1)) == 1;
}

void GcSaver::SetShadowDetail(unsigned char detail)
{
    WriteInt(kGraphics, "ShadowDetail", detail);
    GcGraphicsOptions::SetShadowDetail(detail);
}

void GcSaver::SetParticleDetail(unsigned char detail)
{
    detail = AtMost100(detail);
    WriteInt(kGraphics, "ParticleDetail", detail);
    GcGraphicsOptions::SetParticleDetail(detail);
}

void GcSaver::SetGamma(short gamma)
{
    WriteInt(kGraphics, "Gamma", gamma);
    GcGraphicsOptions::SetGammaCorrection(gamma);
}

void GcSaver::SetSoundVolume(unsigned char volume)
{
    volume = AtMost100(volume);
    WriteInt(kMisc, "SoundVolume", volume);
    Gc3DSound::SetGlobalVolume(float(volume));
}

void GcSaver::SetMusicVolume(unsigned char volume)
{
    volume = AtMost100(volume);
    WriteInt(kMisc, "MusicVolume", volume);
    // The music player exists only while the game is set up; the stored value reaches the next one.
    if (GcGame::sMP3Player)
        GcGame::sMP3Player->SetMasterVolume(float(volume));
}

unsigned char GcSaver::GetMusicVolume()
{
    return static_cast<unsigned char>(ReadInRange(kMusicVolume));
}
