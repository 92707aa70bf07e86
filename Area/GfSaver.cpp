/*
 * Reads and writes the game's settings through the Win32 private profile calls, with the file's
 * path in sIniString shared by all of them. LoadIni must run first, since the other methods pass
 * that path on. Each getter asks for its key with a fallback and narrows the result to its own
 * type, so a change made to the file shows at the next call.
 */
#include "Area/GfSaver.h"

#include "foundation/MfFixedString.h"
#include "platform/ini/MfPrivateProfile.h"
#include "platform/win32/MfModule.h"

#include <cstdio>
#include <cstring>

char GcSaver::sIniString[255] = "";

namespace {

constexpr const char* kGraphics = "GraphicsOptions";
constexpr const char* kMisc = "Misc";
constexpr const char* kCheat = "Cheat";

UINT ReadInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileIntA(section, key, defaultValue, GcSaver::sIniString);
}

void Write(const char* section, const char* key, const char* value)
{
    WritePrivateProfileStringA(section, key, value, GcSaver::sIniString);
}

// The settings file is a text file: its lines end with CR LF.
void WriteText(const char* mode, const char* text)
{
    if (std::FILE* file = std::fopen(GcSaver::sIniString, mode)) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

// Whether the key's text equals the access code.
bool SwitchOn(const char* section, const char* code)
{
    char text[256];
    GetPrivateProfileStringA(section, "Cheat", "", text, sizeof text, GcSaver::sIniString);
    // The comparison covers the whole text and minds case, so a code with extra characters or
    // other capitals leaves the switch off.
    return std::strcmp(text, code) == 0;
}

} // namespace

bool GcSaver::Cheat()
{
    return CheatDebug() || SwitchOn(kMisc, QUARVINE_CHEAT_CODE_B);
}

bool GcSaver::CheatDebug()
{
    return SwitchOn(kCheat, QUARVINE_CHEAT_CODE_A);
}

void GcSaver::LoadIni()
{
    McFixedStringTemplate<255> path;
    char module[256];
    GetModuleFileNameA(nullptr, module, 255);
    path = module;
    // The name after the last slash gives way to the settings file's: "/opt/game/quarvine" becomes
    // "/opt/game", then "/opt/game/Quarvine.ini".
    path.erase(path.rfind("/"));
    path.append("/Quarvine.ini");
    // The extra byte takes the terminating zero along; the path must be in place before ReadInt
    // uses it below.
    std::memcpy(sIniString, path.c_str(), path.size() + 1);

    if (ReadInt(kGraphics, "ResolutionW", 0) != 0)
        return;
    // Mode "w+" empties the file, so this has to come before the keys are written.
    WriteText("w+", "; This is the ZORV Quarvine ini file\r\n\r\n");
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
    // Appends at the file's end, so the blank line parts the two sections only while it stands
    // between their writes.
    WriteText("a+", "\r\n");
    Write(kMisc, "Language", "0");
    Write(kMisc, "ControlOption", "1");
    Write(kMisc, "SoundVolume", "100");
    Write(kMisc, "MusicVolume", "100");
}

void GcSaver::GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                            unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                            unsigned char& fog)
{
    // The casts keep only the low bits: a width of 70000 would come out as 4464, a depth of 256 as
    // 0.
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
    char text[8];
    // The longest text is "255", four bytes with its zero, so it fits.
    std::snprintf(text, sizeof text, "%i", int(option));
    Write(kMisc, "ControlOption", text);
}
