#pragma once
// Where an editor's controls, laid out for 640 by 480, stand in the picture: by the layout place
// of their stand, in whole pixels truncated toward zero, as the controls' 16-bit corners take
// them. At 640 by 480 every point and length is its own.

#include "base/MfTypes.h"
#include "overlay/Hud/GfLayoutPlace.h"

class GcEditorPlace {
public:
    // In the game's picture, the primary screen's resolution.
    explicit GcEditorPlace(MeLayoutStand stand) : mPlace(GrLayoutPlace(stand)) {}

    MtUInt16 X(float x) const { return Pixels(mPlace.X(x)); }
    MtUInt16 Y(float y) const { return Pixels(mPlace.Y(y)); }
    // A length of the layout in the picture, worked unrounded.
    float Scaled(float length) const { return length * mPlace.mScale; }
    float Scale() const { return mPlace.mScale; }

    static MtUInt16 Pixels(float value) { return MtUInt16(MtLong(value)); }

private:
    MtLayoutPlace mPlace;
};
