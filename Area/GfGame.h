#pragma once
// The game: its set-up and clean-up, its pause, and the switches the main loop and the
// window read.

class GcMP3Player;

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

private:
    static bool sUseRealBeforePause;
};
