#pragma once
// The save manager's settings file "Quarvine.ini" beside the executable. No setting is held
// in memory: every getter reads the file.

class GcSaver {
public:
    // Finds the settings file beside the executable; when its "ResolutionW" reads as 0 (no
    // file, no key, not a number) writes the file anew with the default settings.
    static void LoadIni();

    static void GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                              unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                              unsigned char& fog);
    static unsigned char GetShadowDetail();
    static unsigned char GetParticleDetail();
    static short GetGamma();
    static unsigned char GetSoundVolume();

    // The control preset: "ControlOption" of "Misc", 1 when missing, cut to 8 bits.
    static unsigned char GetKeyOption();
    // Writes the preset as a decimal number under "ControlOption" of "Misc".
    static void SetKeyOption(unsigned char option);

    // The cheat switches, read from the file at every call: Cheat is on when "Cheat" of the
    // section "Cheat" holds access code A, or "Cheat" of "Misc" holds access code B;
    // CheatDebug (the game's debug switch) only by the first. The codes are build settings.
    static bool Cheat();
    static bool CheatDebug();

    // The hero's elemental ammunition left.
    inline static unsigned short sAmmoCount = 0;

    // The settings file's full path; empty until LoadIni has run.
    static char sIniString[255];
};
