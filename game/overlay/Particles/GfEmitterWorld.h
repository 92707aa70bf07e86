#pragma once
// What emitter functions read of the game world: the hero, a character by its identifier,
// their places and angles, and a bone's matrix. Each answers null or leaves things alone
// when there is nothing to read.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"

class GcCharacter;
struct McFastMatrix;

// The character registered as the hero ('cnt1'), or null.
const GcCharacter* GrEmitterHero();
// The character registered under the identifier, or null.
const GcCharacter* GrEmitterCharacter(MtULong id);
// Zero without a move interpreter.
McPoint3d GrCharacterPosition(const GcCharacter& character);
McPoint3d GrCharacterAngles(const GcCharacter& character);
// The bone's world matrix, or null when the character has no such bone.
const McFastMatrix* GrBoneMatrix(const GcCharacter& character, MtULong bone);
