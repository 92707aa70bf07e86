#pragma once
// The follow camera's eye checked against the current area's collision, for the runs of the
// sample level: the eye must see the point it follows on the hero (no collision polygon between
// them, so the eye is neither inside a wall nor behind one), must not come against that point
// while the hero shows; and while the hero hangs on a vine, or the eye stands at its follow
// distance with the view not tilted up, the last frame must draw the shown hero's head inside it.

#include <string>

// What is wrong with the eye the camera's last update placed, or "" when nothing is, or when the
// camera does not follow the hero or has just taken a reset.
std::string MrFollowEyeFault();
