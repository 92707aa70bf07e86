// The settings file "Quarvine.ini" and its cheat switches.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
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
#include <cstring>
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

// Without a settings file path (before LoadIni, or when it could not build one) nothing is written.
// A file that may not be read or written (read-only, say) is left as it is; the setting still
// applies for this run.
void Write(const char* section, const char* key, const char* value)
{
    if (GcSaver::sIniString[0] != 0 && !WritePrivateProfileStringA(section, key, value, GcSaver::sIniString))
        __MrDebugMessageRelease(
            "The setting \"%s\" was not stored: the settings file \"%s\" cannot be written (%s)", key,
            GcSaver::sIniString, std::strerror(errno));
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

// The settings file is a text file: its lines end with CR LF. The text replaces the file, or
// is appended to it, in one whole-file write.
bool WriteText(const char* text, bool append)
{
    std::vector<MtUInt8> bytes;
    if (append && !MrReadWholeFile(GcSaver::sIniString, bytes) && errno != ENOENT)
        return false;
    bytes.insert(bytes.end(), text, text + std::strlen(text));
    return MrWriteWholeFile(GcSaver::sIniString, bytes);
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

    // A file that is there but cannot be read may hold the player's settings: it is never replaced.
    std::vector<MtUInt8> bytes;
    const bool read = MrReadWholeFile(sIniString, bytes);
    if (!read && errno != ENOENT) {
        __MrDebugMessageRelease("The settings file \"%s\" cannot be read (%s); the default settings are used "
                                "and the file is left as it is",
                                sIniString, std::strerror(errno));
        return;
    }
    if (ReadInt(kGraphics, "ResolutionW", 0) != 0)
        return;
    if (read)
        __MrDebugMessageRelease("The settings file \"%s\" holds no screen width; it is written anew with the "
                                "default settings",
                                sIniString);
    if (!WriteText("; This is the ZORV Quarvine ini file\r\n\r\n", false)) {
        __MrDebugMessageRelease("The settings file \"%s\" cannot be written (%s); the default settings are "
                                "used and not stored",
                                sIniString, std::strerror(errno));
        return;
    }
    Write(kGraphics, "ResolutionW", "640");
    Write(kGraphics, "ResolutionH", "480");
    Write(kGraphics, "Windowed", "1");
    Write(kGraphics, "BitDepth", "32");
    Write(kGraphics, "SvpOther", "0");
    Write(kGraphics, "SvpRad", "0");
    Write(kGraphics, "Fog", "1");
    Write(kGraphics, "ParticleDetail", "100");
    Write(kGraphics, "ShadowDetail", "2");
    Write(kGraphics, "Gamma", "256");
    WriteText("\r\n", true);
    Write(kMisc, "Language", "0");
    Write(kMisc, "ControlOption", "1");
    Write(kMisc, "SoundVolume", "100");
    Write(kMisc, "MusicVolume", "100");
}

void GcSaver::GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                            unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                            unsigned char& fog)
{
    width = static_cast<unsigned short>(ReadInt(kGraphics, "ResolutionW", 640));
    height = static_cast<unsigned short>(ReadInt(kGraphics, "ResolutionH", 480));
    windowed = static_cast<unsigned char>(ReadInt(kGraphics, "Windowed", 0));
    bitDepth = static_cast<unsigned char>(ReadInt(kGraphics, "BitDepth", 32));
    svpOther = static_cast<unsigned char>(ReadInt(kGraphics, "SvpOther", 0));
    svpRad = static_cast<unsigned char>(ReadInt(kGraphics, "SvpRad", 0));
    fog = static_cast<unsigned char>(ReadInt(kGraphics, "Fog", 1));
}

unsigned char GcSaver::GetShadowDetail()
{
    return static_cast<unsigned char>(ReadInt(kGraphics, "ShadowDetail", 2));
}

unsigned char GcSaver::GetParticleDetail()
{
    return static_cast<unsigned char>(ReadInt(kGraphics, "ParticleDetail", 100));
}

short GcSaver::GetGamma()
{
    return static_cast<short>(ReadInt(kGraphics, "Gamma", 256));
}

unsigned char GcSaver::GetSoundVolume()
{
    return static_cast<unsigned char>(ReadInt(kMisc, "SoundVolume", 100));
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
    return static_cast<unsigned char>(ReadInt(kMisc, "MusicVolume", 100));
}
