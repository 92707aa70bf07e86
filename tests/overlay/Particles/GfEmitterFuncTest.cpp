// Every emitter function run from a class's list on an emitter's data words, against values
// worked by hand.
#include "tests/overlay/Particles/EmitterFuncCase.h"

#include <cmath>

namespace {

// Run zeroes words 3 to 39 before it writes a case's mBefore, so a word the case doesn't name
// starts at 0, and a word missing from mAfter goes unchecked. Words 0 to 2 are left alone and hold
// the emitter's position, (0, 10, 0) from the fixture.
TEST_F(EmitterFuncTest, MotionAndTimers)
{
    // A rate changes before the value that depends on it. With a step of 0.1, y velocity goes 0 -
    // 10 x 0.1 = -1 and then y goes 0 - 1 x 0.1 = -0.1. IntegrateFloat gives 2 + 4 x 0.5 = 4, then
    // 1 + 4 x 0.5 = 3. Along a vector, the amount becomes 4 + 12 x 0.5 = 10 and the length 5 + 10
    // x 0.5 = 10, so (3, 0, 4) doubles. A zero vector has no direction and grows along z. N(0) in
    // an optional place switches it off. With a zero step the countdowns neither change nor end.
    const FuncCase cases[] = {
        {"IntegrateVector with acceleration",
         {{30, {E(4), E(7), E(10)}}},
         Join({Vw(7, 1, 0, 0), Vw(10, 0, -10, 0)}),
         Join({Vw(4, 0.1f, -0.1f, 0), Vw(7, 1, -1, 0)}),
         0.1},
        {"IntegrateVector without", {{30, {E(4), E(7), N(0)}}}, Vw(7, 2, 0, 4), Vw(4, 1, 0, 2)},
        {"IntegrateFloat: the rate changes first",
         {{31, {E(4), E(5), E(6)}}},
         {Fw(4, 1), Fw(5, 2), Fw(6, 4)},
         {Fw(4, 3), Fw(5, 4)}},
        {"AccelerateAlongVector on a zero vector", {{32, {E(4), E(7), N(0)}}}, {Fw(7, 2)}, Vw(4, 0, 0, 1)},
        {"AccelerateAlongVector with a changing amount",
         {{32, {E(4), E(7), E(8)}}},
         Join({Vw(4, 3, 0, 4), {Fw(7, 4), Fw(8, 12)}}),
         Join({Vw(4, 6, 0, 8), {Fw(7, 10)}})},
        {"AccelerateAlongVector upward",
         {{32, {E(4), E(7), E(8)}}},
         Join({Vw(4, 0, 3, 4), {Fw(7, 4), Fw(8, 12)}}),
         Join({Vw(4, 0, 6, 8), {Fw(7, 10)}})},
        {"CountDownTime to zero ends", {{33, {E(4)}}}, {Fw(4, 0.05f)}, {Fw(4, 0)}, 0.05, false},
        {"CountDownTime with time left", {{33, {E(4)}}}, {Fw(4, 1)}, {Fw(4, 0.75f)}, 0.25},
        {"CountDownTime without a step", {{33, {E(4)}}}, {Fw(4, 0.05f)}, {Fw(4, 0.05f)}, 0.0},
        {"CountDownRuns from 1 ends", {{34, {E(4)}}}, {Bw(4, 1)}, {Bw(4, 0)}, 0.1, false},
        {"CountDownRuns without a step", {{34, {E(4)}}}, {Bw(4, 1)}, {Bw(4, 1)}, 0.0},
        {"the hero's and a character's values stay without them",
         {{36, {N(0)}}, {40, {E(4)}}, {42, {E(4)}}, {43, {E(4), E(7)}}, {38, {E(7), E(8), N(0)}}},
         Vw(4, 5, 6, 7),
         Join({Vw(0, 0, 10, 0), Vw(4, 5, 6, 7)})},
        {"the first false result ends the list",
         {{34, {E(4)}}, {51, {E(5), K(9)}}},
         {Bw(4, 1)},
         {Fw(5, 0)},
         0.1,
         false},
    };
    // A case that leaves out the trailing fields runs with a step of 0.5, seed 1 and time 0, and
    // expects the list to return true.
    for (const FuncCase& c : cases)
        Run(c);
}

TEST_F(EmitterFuncTest, StoringAndCopying)
{
    // An E argument given to SetWord stores the word's number, so E(9) leaves 9 and not what word
    // 9 holds. A colour component keeps its low byte: 296 - 256 = 40. Range arguments come as low,
    // high for one component after another, but are stored as the whole low value followed by the
    // whole high value: 10, 20, 30, 40 and on to 80 become (10, 30, 50, 70) and (20, 40, 60, 80).
    const FuncCase cases[] = {
        {"SetWord keeps each kind of argument's word",
         {{50, {E(4), N(-7)}}, {50, {E(5), K(1.5f)}}, {50, {E(6), E(9)}}},
         {},
         {Bw(4, MtULong(-7)), Bw(5, FloatWord(1.5f)), Bw(6, 9)}},
        {"SetFloat, SetColor, SetVector",
         {{51, {E(4), K(2.25f)}}, {52, {E(5), N(10), N(20), N(30), N(296)}}, {53, {E(6), K(1), K(2), K(3)}}},
         {},
         Join({{Fw(4, 2.25f), Cw(5, 10, 20, 30, 40)}, Vw(6, 1, 2, 3)})},
        {"SetVectorDifference is to minus from",
         {{54, {E(4), E(7), E(10)}}},
         Join({Vw(7, 1, 1, 1), Vw(10, 4, 5, 6)}),
         Vw(4, 3, 4, 5)},
        {"ranges pair each component's ends",
         {{55, {E(4), K(1), K(3)}},
          {56, {E(6), N(10), N(20), N(30), N(40), N(50), N(60), N(70), N(80)}},
          {57, {E(8), K(1), K(2), K(3), K(4), K(5), K(6)}}},
         {},
         Join({{Fw(4, 1), Fw(5, 3), Cw(6, 10, 30, 50, 70), Cw(7, 20, 40, 60, 80)},
               Vw(8, 1, 3, 5),
               Vw(11, 2, 4, 6)})},
        {"copies, destination first",
         {{90, {E(4), E(20)}}, {91, {E(5), E(21)}}, {92, {E(6), E(22)}}, {93, {E(7), E(23)}}},
         Join({{Bw(20, 11), Fw(21, 2.5f), Cw(22, 1, 2, 3, 4)}, Vw(23, 7, 8, 9)}),
         Join({{Bw(4, 11), Fw(5, 2.5f), Cw(6, 1, 2, 3, 4)}, Vw(7, 7, 8, 9)})},
        {"the functions that do nothing", {{190, {E(4), K(1)}}, {193, {}}}, {Bw(4, 5)}, {Bw(4, 5)}},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

TEST_F(EmitterFuncTest, VectorArithmetic)
{
    // The first place is the destination, and SubtractVectors takes the third from the second: 1 -
    // 4 = -3. InterpolateVectors gives 4 + 0.25 x (0 - 4) = 3 for y. The two scalings share word
    // 4, so the second works on the first's result: (1, 2, 3) becomes (2, 6, 12) and then (1, 3,
    // 6).
    const FuncCase cases[] = {
        {"AddVectors, SubtractVectors",
         {{110, {E(4), E(10), E(13)}}, {112, {E(7), E(10), E(13)}}},
         Join({Vw(10, 1, 2, 3), Vw(13, 4, 6, 8)}),
         Join({Vw(4, 5, 8, 11), Vw(7, -3, -4, -5)})},
        {"NegateVector", {{113, {E(4)}}}, Vw(4, 1, -2, 0), Vw(4, -1, 2, 0)},
        {"InterpolateVectors a quarter of the way",
         {{114, {E(4), E(10), E(13), E(16)}}},
         Join({Vw(10, 0, 4, 8), Vw(13, 4, 0, 8), {Fw(16, 0.25f)}}),
         Vw(4, 1, 3, 8)},
        {"RotateVector a quarter turn about y takes x to minus z",
         {{115, {E(4), E(10)}}},
         Join({Vw(4, 1, 0, 0), Vw(10, 0, 1.5707964f, 0)}),
         Vw(4, 0, 0, -1)},
        {"ScaleVectorAxes, ScaleVector",
         {{116, {E(4), E(10)}}, {117, {E(4), E(13)}}},
         Join({Vw(4, 1, 2, 3), Vw(10, 2, 3, 4), {Fw(13, 0.5f)}}),
         Vw(4, 1, 3, 6)},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

TEST_F(EmitterFuncTest, AnimationBoundsAndFades)
{
    // CheckBound adds the emitter's height, 10, to the bound of 5, so 14.9 passes and 15.1 ends; a
    // component whose bound is 0 is not tested, which lets x = 100 through. Colour changes are cut
    // to whole numbers before they are added: 255 x 0.1 gives 25, and 5 x 0.1 gives 0. A fade's
    // timer counts down from the first constant to the second: at 1 in a window from 4 to 0, three
    // quarters are done, so 200 towards 0 is 50 and 255 towards 0 is 63.75, stored as 63.
    const FuncCase cases[] = {
        {"SetCirclePoint", {{130, {E(4), E(10), E(11)}}}, {Fw(10, 0), Fw(11, 2)}, Vw(4, 0, 0, 2)},
        {"CheckBound passes below the emitter's height plus the bound",
         {{131, {E(4), E(7)}}},
         Join({Vw(4, 100, 14.9f, 0), Vw(7, 0, 5, 0)}),
         {}},
        {"CheckBound ends above it",
         {{131, {E(4), E(7)}}},
         Join({Vw(4, 0, 15.1f, 0), Vw(7, 0, 5, 0)}),
         {},
         0.5,
         false},
        {"CheckBound below a negative bound",
         {{131, {E(4), E(7)}}},
         Join({Vw(4, 0, 0, -3), Vw(7, 0, 0, -2)}),
         {},
         0.5,
         false},
        {"ChangeFloatAtRate stops at zero", {{132, {E(4), E(5)}}}, {Fw(4, 0.1f), Fw(5, -1)}, {Fw(4, 0)}},
        {"ChangeColorAtRate truncates and stops at 255",
         {{133, {E(4), E(5)}}},
         {Cw(4, 250, 10, 0, 7), Cw(5, 255, 5, 0, 100)},
         {Cw(4, 255, 10, 0, 17)},
         0.1},
        {"ChangeColorAtRate loses a rise below one",
         {{133, {E(4), E(5)}}},
         {Cw(4, 1, 1, 1, 1), Cw(5, 100, 0, 0, 0)},
         {Cw(4, 1, 1, 1, 1)},
         1.0 / 150},
        {"FadeFloat before the window",
         {{134, {E(4), E(5), E(6), E(7), K(2), K(1)}}},
         {Fw(4, 2), Fw(5, 9), Fw(6, 1), Fw(7, 0)},
         {Fw(5, 9)}},
        {"FadeFloat inside",
         {{134, {E(4), E(5), E(6), E(7), K(2), K(1)}}},
         {Fw(4, 1.5f), Fw(6, 1), Fw(7, 0)},
         {Fw(5, 0.5f)}},
        {"FadeFloat a quarter in",
         {{134, {E(4), E(5), E(6), E(7), K(2), K(1)}}},
         {Fw(4, 1.75f), Fw(6, 1), Fw(7, 0)},
         {Fw(5, 0.75f)}},
        {"FadeFloat at its end",
         {{134, {E(4), E(5), E(6), E(7), K(2), K(1)}}},
         {Fw(4, 1), Fw(5, 9), Fw(6, 1)},
         {Fw(5, 0)}},
        {"FadeColor inside",
         {{135, {E(4), E(5), E(6), E(7), K(4), K(0)}}},
         {Fw(4, 1), Cw(6, 0, 200, 100, 255), Cw(7, 100, 0, 100, 0)},
         {Cw(5, 75, 50, 100, 63)}},
        {"FadeVector inside",
         {{136, {E(4), E(5), E(8), E(11), K(4), K(0)}}},
         Join({{Fw(4, 2)}, Vw(8, 0, 2, 4), Vw(11, 4, 2, 0)}),
         Vw(5, 2, 2, 2)},
        {"FadeFloatByCounter",
         {{137, {E(4), E(5), E(6), E(7), N(10), N(0)}}},
         {Bw(4, 5), Fw(6, 0), Fw(7, 1)},
         {Fw(5, 0.5f)}},
        {"FadeColorByCounter at the middle is the truncated mean",
         {{138, {E(4), E(5), E(6), E(7), N(10), N(0)}}},
         {Bw(4, 5), Cw(6, 0, 100, 255, 10), Cw(7, 255, 0, 0, 11)},
         {Cw(5, 127, 50, 127, 10)}},
        {"AddComplementAtRate", {{143, {E(4), E(5), E(6)}}}, {Fw(5, 0.5f), Fw(6, 0.25f)}, {Fw(4, 2)}, 2.0},
        {"AdvanceAngle by a quarter period",
         {{150, {E(4), E(5)}}},
         {Fw(4, 1), Fw(5, 4)},
         {Fw(4, 2.5707964f)},
         1.0},
        {"SetCircleXZ keeps the height",
         {{151, {E(4), E(10), E(11)}}},
         Join({Vw(4, 9, 7, 9), {Fw(11, 3)}}),
         Vw(4, 0, 7, 3)},
    };
    for (const FuncCase& c : cases)
        Run(c);
    // The flag stays set on the shared emitter, so this case has to follow the loop. With it the
    // limit is 5 and no longer 10 + 5, and the earlier case at 14.9 would end instead of passing.
    mEmitter->mFlags |= GcEmitter::kEmitterRelative;
    Run({"CheckBound of relative particles counts from the emitter",
         {{131, {E(4), E(7)}}},
         Join({Vw(4, 0, 5.1f, 0), Vw(7, 0, 5, 0)}),
         {},
         0.5,
         false});
}

// The expected values depend on how many draws a function takes and in what order, so a function
// that drew once more, or drew its components in another order, would fail here even if its
// results were still in range.
TEST_F(EmitterFuncTest, RandomValuesAndChoices)
{
    // Seed 44487: r = 2147431977, r x 2^-31 = 0.99997594; seed -1: r = -48271.
    constexpr float kNearOne = 0.99997594f;
    // Seed -1 gives a negative draw. Its size is used, so the fraction is a small positive one and
    // a result stays at or above the low end of its range.
    constexpr float kSmall = 48271.0f / 2147483648.0f;
    // A float range adds the fraction times the distance between its ends to the smaller end, so 3
    // to 1 gives 1 + 2 x the fraction or its mirror only if the ends were sorted; here the start
    // is the first word: 3 + 2 x kSmall. A colour component from 10 to 12 has three values, and
    // remainder 1 picks 11. The scaled vector uses one draw for its three axes. Weights 3 and 1
    // split remainders 0 to 3 into 0, 1, 2 for the first colour and 3 for the second.
    // RandomSideways has both ends at 2, so its length is known whatever is drawn.
    const FuncCase cases[] = {
        {"a float range draws from its low end up",
         {{70, {E(4), E(10)}}},
         {Fw(10, 0), Fw(11, 10)},
         {Fw(4, 10 * kNearOne)},
         0.5,
         true,
         44487},
        {"a reversed float range draws above its low end",
         {{70, {E(4), E(10)}}},
         {Fw(10, 3), Fw(11, 1)},
         {Fw(4, 3 + 2 * kSmall)},
         0.5,
         true,
         -1},
        {"a colour range: 48271 mod 3 is 1",
         {{71, {E(4), E(10)}}},
         {Cw(10, 10, 20, 30, 40), Cw(11, 12, 20, 30, 40)},
         {Cw(4, 11, 20, 30, 40)}},
        {"a scaled vector",
         {{73, {E(4), E(10)}}},
         Vw(10, 2, 4, 6),
         Vw(4, 2 * kNearOne, 4 * kNearOne, 6 * kNearOne),
         0.5,
         true,
         44487},
        {"an added scaled vector",
         {{77, {E(4), E(10)}}},
         Join({Vw(4, 1, 1, 1), Vw(10, 2, 0, 0)}),
         Vw(4, 1 + 2 * kNearOne, 1, 1),
         0.5,
         true,
         44487},
        {"PickColor of one", {{139, {E(4), N(1), E(10)}}}, {Cw(10, 1, 2, 3, 4)}, {Cw(4, 1, 2, 3, 4)}},
        {"PickColor of three: 48271 mod 3 is 1",
         {{139, {E(4), N(3), E(10), E(11), E(12)}}},
         {Cw(10, 1, 1, 1, 1), Cw(11, 2, 2, 2, 2), Cw(12, 3, 3, 3, 3)},
         {Cw(4, 2, 2, 2, 2)}},
        {"PickWeightedColor: 48271 mod 4 is 3, the second's",
         {{140, {E(4), N(2), E(10), N(3), E(11), N(1)}}},
         {Cw(10, 1, 1, 1, 1), Cw(11, 2, 2, 2, 2)},
         {Cw(4, 2, 2, 2, 2)}},
        {"PickWeightedColor: 96542 mod 4 is 2, the first's",
         {{140, {E(4), N(2), E(10), N(3), E(11), N(1)}}},
         {Cw(10, 1, 1, 1, 1), Cw(11, 2, 2, 2, 2)},
         {Cw(4, 1, 1, 1, 1)},
         0.5,
         true,
         2},
        {"PickSparkleColor: 48271 is odd (yellow), 182605794 mod 16 is 2",
         {{141, {E(4)}}},
         {},
         {Cw(4, 255, 255, 0, 242)}},
        {"RandomSideways turns a quarter about the vertical",
         {{152, {E(4), E(10), E(12)}}},
         Join({{Fw(10, 2), Fw(11, 2)}, Vw(12, 5, 3, 0)}),
         Vw(4, 0, 0, -2)},
    };
    for (const FuncCase& c : cases)
        Run(c);
}

TEST_F(EmitterFuncTest, RandomVectorsAndDirections)
{
    // Run seeds the channel with 1 by default, so three draws taken here from the same seed are
    // the ones the function will meet. Dividing by 2^31 and dropping the sign turns them into
    // fractions from 0 up to 1.
    MrSetRandomSeed(1, kDefaultChannel);
    float u[3];
    for (float& value : u)
        value = float(std::fabs(double(MrRandom(kDefaultChannel)) / 2147483648.0));
    // Both ids must give the same result. Words 10 to 12 hold the low ends and 13 to 15 the high
    // ones, 2 apart on each axis; u[0], u[1] and u[2] differ, so a changed drawing order shows.
    for (MtULong id : {72, 74})
        Run({"a vector range draws x, then y, then z",
             {{id, {E(4), E(10)}}},
             Join({Vw(10, 0, 1, 2), Vw(13, 2, 3, 4)}),
             Vw(4, 2 * u[0], 1 + 2 * u[1], 2 + 2 * u[2])});
    // Both ends of the range are 5, which makes the draw irrelevant: the first entry gives 1 + 5 =
    // 6 and the second adds word 10's vector for 11.
    Run({"an added vector range",
         {{78, {E(4), E(10)}}, {111, {E(4), E(10)}}},
         Join({Vw(4, 1, 1, 1), Vw(10, 5, 5, 5), Vw(13, 5, 5, 5)}),
         Vw(4, 11, 11, 11)});

    // These directions are checked by their length, 3 from word 10, over several seeds, not by
    // exact components. Words 4 to 6 are zeroed each time so that a direction added to the vector
    // has the same length as one stored in it.
    for (MtLong seed : {1, -7, 12345}) {
        for (MtULong id : {75, 76, 79, 80}) {
            GtEmitterClass process = Roomy(1);
            process.processList = {{id, {E(4), E(10)}}};
            mEmitter->SetDataFloat(4, 0), mEmitter->SetDataFloat(5, 0), mEmitter->SetDataFloat(6, 0);
            mEmitter->SetDataFloat(10, 3.0f);
            MrSetRandomSeed(seed, kDefaultChannel);
            GcEmitterFunc::RunList(&process, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.1);
            const float x = Word(mEmitter, 4), y = Word(mEmitter, 5), z = Word(mEmitter, 6);
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 3.0f, 1e-5f) << id << " seed " << seed;
            // For these two ids the height must be exactly 0, with no tolerance, while the length
            // still has to come out as 3.
            if (id == 75 || id == 79) {
                EXPECT_EQ(y, 0.0f) << "a flat direction";
            }
        }
    }
}

TEST_F(EmitterFuncTest, FixedEffects)
{
    // PulseFloat depends on the time and not on the step. The time is the last field of a case, so
    // the step, result and seed before it are spelled out with their default values.
    Run({"PulseFloat on the second", {{170, {E(4)}}}, {}, {Fw(4, 2.5f)}, 0.5, true, 1, 7.0});
    Run({"PulseFloat a quarter on", {{170, {E(4)}}}, {}, {Fw(4, 2.6f)}, 0.5, true, 1, 7.25});
    // The angles move before the direction is worked out: 0 + 0.5 x 2 = 1 and 0 + 0.25 x 2 = 0.5.
    // The expected vector therefore uses the sines and cosines of 1 and 0.5, times the radius of 2
    // in word 14.
    Run({"TurnSphereDirection",
         {{172, {E(4), E(10), E(11), E(12), E(13), E(14)}}},
         {Fw(10, 0), Fw(11, 0), Fw(12, 0.5f), Fw(13, 0.25f), Fw(14, 2)},
         Join({Vw(4, 2 * std::sin(1.0f) * std::sin(0.5f), 2 * std::cos(1.0f),
                  2 * std::sin(1.0f) * std::cos(0.5f)),
               {Fw(10, 1), Fw(11, 0.5f)}}),
         2.0});
    // Word 24 starts at 30 so that a single run reaches the end: the colour turns red, word 23
    // drops to 0 and word 24 reads 60.
    Run({"a flash ends red after thirty runs",
         {{174, {E(4), E(7), E(8), E(11), E(14), E(17), E(20), E(23), E(24)}}},
         Join({{Cw(7, 255, 255, 255, 64), Bw(23, 1), Bw(24, 30)}, Vw(14, 360, 360, 360)}),
         {Cw(7, 255, 0, 0, 128), Bw(23, 0), Bw(24, 60)}});

    // Init: the copies, whole-degree angles from 1 to 359 and rates from -1 to 1.
    GtEmitterClass init = Roomy(1);
    // Words 13 to 15 are the sources: a float and a colour to copy, and a radius. The function
    // fills words 4 to 6 with a position, 7 and 8 with the copies, 9 and 10 with the angles and 11
    // and 12 with the rates.
    init.processList = {{171, {E(4), E(7), E(8), E(9), E(10), E(11), E(12), E(13), E(14), E(15)}}};
    mEmitter->Data()[13] = FloatWord(0.75f);
    mEmitter->Data()[14] = ColorWord(9, 8, 7, 6);
    mEmitter->Data()[15] = FloatWord(2.0f);
    // No seed is set before this run. The angle expected below relies on the last Run having
    // seeded the channel with 1 and on its list drawing nothing, so a case that draws, added in
    // between, would change it.
    GcEmitterFunc::RunList(&init, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.0);
    EXPECT_EQ(Word(mEmitter, 7), 0.75f);
    EXPECT_EQ(mEmitter->Data()[8], ColorWord(9, 8, 7, 6));
    // Seed 1: 48271 mod 359 = 165, so theta is 166 degrees.
    EXPECT_FLOAT_EQ(Word(mEmitter, 9), 166 * 0.0174532924f);
    // The angles are read back from the emitter, so these checks hold the position to the stored
    // angles without predicting the second draw: y is radius x cos(theta), x is radius x
    // sin(theta) x sin(phi).
    const float theta = Word(mEmitter, 9), phi = Word(mEmitter, 10);
    EXPECT_NEAR(Word(mEmitter, 5), 2 * std::cos(theta), 1e-5f);
    EXPECT_NEAR(Word(mEmitter, 4), 2 * std::sin(theta) * std::sin(phi), 1e-5f);
    for (MtULong rate : {11, 12})
        EXPECT_LE(std::fabs(Word(mEmitter, rate)), 1.0f);
}

TEST_F(EmitterFuncTest, SettingsShowingAndCameraFreeLOD)
{
    GtEmitterClass settings = Roomy(1);
    // One list covers four settings: texture 5, positions relative to the emitter, shown only
    // under water, and a level of detail worked from distances 10 to 30.
    settings.processList = {{0, {N(5)}}, {1, {}}, {153, {N(1)}}, {23, {K(10), K(30)}}};
    // A value other than 0 or 1 makes it plain if the level-of-detail entry writes something
    // without a camera.
    mEmitter->mLOD = 0.25f;
    GcEmitterFunc::RunList(&settings, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.1);
    EXPECT_EQ(mEmitter->mTextureID, 5u);
    EXPECT_TRUE(mEmitter->mFlags & GcEmitter::kEmitterRelative);
    EXPECT_FALSE(mEmitter->mFlags & GcEmitter::kEmitterVisible) << "above water, shown only under it";
    EXPECT_EQ(mEmitter->mLOD, 0.25f) << "no camera to measure from";
    // With argument 0 the same function sets the visible flag again, so the flag follows each run
    // and is not cleared for good.
    settings.processList = {{153, {N(0)}}};
    GcEmitterFunc::RunList(&settings, GcEmitterFunc::kProcessList, mEmitter, nullptr, 0.0, 0.1);
    EXPECT_TRUE(mEmitter->mFlags & GcEmitter::kEmitterVisible);
}

TEST_F(EmitterFuncTest, EmissionWritesEachBirthFractionWhileTheEmitterHasRoom)
{
    // Taking records until none is left makes emission fail for want of a record while the emitter
    // itself still has room. The records are kept because the second half of the test fills the
    // emitter with them.
    std::vector<GtParticle*> records;
    while (GtParticle* record = GcEmitter::CreateParticle(1))
        records.push_back(record);
    // Eight are needed to bring the emitter to its class limit further down.
    ASSERT_GE(records.size(), 8u);
    // The fraction is written before a record is taken, so the last skipped particle's stays.
    const FuncCase noFreeRecord[] = {
        {"EmitAtInterval",
         {{20, {E(4), E(5), E(6)}}},
         {Fw(4, 0.125f), Fw(5, 0.0625f), Fw(6, -1)},
         {Fw(5, 0.0625f), Fw(6, 0.75f)},
         0.25},
        {"EmitAtInterval at exactly one interval",
         {{20, {E(4), E(5), E(6)}}},
         {Fw(4, 0.25f), Fw(5, 0), Fw(6, -1)},
         {Fw(5, 0), Fw(6, 1)},
         0.25},
        {"EmitCount", {{21, {E(4), E(6)}}}, {Bw(4, 4), Fw(6, -1)}, {Fw(6, 0.75f)}},
        {"EmitRandomCount", {{22, {E(4), E(5), E(6)}}}, {Bw(4, 3), Bw(5, 3), Fw(6, -1)}, {Fw(6, 2.0f / 3)}},
    };
    // In the first case 0.0625 + 0.25 = 0.3125 holds two intervals of 0.125 and leaves 0.0625. The
    // births fall at (0.125 - 0.0625) / 0.25 = 0.25 and at 0.75, and the later one stays in word
    // 6. EmitCount spreads four births as 0, 0.25, 0.5 and 0.75; three end at 2/3.
    for (const FuncCase& c : noFreeRecord)
        Run(c);
    EXPECT_EQ(mEmitter->GetNumParticles(), 0u);

    // A full emitter writes none.
    for (MtULong i = 0; i < 8; ++i)
        mEmitter->ParticleAdd(records[i], 0.0, 0.0);
    // The loop takes a copy of each case because the expectation is changed. Word 6 is the last
    // entry in each mAfter, so back() replaces the fraction with its preset -1, while word 5 is
    // still expected to show the interval spent.
    for (FuncCase c : noFreeRecord) {
        c.mAfter.back() = Fw(6, -1);
        Run(c);
    }
}

// First and Second return different results, so a linker that merges identical functions can't
// give them one address, which the comparisons of mFn below depend on.
bool First(GcEmitter*, double, double, MtULong, const GtEmitterArg*)
{
    return true;
}

bool Second(GcEmitter*, double, double, MtULong, const GtEmitterArg*)
{
    return false;
}

// A group claiming an id another group took, or one past the table, is refused and the first
// claim stands.
TEST(EmitterFuncTable, ATakenIdIsRefusedAndTheFirstClaimKept)
{
    // The empty braces zero the table, so no id is taken until the first claim.
    GtEmitterFuncEntry table[GcEmitterFunc::kTableSize] = {};
    GrAddEmitterFunc(table, 7, {First, "w"});
    // kTableSize is the first index past the end; id 7 is in range but taken. Both must be refused
    // with the same error.
    for (MtULong id : {MtULong(7), GcEmitterFunc::kTableSize}) {
        SCOPED_TRACE(id);
        try {
            GrAddEmitterFunc(table, id, {Second, "v"});
            ADD_FAILURE() << "a claim of a taken id went through";
        } catch (const McCatchMessage& message) {
            EXPECT_EQ(message.mError, kOutOfRange);
        }
    }
    // The function and its argument pattern are checked separately, so a refused claim that
    // overwrote one of them would show.
    EXPECT_EQ(table[7].mFn, First);
    EXPECT_STREQ(table[7].mReads, "w");
    // A refusal leaves the table usable: the entry refused at 7 is accepted at a free id.
    GrAddEmitterFunc(table, 8, {Second, "v"});
    EXPECT_EQ(table[8].mFn, Second);
}

} // namespace
