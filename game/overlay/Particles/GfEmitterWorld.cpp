/*
 * Finds characters through the model director and reads their place, angles and bones for the
 * emitter functions, which must check for null before using a character or matrix.
 */
#include "overlay/Particles/GfEmitterWorld.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfSharedConstants.h"

const GcCharacter* GrEmitterHero()
{
    return GrEmitterCharacter(kCont1.mIdentifier);
}

const GcCharacter* GrEmitterCharacter(MtULong id)
{
    // The cast also gives null when the identifier belongs to a model that is not a character.
    return dynamic_cast<const GcCharacter*>(GcModelDirector::Get(McIdentifier(id)));
}

McPoint3d GrCharacterPosition(const GcCharacter& character)
{
    return character.mMoveInterpreter ? character.mMoveInterpreter->mPosition : kZeroPoint3d;
}

McPoint3d GrCharacterAngles(const GcCharacter& character)
{
    return character.mMoveInterpreter ? character.mMoveInterpreter->mEulerAngles : kZeroPoint3d;
}

const McFastMatrix* GrBoneMatrix(const GcCharacter& character, MtULong bone)
{
    const MtULong i = character.GetBoneIndex(McIdentifier(bone));
    // The pointer leads into the character's own matrix list, so use it at once and do not keep
    // it.
    return i == GcCharacter::kNoBone || character.mMatrixList.empty() ? nullptr : &character.mMatrixList[i];
}
