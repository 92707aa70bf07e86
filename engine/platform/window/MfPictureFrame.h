#pragma once
// Where the picture the game draws shows in its window: as large as the window allows with the
// picture's own shape, centred, the rest of the window black (bars at the sides, or above and
// below). The presentation draws the picture there and the pointer is read through the same frame,
// so that a pointer lands on the picture where the picture shows it.

struct MtPictureFrame {
    // The picture's size and the window's drawable size, in pixels.
    int mPictureWidth = 1, mPictureHeight = 1;
    int mWindowWidth = 1, mWindowHeight = 1;
    // The picture's place in the window, from the window's top-left corner.
    int mX = 0, mY = 0, mWidth = 1, mHeight = 1;

    // Picture pixels per window pixel along each axis.
    float ScaleX() const { return float(mPictureWidth) / float(mWidth); }
    float ScaleY() const { return float(mPictureHeight) / float(mHeight); }
    // Whether the picture covers the whole window, with no bars.
    bool Fills() const { return mWidth == mWindowWidth && mHeight == mWindowHeight; }
};

// The frame of a picture in a window. A picture of the window's shape fills it; a size of no
// pixels is taken as one pixel.
MtPictureFrame MrFitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

// The frame the last picture shown was shown in (set by the presentation at each frame); one that
// fills its window until a picture is shown.
void MrSetShownPicture(const MtPictureFrame& frame);
const MtPictureFrame& MrShownPicture();
