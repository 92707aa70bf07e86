#pragma once
// The band at the top of the picture a scene's view narrows to while its lines stand under it:
// a conversation's and a cut-scene's.

#include "base/MfTypes.h"

// The band's height in a picture width by height pixels: 9/16 of the width, truncated, cut short
// on a picture wider than 4:3 where the band of the lines at the foot begins, so that the lines
// stand under the scene and inside the picture at every shape.
MtLong GrLetterboxHeight(float width, float height);
