// Motion, timers, and placement on the camera, the hero, a character or one of its bones.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterWorld.h"

#include <cmath>

namespace {

McPoint3d Scaled(const McPoint3d& v, float s)
{
    return {v.mX * s, v.mY * s, v.mZ * s};
}

// The velocity changes first and the new one moves the position. From position 0 with velocity 2,
// acceleration 4 and step 0.5, the velocity becomes 4 and the position 2. Without an acceleration
// place the velocity is not written.
bool IntegrateVector(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    const float s = float(step);
    McPoint3d velocity = GrArgVector(a[1]);
    if (a[2].IsPlace()) {
        velocity = velocity + Scaled(GrArgVector(a[2]), s);
        GrSetArgVector(a[1], velocity);
    }
    GrSetArgVector(a[0], GrArgVector(a[0]) + Scaled(velocity, s));
    return true;
}

// The same order as IntegrateVector: a[1] is read again after it is stored, so the value moves at
// the new rate. The products are worked in double and rounded to float at each store.
bool IntegrateFloat(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    if (a[2].IsPlace())
        GrSetArgFloat(a[1], float(GrArgFloat(a[1]) + GrArgFloat(a[2]) * step));
    GrSetArgFloat(a[0], float(GrArgFloat(a[0]) + GrArgFloat(a[1]) * step));
    return true;
}

// Lengthens the vector along its own direction by speed x step. With (3, 0, 4), speed 10 and step
// 0.5, the direction is (0.6, 0, 0.8) and the result (6, 0, 8). A vector of almost no length has
// no direction to keep, so it grows along z. The optional a[2] changes the speed first.
bool AccelerateAlongVector(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    const McPoint3d v = GrArgVector(a[0]);
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    const McPoint3d direction = length > 0.00001f ? Scaled(v, 1.0f / length) : McPoint3d(0.0f, 0.0f, 1.0f);
    if (a[2].IsPlace())
        GrSetArgFloat(a[1], float(GrArgFloat(a[1]) + GrArgFloat(a[2]) * step));
    GrSetArgVector(a[0], v + Scaled(direction, GrArgFloat(a[1]) * float(step)));
    return true;
}

// False, which stops the list, once the time is used up: 0.05 with steps of 0.03 leaves 0.02 and
// passes, then falls below 0 and fails. A run with step 0 neither counts nor fails, even if the
// timer is already at 0.
bool CountDownTime(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    if (step == 0.0)
        return true;
    GrSetArgFloat(a[0], GrArgFloat(a[0]) - float(step));
    return GrArgFloat(a[0]) > 0.0f;
}

// Counts runs whatever their length, in an integer place. A count of 3 passes twice, at 2 and 1,
// and fails on the third run at 0.
bool CountDownRuns(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    if (step == 0.0)
        return true;
    *a[0].mpWord = MtULong(GrArgInt(a[0]) - 1);
    return GrArgInt(a[0]) > 0;
}

McPoint3d Offset(const McPoint3d& at, const GtEmitterArg& offset)
{
    return offset.IsPlace() ? at + GrArgVector(offset) : at;
}

// The offset is required here, so it is read without asking IsPlace. With no camera the emitter
// stays where it is and the list goes on.
bool PlaceAtCamera(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    if (GcGame::sCamera)
        e->SetPosition(GcGame::sCamera->mCameraPosition + GrArgVector(a[0]));
    return true;
}

bool PlaceAtHero(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* hero = GrEmitterHero())
        e->SetPosition(Offset(GrCharacterPosition(*hero), a[0]));
    return true;
}

// The word in a[0] says which character. If none is found the position is left alone, and the
// result is still true so that the later entries run.
bool PlaceAtCharacter(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* character = GrEmitterCharacter(*a[0].mpWord))
        e->SetPosition(Offset(GrCharacterPosition(*character), a[1]));
    return true;
}

// The bone's position is the fourth row of its matrix. The offset is added as it stands and
// doesn't turn with the bone, unlike in PlaceAtBoneOffset.
bool PlaceAtBone(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    const GcCharacter* character = GrEmitterCharacter(*a[0].mpWord);
    const McFastMatrix* bone = character ? GrBoneMatrix(*character, *a[1].mpWord) : nullptr;
    if (bone)
        e->SetPosition(Offset({bone->_41, bone->_42, bone->_43}, a[2]));
    return true;
}

