#pragma once
// Where the game's screens, laid out for a picture of 640 by 480 pixels, stand in a picture of
// any size and shape. Each piece names how it stands, and every layout point it has is mapped by
// the same scale and offset, so that its parts stay together and inside the picture. At 640 by
// 480 every stand maps each point onto itself.

// How a piece of the 640 by 480 layout stands in the picture.
enum class MeLayoutStand {
    // A whole screen: the layout as large as the picture holds it with its 4:3 shape, centred.
    kWhole,
    // A piece at the foot, as the texts under the view stand: at their scale (GrTextLayoutScale),
    // centred across and standing on the foot, measured from the foot's middle. Its part below
    // 120 in the layout lies inside the picture at every shape.
    kFoot,
    // A piece at the right edge: at the texts' scale, standing on the right edge, centred down.
    // Its part between 60 and 420 down the layout lies inside the picture at every shape.
    kRightEdge,
};

// A rectangle in the picture's pixels (or the layout's), y downward.
struct MtLayoutRect {
    float mLeft, mTop, mRight, mBottom;
};

// The layout in the picture: its point (x, y) shows at (X(x), Y(y)), its lengths times mScale.
// Points are measured from the layout's anchor (mAnchorX, mAnchorY), which shows at (mX, mY) to
// the bit: the top left for a whole screen and the right edge, the middle of the foot for the
// foot, so that a piece there stands exactly as far from it as it is laid out.
struct MtLayoutPlace {
    float mX = 0.0f, mY = 0.0f, mScale = 1.0f;
    float mAnchorX = 0.0f, mAnchorY = 0.0f;

    float X(float x) const { return mX + (x - mAnchorX) * mScale; }
    float Y(float y) const { return mY + (y - mAnchorY) * mScale; }
    MtLayoutRect Rect(const MtLayoutRect& r) const
    {
        return {X(r.mLeft), Y(r.mTop), X(r.mRight), Y(r.mBottom)};
    }
};

// The place of a piece that stands so, in a picture width by height pixels.
MtLayoutPlace GrLayoutPlace(MeLayoutStand stand, float width, float height);
// The same in the game's picture, the primary screen's resolution.
MtLayoutPlace GrLayoutPlace(MeLayoutStand stand);
