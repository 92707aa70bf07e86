#pragma once
// The scene around a conversation: directions and headings between the speakers, the band the
// main view narrows to above the lines, and the whole screen and the follow camera given back.

#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

// The vector (with its height dropped when flat) divided by its length, or +z when it is
// 0.00001 long or less.
McVector GrConversationDirection(const McVector& v, bool flat);
// The heading in degrees from a viewer at from towards a target at to.
float GrConversationHeading(const McPoint3d& from, const McPoint3d& to);
// The screen's width and height in pixels.
void GrConversationScreenSize(float& width, float& height);
// The main view narrowed to the letterbox above the lines and the prompt, a band as wide as the
// screen and GrLetterboxHeight high from the top, the camera at a 30-degree field of view;
// returns the field of view it had, in degrees.
float GrConversationNarrowView();
// The main view on the whole screen again, the camera at the saved field of view (degrees) in
// its follow mode; while a cut-scene holds the game, the view stays its letterbox and the camera
// goes back to the scene's track.
void GrConversationRestoreView(float savedFovDegrees);