bool PlaceAtBoneOffset(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    const GcCharacter* character = GrEmitterCharacter(*a[0].mpWord);
    const McFastMatrix* bone = character ? GrBoneMatrix(*character, *a[1].mpWord) : nullptr;
    if (!bone)
        return true;
    // Set before the offset is looked at, so that both early returns below leave the emitter on
    // the bone itself.
    e->SetPosition({bone->_41, bone->_42, bone->_43});
    if (!a[2].IsPlace())
        return true;
    // The offset is in the bone's own frame: a point carried by the bone's matrix.
    const McPoint3d o = GrArgVector(a[2]);
    // With a fourth column of 0, 0, 0, 1 this is 1 and the division changes nothing. A w near 0
    // can't be divided by.
    const float w = o.mX * bone->_14 + o.mY * bone->_24 + o.mZ * bone->_34 + bone->_44;
    if (std::fabs(w) < 1e-30f)
        return true;
    e->SetPosition({(o.mX * bone->_11 + o.mY * bone->_21 + o.mZ * bone->_31 + bone->_41) / w,
                    (o.mX * bone->_12 + o.mY * bone->_22 + o.mZ * bone->_32 + bone->_42) / w,
                    (o.mX * bone->_13 + o.mY * bone->_23 + o.mZ * bone->_33 + bone->_43) / w});
    return true;
}

// Writes the position into a place and doesn't move the emitter. Without a hero the place keeps
// its last value.
bool GetHeroPosition(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* hero = GrEmitterHero())
        GrSetArgVector(a[0], GrCharacterPosition(*hero));
    return true;
}

bool GetHeroAngles(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* hero = GrEmitterHero())
        GrSetArgVector(a[0], GrCharacterAngles(*hero));
    return true;
}

// A velocity divides by the step, so a run without one (an init list) leaves the place.
void SetVelocity(const GcCharacter* character, double step, const GtEmitterArg& out)
{
    // A move from (0, 0, 0) to (1, 0, 0) in a step of 0.5 gives (2, 0, 0). The null test lets
    // callers hand over a lookup's result unchecked.
    if (character && step > 0.0 && character->mMotionSystem)
        GrSetArgVector(out, Scaled(character->mMotionSystem->mNewLoc - character->mMotionSystem->mObjLoc,
                                   1.0f / float(step)));
}

bool GetHeroVelocity(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    SetVelocity(GrEmitterHero(), step, a[0]);
    return true;
}

// The output comes first and the character second, the reverse of PlaceAtCharacter.
bool GetCharacterPosition(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* character = GrEmitterCharacter(*a[1].mpWord))
        GrSetArgVector(a[0], GrCharacterPosition(*character));
    return true;
}

bool GetCharacterAngles(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    if (const GcCharacter* character = GrEmitterCharacter(*a[1].mpWord))
        GrSetArgVector(a[0], GrCharacterAngles(*character));
    return true;
}

bool GetCharacterVelocity(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    SetVelocity(GrEmitterCharacter(*a[1].mpWord), step, a[0]);
    return true;
}

} // namespace

void GrAddEmitterMotionFuncs(GtEmitterFuncEntry* table)
{
    // The 3 must cover the highest argument the function reads, since a batch run builds only that
    // many and one empty one. The bits 0b11 mark a[0] and a[1] as written; a[2] is only read.
    GrAddEmitterFunc(table, 30, GrBatchEntry<IntegrateVector, 3>("vvp", 0b11));
    GrAddEmitterFunc(table, 31, GrBatchEntry<IntegrateFloat, 3>("wwo", 0b11));
    GrAddEmitterFunc(table, 32, GrBatchEntry<AccelerateAlongVector, 3>("vwo", 0b11));
    GrAddEmitterFunc(table, 33, GrBatchEntry<CountDownTime, 1>("w", 1));
    GrAddEmitterFunc(table, 34, GrBatchEntry<CountDownRuns, 1>("w", 1));
    // This entry and the four after it move the emitter itself, an effect outside their places, so
    // they have no batch form.
    GrAddEmitterFunc(table, 35, {PlaceAtCamera, "v"});
    GrAddEmitterFunc(table, 36, {PlaceAtHero, "p"});
    GrAddEmitterFunc(table, 37, {PlaceAtCharacter, "wp"});
    GrAddEmitterFunc(table, 38, {PlaceAtBone, "wwp"});
    GrAddEmitterFunc(table, 39, {PlaceAtBoneOffset, "wwp"});
    GrAddEmitterFunc(table, 40, {GetHeroPosition, "v"});
    GrAddEmitterFunc(table, 41, {GetHeroAngles, "v"});
    GrAddEmitterFunc(table, 42, {GetHeroVelocity, "v"});
    GrAddEmitterFunc(table, 43, {GetCharacterPosition, "vw"});
    GrAddEmitterFunc(table, 44, {GetCharacterAngles, "vw"});
    GrAddEmitterFunc(table, 45, {GetCharacterVelocity, "vw"});
}
