#include "render/MfScreen.h"

McScreen* McScreenManager::sPrimaryScreen = nullptr;

void McScreen::Reset(const McScreenData& data)
{
    mScreenData = data;
}

void McScreen::Display(bool show)
{
    if (show != mDisplayed)
        mDisplayed = show;
}

void McScreen::RenderLoop() {}

void MrInitScreenManager(bool stop)
{
    if (!stop) {
        McScreenManager::sPrimaryScreen = new McScreen(0);
        return;
    }
    delete McScreenManager::sPrimaryScreen;
}
