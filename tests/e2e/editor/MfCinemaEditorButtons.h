#pragma once
// Where the cut-scene editor's buttons are on a 640 by 480 picture, for the tests that click them.
#include "base/MfTypes.h"

struct MtPlace {
    MtUInt16 x, y;
};

// The middle of a button (GcCinemaEditor::MeButton).
inline MtPlace MrCinemaEditorButtonMiddle(MtUInt8 button)
{
    constexpr MtUInt16 kLeft[] = {10, 35, 60, 95, 120, 155, 180, 215, 400, 425, 460, 485};
    return {MtUInt16(kLeft[button] + 12), 462};
}
