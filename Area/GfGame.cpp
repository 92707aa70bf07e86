#include "Area/GfGame.h"

#include "foundation/MfProcessManager.h"

bool GcGame::sQuitGame = false;
bool GcGame::sWindowHasFocus = true;
bool GcGame::sPauseGame = false;
GcMP3Player* GcGame::sMP3Player = nullptr;
bool GcGame::sUseRealBeforePause = false;

void GcGame::DoSetUp() {}

void GcGame::DoCleanUp() {}

bool GcGame::PauseGame(bool)
{
    sPauseGame = !sPauseGame;
    if (sPauseGame) {
        sUseRealBeforePause = McProcessManager::IsUsingRealDeltaTime();
        McProcessManager::UseRealDeltaTime(false);
        McProcessManager::sFakeDeltaTime = 0.0;
    } else {
        McProcessManager::UseRealDeltaTime(sUseRealBeforePause);
        McProcessManager::sFakeDeltaTime = double(1.0f / 30.0f);
    }
    return sPauseGame;
}
