// The loading bar: a row of progress dots over a track of sixteen, shown in a frame rendered
// on the spot, since the load runs inside one pass of the frame loop.
#include "Area/Loading/GfAreaLoader.h"
#include "overlay/Fonts/MfTextObject.h"
#include "render/MfScreen.h"

namespace {

constexpr MtUInt16 kFullBar = 16;
constexpr const char* kDots = "................";

} // namespace

void GcAreaLoader::ShowLoadingBar(MtUInt16 step, McTextObject* progress, McTextObject* track)
{
    McFixedStringTemplate<255> text;
    if (step >= 1 && step <= kFullBar)
        text.Init(kDots, step);
    progress->mString = text;
    if (step < kFullBar)
        track->mString = kDots;
    McScreenManager::sPrimaryScreen->RenderLoop();
}
