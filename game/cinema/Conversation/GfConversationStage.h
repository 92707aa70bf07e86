#pragma once
// The scene around a conversation: directions and headings between the speakers, the band the
// main view narrows to above the lines, and what the game had before the first of a talk and a
// cut-scene took it over (the whole screen, its field of view, the follow camera) given back
// when the last of them ends.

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
// screen and GrLetterboxHeight high from the top, the camera at a 30-degree field of view.
void GrConversationNarrowView();
// The game's own field of view in degrees: the one a running talk or a cut-scene holding the
// game saved as the first of them began, else the camera's.
float GrGameFieldOfView();
// The last of a talk and a cut-scene to end gives the game back: the main view on the whole
// screen, the camera at the game's field of view (degrees) in its follow mode.
void GrGiveTheGameBack(float gameFovDegrees);
// A talk's end: a cut-scene still holding the game takes its view back, else the game is given
// back.
void GrConversationRestoreView(float gameFovDegrees);
