#pragma once
// Shows the world ray casts the moving models a character touched, for one of its passes.

#include "Character/GfCharacter.h"
#include "Object/Octree/GfOctreeDirector.h"

// While it lives, every GcOctreeDirector::CastRay also tests the character's touched models, so
// its motion meets the objects pressing on it; afterwards casts test the world alone, also
// when the pass ends in an error.
class CharacterCollisionScope {
public:
    explicit CharacterCollisionScope(GcCharacter& character)
    {
        GcOctreeDirector::sCollisionModel = &character.mCollisionArray;
    }
    ~CharacterCollisionScope() { GcOctreeDirector::sCollisionModel = nullptr; }
    CharacterCollisionScope(const CharacterCollisionScope&) = delete;
    CharacterCollisionScope& operator=(const CharacterCollisionScope&) = delete;
};
