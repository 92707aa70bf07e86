#include "Audio/Gf3DSound.h"

float Gc3DSound::sRolloffFactor = 1.0f;
float Gc3DSound::sGlobalVolume = 100.0f;

void Gc3DSound::InitSoundSystem(HWND, GUID*) {}

void Gc3DSound::KillSoundSystem() {}

void Gc3DSound::SetListenerRolloffFactor(float factor)
{
    sRolloffFactor = factor;
}

void Gc3DSound::SetGlobalVolume(float volume)
{
    sGlobalVolume = volume;
}
