// Circular and sideways motion, and values taken from the game world: the camera's water,
// the hero's speed and a character's bones.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfIdentifier.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFuncArgs.h"
#include "overlay/Particles/GfEmitterRanges.h"
#include "overlay/Particles/GfEmitterWorld.h"

#include <array>
#include <cmath>

namespace {

// Advances an angle in radians by the share of a full turn that the step covers. With a period of
// 2 and a step of 0.5 it adds a quarter turn, about 1.57. A zero period leaves the angle alone
// rather than dividing by zero, and the sum is not wrapped.
bool AdvanceAngle(GcEmitter*, double, double step, MtULong, const GtEmitterArg* a)
{
    const float period = GrArgFloat(a[1]);
    if (period == 0.0f)
        return true;
    const float increment = float(step / period * 6.2831855f);
    GrSetArgFloat(a[0], GrArgFloat(a[0]) + increment);
    return true;
}

bool SetCircleXZ(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const double angle = GrArgFloat(a[1]);
    const float radius = GrArgFloat(a[2]);
    // The old vector is read first so that its y survives; only x and z are replaced. Angle 0 with
    // radius 2 gives x 0 and z 2.
    McPoint3d v = GrArgVector(a[0]);
    v.mX = float(std::sin(angle) * radius);
    v.mZ = float(std::cos(angle) * radius);
    GrSetArgVector(a[0], v);
    return true;
}

bool RandomSideways(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const McPoint3d along = GrArgVector(a[2]);
    // A quarter turn of the direction's ground part, at right angles to it: (0, 0, 1) becomes (1,
    // 0, 0).
    McPoint3d w(along.mZ, 0.0f, -along.mX);
    const float length = std::sqrt(w.mX * w.mX + w.mZ * w.mZ);
    if (length > 0.00001f) {
        const float inverse = 1.0f / length;
        w = {w.mX * inverse, 0.0f, w.mZ * inverse};
    } else {
        // A vertical or zero direction has no ground part to normalise, so a fixed horizontal axis
        // stands in.
        w = {0.0f, 0.0f, 1.0f};
    }
    float s;
    // One draw sets the signed length, so a range from -1 to 1 reaches both sides.
    GrReadRange<GcFloatRange>(a[1].mpWord).GetValue(&s);
    GrSetArgVector(a[0], {w.mX * s, w.mY * s, w.mZ * s});
    return true;
}

// A nonzero constant shows the emitter only under water, zero only out of it. Having no camera
// counts as out of water.
bool ShowWhenUnderWater(GcEmitter* e, double, double, MtULong, const GtEmitterArg* a)
{
    const bool underWater = GcGame::sCamera && GcGame::sCamera->IsUnderWater();
    e->Show((a[0].mValue != 0) == underWater);
    return true;
}

bool SetRateByHeroSpeed(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const GcCharacter* hero = GrEmitterHero();
    if (!hero || !hero->mMotionSystem)
        return true;
    const McVector v = hero->mMotionSystem->GetVelocity();
    // This is the squared speed, which spares a square root; the limits below are squares too, so
    // 4 means a speed of 2.
    const double s = double(v.mX) * v.mX + double(v.mY) * v.mY + double(v.mZ) * v.mZ;
    struct Row {
        double below;
        float rate;
        MtLong count;
    };
    // The first row whose limit lies above the squared speed wins, so the rows must stay in rising
    // order. A speed of 5 gives 25, which passes 4 but not 40, and so rate 0.2 and count 4. From
    // 6000 up no row matches and the defaults above stay.
    static constexpr Row kRows[] = {{4, 0.0f, 0}, {40, 0.2f, 4}, {1000, 0.5f, 8}, {6000, 1.0f, 8}};
    float rate = 1.2f;
    MtLong count = 8;
    for (const Row& row : kRows)
        if (s < row.below) {
            rate = row.rate;
            count = row.count;
            break;
        }
    GrSetArgFloat(a[0], rate);
    *a[1].mpWord = MtULong(count);
    return true;
}

// The character's identifier is read from a data word at run time. When the character or the
// chosen bone is missing, a[0] keeps its old value.
bool GetRandomBonePosition(GcEmitter*, double, double, MtULong, const GtEmitterArg* a)
{
    const GcCharacter* character = GrEmitterCharacter(*a[1].mpWord);
    if (!character)
        return true;
    static constexpr std::array<const char*, 13> kBones = {
        "Bip01_R_Thigh", "Bip01_L_Thigh",    "Bip01_R_Calf",     "Bip01_L_Calf",    "Bip01_R_Foot",
        "Bip01_L_Foot",  "Bip01_R_UpperArm", "Bip01_L_UpperArm", "Bip01_R_Forearm", "Bip01_L_Forearm",
        "Bip01_R_Hand",  "Bip01_L_Hand",     "Bip01_Head"};
    const char* name = kBones[std::size_t(GrEmitterPick(MtLong(kBones.size())))];
    // The fourth row of the matrix holds the bone's position.
    if (const McFastMatrix* bone = GrBoneMatrix(*character, MrHashString(_McBaseString(name))))
        GrSetArgVector(a[0], {bone->_41, bone->_42, bone->_43});
    return true;
}

} // namespace

void GrAddEmitterWorldFuncs(GtEmitterFuncEntry* table)
{
    GrAddEmitterFunc(table, 150, GrBatchEntry<AdvanceAngle, 2>("ww", 1));
    GrAddEmitterFunc(table, 151, GrBatchEntry<SetCircleXZ, 3>("vww", 1));
    GrAddEmitterFunc(table, 152, {RandomSideways, "vfv"});
    GrAddEmitterFunc(table, 153, {ShowWhenUnderWater, "k"});
    GrAddEmitterFunc(table, 154, {SetRateByHeroSpeed, "ww"});
    GrAddEmitterFunc(table, 155, {GetRandomBonePosition, "vw"});
}
