#pragma once
// The music player, as far as the window needs it: music pauses while the game's window
// is in the background.

class GcMP3Player {
public:
    virtual ~GcMP3Player() = default;

    // When music is playing, pauses it and remembers that the window paused it.
    void WindowPause();
    // When the window paused the music, resumes it.
    void WindowUnPause();
    // The music's master volume in percent (0 to 100), applied to every track played.
    void SetMasterVolume(float volume) { mMasterVolume = volume; }

    float mMasterVolume = 100.0f;

    bool mPlaying = false;
    bool mWindowPaused = false;
};
