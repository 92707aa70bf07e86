/*
 * Publishes eight of the game's global functions to the script system under the class name
 * "GcGame", through one static object whose constructor registers them.
 */
#include "Area/GfGameScript.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfViewPort.h"
#include "script/osi/MfOSIBinding.h"

namespace {

bool PauseGame(bool force)
{
    return GcGame::PauseGame(force);
}

// Hands the script the identifier's plain number instead of the identifier object.
MtULong MainCharacterID()
{
    return GcGame::MainCharacterID().mIdentifier;
}

template <auto Native> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcGame", name, minArgs);
}

// Registered in this order when the program's static objects are built.
struct McGameRegistration {
    McGameRegistration()
    {
        Add<&GcGame::GetMainView>("GetMainView");
        Add<&GcGame::GetResolutionWidth>("GetResolutionWidth");
        Add<&GcGame::GetResolutionHeight>("GetResolutionHeight");
        Add<&GcGame::GetKeyMapper>("GetKeyMapper");
        Add<&GcGame::QuitGame>("QuitGame");
        // The minimum of 0 arguments lets a script leave out the force flag.
        Add<&PauseGame>("PauseGame", 0);
        Add<&MainCharacterID>("MainCharacterID");
        Add<&GcGame::GetMP3Player>("GetMP3Player");
    }
} sGameRegistration;

} // namespace

void GrLinkGameScript() {}
