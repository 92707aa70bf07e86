#include "Audio/GfMP3Player.h"

void GcMP3Player::WindowPause()
{
    if (!mPlaying)
        return;
    mPlaying = false;
    mWindowPaused = true;
}

void GcMP3Player::WindowUnPause()
{
    if (!mWindowPaused)
        return;
    mWindowPaused = false;
    mPlaying = true;
}
