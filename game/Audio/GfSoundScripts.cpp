// The script classes "GcStaticSoundsPtrArray" (the sound table by slot number) and
// "GcMP3Player" (music players). A flag takes the low byte of its argument word.
#include "Audio/GfMP3Player.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using G = GcStaticSoundsPtrArray;

// The new player has no graph yet, so Play has no effect until the script has called SetupForPlay.
GcMP3Player* CreatePlayer()
{
    return new GcMP3Player;
}

// A free function with the player as first parameter stands in for the method, turning the
// script's string into the fixed string the method takes.
void SetupForPlay(GcMP3Player* player, _McBaseString name)
{
    player->SetupForPlay(McFixedStringTemplate<255>(name));
}

void ChangeFilename(GcMP3Player* player, _McBaseString name)
{
    player->ChangeFilename(McFixedStringTemplate<255>(name));
}

// GcMP3Player has two overloads of SetPlayCue, whose address alone would be ambiguous as a
// template argument; this wrapper settles on the one in seconds.
void SetPlayCue(GcMP3Player* player, float seconds)
{
    player->SetPlayCue(seconds);
}

template <auto F> void AddTable(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcStaticSoundsPtrArray", name, minArgs);
}

template <auto F> void AddPlayer(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcMP3Player", name, minArgs);
}

// Registered in this order when the program's static objects are built.
struct McSoundScriptsRegistration {
    // Runs during static initialisation, before main, so nothing here may rely on set-up done by
    // the game itself.
    McSoundScriptsRegistration()
    {
        AddTable<&G::PlayTableSound>("PlayTableSound", 1);
        AddTable<&G::StopTableSound>("StopTableSound");
        AddTable<&G::GetTableSoundCopy>("GetTableSoundCopy");
        AddTable<&G::GetTableSoundPtr>("GetTableSoundPtr");
        AddTable<&G::CheckInTableSoundCopy>("CheckInTableSoundCopy");

        AddPlayer<&CreatePlayer>("Create");
        AddPlayer<&SetupForPlay>("SetupForPlay");
        AddPlayer<&ChangeFilename>("ChangeFilename");
        AddPlayer<&GcMP3Player::CleanupForDestroy>("CleanupForDestroy");
        AddPlayer<&GcMP3Player::Play>("Play", 1);
        AddPlayer<&GcMP3Player::IsPlaying>("IsPlaying");
        AddPlayer<&GcMP3Player::Pause>("Pause");
        AddPlayer<&GcMP3Player::Stop>("Stop", 1);
        AddPlayer<&GcMP3Player::SetVolume>("SetVolume");
        AddPlayer<&GcMP3Player::SetBalance>("SetBalance");
        AddPlayer<&SetPlayCue>("SetPlayCue");
    }
} sSoundScriptsRegistration;

} // namespace

// The empty body is enough: a call to it makes the linker take this object file from a static
// library, and the registration object above comes along with it.
void GrLinkMusicScripts() {}
