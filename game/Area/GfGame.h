#pragma once
// The game: its set-up and clean-up, its pause, and the switches the main loop and the
// window read.

#include "Area/GfDebugOptions.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfIdentifier.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfRenderNodeGroup.h"

class GcMP3Player;
class GcRuk;
class GcZorvCamera;
class GcKeyMapper;
class GcMouseDriver;
class McInputDriver;
class GcViewPort;
class McOSIVirtualMachine;
class McScreenShot;

// The first input driver, the keyboard: the controller whose keys reach the script.
inline constexpr McIdentifier kControllerOne{MrFourCC("cnt1")};

class GcGame {
public:
    // Sets the game up: data, archives, sound table, controllers, renderers, scene, views,
    // scripts and collision groups, then the random seed, the noise table and the debug options.
    static void DoSetUp();
    // Runs the clean-up steps in the reverse order, then releases what the statics still hold.
    // The "Root" volume, the block archives and the random state stay.
    static void DoCleanUp();

    // Loads the art archive's directory from "Root/Data/Art/Art.blk" unless it is loaded.
    static void LoadArtBlockHeader();
    // Loads the sound archive's directory from "Root/Data/Sounds/Sounds.blk" unless it is
    // loaded, and makes it the current block archive.
    static void LoadSoundBlockHeader();

    // Empties the directors' groups and per-area lists and the collision groups between two
    // areas; the game's own groups, the HUD, particles and shadows stay.
    static void ResetNodes();

    // The main loop ends after the current frame.
    static void QuitGame() { sQuitGame = true; }
    // The controller identifier of the character the player steers: the hero's 'cnt1'.
    static McIdentifier MainCharacterID();

    // Toggles the pause (a cut-scene refuses it unless forced) and returns the new state. The
    // pause holds the game clock apart from its settings, so the resume gives back the step and
    // real-time setting it found, or what a script set meanwhile, and the game time it stood at.
    static bool PauseGame(bool force);
    // The window's focus holds the game apart from its pause: while another window has the
    // focus, the game clock, the music and the sounds stand; the focus's return gives back what stood,
    // paused or not, and starts no music the game had not playing.
    static void HoldForFocus(bool held);
    // The game stands: paused by the player or a script, or held while the focus is away.
    static bool GameStands();

    // The main loop ends after a frame in which this is set.
    static bool sQuitGame;
    static bool sWindowHasFocus;
    static bool sPauseGame;
    // The music player; made by the set-up.
    static McAutoRefPtr<GcMP3Player> sMP3Player;

    // The controller process (priority 0), the keyboard's device, the game mouse and the key
    // mapper (both priority 1, the key mapper added last so that it runs first).
    static void SetUpControllers();
    // Binds the controller's keys (or joystick sticks and buttons) to the script's "Input".
    static void MapControllerToScript(McIdentifier controller);
    static GcKeyMapper* GetKeyMapper();
    static GcMP3Player* GetMP3Player();

    // The input manager's drivers, as the controller set-up found them.
    static McInputDriver** sDrivers;
    static unsigned short sNumDrivers;
    static McAutoRefPtr<GcMouseDriver> sMouseDriver;
    static McAutoRefPtr<GcKeyMapper> sKeyMapper;
    // The hero, null while there is none; the game camera.
    static GcRuk* sRuk;
    static GcZorvCamera* sCamera;
    // The game camera plays a cut-scene (its script mode).
    static bool InCutScene();
    // The main view: the primary screen's first view 'MnVw', or null; not counted.
    static GcViewPort* GetMainView();
    // The primary screen's size in pixels.
    static float GetResolutionWidth();
    static float GetResolutionHeight();
    // The identifier of the main view, its renderer and its camera node.
    static constexpr McIdentifier kMainViewID{MrFourCC("MnVw")};
    // Made by the controllers' set-up; nothing reads it.
    static McAutoRefPtr<McScreenShot> sPrintScreen;

    // The art block archive; its directory is searched by every whole-file load.
    static McBlockFile sArtBlockFile;

    // The scene: the master node and its eight groups (moving lights, area, unlit, static
    // lights, shadows, main, background, transparent); the emitter, particle and projectile
    // groups hang under the transparent group.
    static McAutoRefPtr<McRenderNodeGroup> sMasterNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainMovingLightNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainStaticLightNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainAreaNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainNoLightNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainShadowNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainBackNode;
    static McAutoRefPtr<GcRenderNodeGroup> sMainTransNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainEmitterNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainParticleNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainProjectileNode;

    static McAutoRefPtr<GcDebugOptions> mDebugOptions;
    // The game's script machine, made on "/Root/Data/base.osi" by the set-up.
    static McAutoRefPtr<McOSIVirtualMachine> sVM;
    // The context provider under which the script's input triggers are filed.
    static constexpr McIdentifier kScriptProvider{MrFourCC("scrP")};

protected:
    // The scene's groups with their render-mode words, the directors, the ambient light, the
    // conversation engine, the caustic frames and the music player.
    static void SetUpDatabase();
    static void CleanUpDatabase();
    static void CleanUpDirectors();
    // The BA group (priority 1) and the collision-physics group (priority 0, added last so that
    // it runs before the controller process).
    static void SetUpCollisions();
    // Steps that have nothing to do; the sequences call them all the same.
    static void SetPerformanceGraph() {}
    static void CleanPerformanceGraph() {}
    // Empties the collision group's registries while what their entries withdraw from (tweak
    // values, directors) still stands.
    static void CleanUpCollisions();
    static void CleanUpControllers() {}
    static void CleanUpMountVolume() {}

    // Mounts the executable's directory as "Root" and makes it the current directory. A
    // missing or unreadable "Data" folder there is reported in a message box and raises
    // kFileNotFound: nothing of the game can run without it.
    static void SetUpMountVolume();
    // Makes the script machine, runs "Setup" once and queues the "Process" process.
    static void SetUpScripting();
    static void CleanUpScripting();
    // The main renderer ('MnVw', current) and the HUD renderer ('HdDr').
    static void SetUpRenderer();
    // The HUD's orthographic camera in a node registered as 'orth', running at priority 1.
    static void SetUpCamera();
    // The main view (with the game camera, published as sCamera) and the HUD view over it.
    static void SetUpView();
    // The renderers, the camera and the views stay registered until the program ends.
    static void CleanUpRenderer() {}
    static void CleanUpCamera() {}
    static void CleanUpView() {}

private:
};
