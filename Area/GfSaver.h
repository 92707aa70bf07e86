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

    // The settings file's full path; empty until LoadIni has run.
    static char sIniString[255];
};
