#include "Area/Loading/GfLoadingBar.h"

#include "overlay/Fonts/MfTextObject.h"
#include "render/MfScreen.h"

namespace {

constexpr const char* kDots = "................";

} // namespace

GcLoadingBar::GcLoadingBar(McTextObject* progress, McTextObject* track) : mProgress(progress), mTrack(track)
{
}

void GcLoadingBar::Step(MtUInt16 step) const
{
    McFixedStringTemplate<255> text;
    if (step >= 1 && step <= kFullBar)
        text.Init(kDots, step);
    mProgress->mString = text;
    if (step < kFullBar)
        mTrack->mString = kDots;
    Frame();
}

void GcLoadingBar::Frame() const
{
    McScreenManager::sPrimaryScreen->RenderLoop();
}
