#pragma once
// The game: its set-up and clean-up, its pause, and the switches the main loop and the
// window read.

#include "foundation/MfAutoRefPtr.h"

class GcMP3Player;
class GcRuk;
class GcZorvCamera;
class GcKeyMapper;
class GcMouseDriver;
class McInputDriver;
class GcViewPort;
class McOSIVirtualMachine;

class GcGame {
public:
    // Sets the game up: data, archives, controllers, renderers, scene, views, scripts.
    static void DoSetUp();
    // Undoes DoSetUp.
    static void DoCleanUp();

    // Toggles the pause. Pausing switches real time off (remembering the setting) and stops the
    // fixed step; resuming restores real time and sets the fixed step to 1/30 s. Returns the
    // new pause state.
    static bool PauseGame(bool force);

    // The main loop ends after a frame in which this is set.
    static bool sQuitGame;
    static bool sWindowHasFocus;
    static bool sPauseGame;
    // The music player; made by the set-up.
    static GcMP3Player* sMP3Player;

    // The controller process (priority 0), the keyboard's device, the game mouse and the key
    // mapper (both priority 1, the key mapper added last so that it runs first).
    static void SetUpControllers();
    static GcKeyMapper* GetKeyMapper();

    // The input manager's drivers, as the controller set-up found them.
    static McInputDriver** sDrivers;
    static unsigned short sNumDrivers;
    static McAutoRefPtr<GcMouseDriver> sMouseDriver;
    static McAutoRefPtr<GcKeyMapper> sKeyMapper;
    // The hero, null while there is none; the game camera.
    static GcRuk* sRuk;
    static GcZorvCamera* sCamera;
    // The primary screen's main view port; null until the views are made.
    static GcViewPort* GetMainView() { return sMainView; }
    static GcViewPort* sMainView;
    // The game's script machine; null until the scripts are loaded.
    static McAutoRefPtr<McOSIVirtualMachine> sVM;

private:
    static bool sUseRealBeforePause;
};
