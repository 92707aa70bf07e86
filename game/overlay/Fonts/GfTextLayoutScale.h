#pragma once
// The scale of the texts the game lays out for a screen 640 pixels wide and stands from the
// screen's foot: the width over 640 on screens up to the shape of 16:9. On a wider screen that
// scale lifts them above the top edge, so there the height over 360 (640 wide at 16:9) takes
// its place, and the layout stands inside as it does at 16:9. Worked in the caller's precision.

template <typename T> T GrTextLayoutScale(T width, T height)
{
    if (width * T(9) <= height * T(16))
        return (width * T(0.5)) * T(0.003125);
    return height / T(360);
}
