#pragma once
// What the hero's attacks measure: where a character or area object stands, its radius and top
// (0 without a volume), the hero's forward direction, a character's input context, and the
// contact of a target with the hero's body.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

class GcCharacter;
class GcCollisionPhysics;
class GcMoveInterpreter;

McPoint3d GrPositionOf(const GcMoveInterpreter* mover);
float GrRadiusOf(const GcCollisionPhysics* physics);
float GrTopOf(const GcCollisionPhysics* physics);
// The forward vector made unit length; +z when it has (nearly) none.
McVector GrForwardOf(const GcCharacter& character);
// The top of the character's context stack; its provider is made when missing.
McIdentifier GrInputContextOf(const GcCharacter& character);
// Driven by its AI (the 'aiin' context) and not benign.
bool GrIsHostileAI(const GcCharacter& character);
// The point at the target's distance straight ahead of the hero lies within the given reach of
// the target.
bool GrAheadOf(const GcCharacter& hero, const McPoint3d& target, float reach);
