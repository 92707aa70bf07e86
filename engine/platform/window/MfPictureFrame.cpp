#include "platform/window/MfPictureFrame.h"

#include <algorithm>
#include <cstdint>

namespace {

MtPictureFrame sShown;

// The nearest whole number to a * b / c, for positive sides.
int Scaled(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return int((2 * a * b + c) / (2 * c));
}

} // namespace

MtPictureFrame MrFitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight)
{
    MtPictureFrame frame;
    frame.mPictureWidth = std::max(pictureWidth, 1);
    frame.mPictureHeight = std::max(pictureHeight, 1);
    frame.mWindowWidth = std::max(windowWidth, 1);
    frame.mWindowHeight = std::max(windowHeight, 1);
    const std::int64_t pw = frame.mPictureWidth, ph = frame.mPictureHeight;
    const std::int64_t ww = frame.mWindowWidth, wh = frame.mWindowHeight;
    frame.mWidth = frame.mWindowWidth;
    frame.mHeight = frame.mWindowHeight;
    // Compared crosswise, exactly: a picture of the window's shape is scaled to the window's very
    // sides, so only a shape that differs gets bars.
    if (ww * ph > wh * pw)
        frame.mWidth = std::max(Scaled(wh, pw, ph), 1);
    else
        frame.mHeight = std::max(Scaled(ww, ph, pw), 1);
    frame.mX = (frame.mWindowWidth - frame.mWidth) / 2;
    frame.mY = (frame.mWindowHeight - frame.mHeight) / 2;
    return frame;
}

void MrSetShownPicture(const MtPictureFrame& frame)
{
    sShown = frame;
}

const MtPictureFrame& MrShownPicture()
{
    return sShown;
}
