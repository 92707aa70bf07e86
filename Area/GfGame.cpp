/*
 * Holds the game's shared static state and implements the input set-up and the pause. DoSetUp runs
 * SetUpControllers, which needs gProcessManager to exist, as it hands it the controller, mouse and
 * key mapper processes. PauseGame works through the process manager's clock settings and removes
 * no process itself. After DoCleanUp, GetKeyMapper returns null.
 */
#include "Area/GfGame.h"

#include "foundation/MfProcessManager.h"
#include "input/GfControllerProcess.h"
#include "input/GfKeyMapper.h"
#include "input/GfMouseDriver.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "script/osi/MfOSIVirtualMachine.h"

bool GcGame::sQuitGame = false;
bool GcGame::sWindowHasFocus = true;
bool GcGame::sPauseGame = false;
GcMP3Player* GcGame::sMP3Player = nullptr;
McInputDriver** GcGame::sDrivers = nullptr;
unsigned short GcGame::sNumDrivers = 0;
McAutoRefPtr<GcMouseDriver> GcGame::sMouseDriver;
McAutoRefPtr<GcKeyMapper> GcGame::sKeyMapper;
GcRuk* GcGame::sRuk = nullptr;
GcZorvCamera* GcGame::sCamera = nullptr;
GcViewPort* GcGame::sMainView = nullptr;
McAutoRefPtr<McOSIVirtualMachine> GcGame::sVM;
bool GcGame::sUseRealBeforePause = false;

void GcGame::DoSetUp()
{
    SetUpControllers();
}

void GcGame::DoCleanUp()
{
    sKeyMapper = nullptr;
    sMouseDriver = nullptr;
}

bool GcGame::PauseGame(bool)
{
    sPauseGame = !sPauseGame;
    if (sPauseGame) {
        // Read before real time is switched off: read after it, the saved setting would be false
        // and resuming could not restore real time.
        sUseRealBeforePause = McProcessManager::IsUsingRealDeltaTime();
        McProcessManager::UseRealDeltaTime(false);
        McProcessManager::sFakeDeltaTime = 0.0;
    } else {
        McProcessManager::UseRealDeltaTime(sUseRealBeforePause);
        McProcessManager::sFakeDeltaTime = double(1.0f / 30.0f);
    }
    return sPauseGame;
}

void GcGame::SetUpControllers()
{
    sDrivers = McInputManager::GetDrivers(sNumDrivers);
    gProcessManager->AddProcess(new GcControllerProcess, McProcessManager::kPriority0);
    // The count is checked before the first element is read, and the cast gives null when that
    // driver is no keyboard; either way the set-up goes on.
    if (sNumDrivers > 0)
        if (auto* keyboard = dynamic_cast<McKeyboardDriver*>(sDrivers[0]))
            keyboard->InitDirectInput(GcMouseDriver::Get8Input(), GcMouseDriver::GetWnd());
    sMouseDriver = new GcMouseDriver;
    gProcessManager->AddProcess(sMouseDriver, McProcessManager::kPriority1);
    sKeyMapper = new GcKeyMapper;
    gProcessManager->AddProcess(sKeyMapper, McProcessManager::kPriority1);
}

GcKeyMapper* GcGame::GetKeyMapper()
{
    return sKeyMapper;
}
