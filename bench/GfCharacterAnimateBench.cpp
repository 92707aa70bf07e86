// The characters' animation pass for 1, 10 and 50 characters of a 30-bone creature per frame,
// beside a plain loop written here that does the same work for each: the same animation's
// pose, each bone times its bind matrix, the root turned and placed, parents into children in
// a precomputed order, and the copy into skin order. The time per character shows the pass
// stays linear in the number of characters; the ratio shows what the pass's own structure
// (the hierarchy's recursion, the input-state look-up, the ground ray) costs.

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfFormatFile.h"

#include "bench/MfBenchFolder.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr MtULong kBones = 30;
constexpr MtUInt16 kLength = 240; // ticks: four seconds
constexpr double kStep = 1.0 / 150.0;
constexpr McIdentifier kWalk{MrFourCC("walk")};

// Bone i hangs under bone (i - 1) / 2, one unit above it; bone 0 is the root.
McAutoRefPtr<McModelHierarchy> Hierarchy()
{
    // The bench fills the hierarchy in by hand, with no file behind it, and so sets the loaded
    // flag itself at the end.
    McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
    hierarchy->mNumBones = kBones;
    hierarchy->mRootBoneIndex = 0;
    hierarchy->mMatrixList.resize(kBones);
    for (MtULong i = 0; i < kBones; ++i) {
        // Bone 0 names itself as parent, so a pass over the parents has to start at bone 1. Every
        // other bone has a parent of lower index, for example bone 29 under bone 14, and
        // PlainLoop's single pass relies on that.
        hierarchy->mBoneHierarchyTable.push_back(i == 0 ? 0 : (i - 1) / 2);
        D3DUtil_SetIdentityMatrix(hierarchy->mMatrixList[i].mMatrix);
        hierarchy->mMatrixList[i]._42 = i == 0 ? 0.0f : 1.0f;
    }
    hierarchy->mIsLoaded = true;
    return hierarchy;
}

// Every bone turns and moves through a key every 20 ticks, written and mounted as "Root".
void WriteWalk()
{
    // The seed is fixed, so every call writes the same walk and both benchmarks play the same
    // poses.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    MtAnimation walk{kLength, {}};
    for (MtUInt16 bone = 0; bone < kBones; ++bone) {
        MtAnimTrack track{bone, {}, {}, {}};
        // The end is included: keys at 0, 20 and so on to 240 make 13 a track, so the last one
        // falls on the animation's length.
        for (MtULong time = 0; time <= kLength; time += 20) {
            // Adding 2 keeps w at 1 or more, so the quaternion's length can't come near zero and
            // the division by n below is sound.
            const double x = unit(random), y = unit(random), z = unit(random), w = unit(random) + 2.0;
            // Dividing by n both normalizes the quaternion and scales it to the 16-bit range: x =
            // y = z = 0 with w = 2 gives a w of about 32767, and no component can go beyond that.
            const double n = std::sqrt(x * x + y * y + z * z + w * w) / 32767.0;
            track.mRotations.push_back(
                {MtUInt16(time), MtInt16(x / n), MtInt16(y / n), MtInt16(z / n), MtInt16(w / n)});
            track.mPositions.push_back({time, float(unit(random)), float(unit(random)), float(unit(random))});
        }
        walk.mTracks.push_back(track);
    }
    // Being static, the one folder serves every later call and lasts until the program exits,
    // while each call writes walk.bkd in it anew.
    static const McBenchFolder folder;
    MrWriteFormatFile(folder.Path() / "walk.bkd", MrWriteBKD(walk));
    MrMountSystemVolume("Root", folder.Path().c_str());
}

std::vector<McAutoRefPtr<GcCharacter>> Characters(MtULong count)
{
    // The file has to be written and its volume mounted before LoadAnimation below looks under
    // "Root/".
    WriteWalk();
    const McAutoRefPtr<McModelHierarchy> hierarchy = Hierarchy();
    std::vector<McAutoRefPtr<GcCharacter>> characters;
    for (MtULong c = 0; c < count; ++c) {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mpModel = new McDrawableModel;
        character->mpModel->mIsLoaded = 1;
        character->mpModel->SetModelHierarchy(hierarchy);
        character->mNumMatrices = kBones;
        character->mMatrixList.resize(kBones);
        character->mMatrixMapTable.resize(GcCharacter::kNumBoneSlots);
        // The bones map to the matrices in reverse, bone 0 to matrix 29 and bone 29 to matrix 0,
        // so the copy into skin order really reorders. Slots past the last bone hold -1.
        for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
            character->mMatrixMapTable[slot] = slot < kBones ? MtLong(kBones - 1 - slot) : -1;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt9"), 0);
        GcMoveInterpreter& interpreter = *character->mMoveInterpreter;
        interpreter.mZirivuv = new GcZorvZirivuv("Root/");
        interpreter.mZirivuv->LoadAnimation(0, kWalk);
        interpreter.mZirivuv->SwitchAnimation(kWalk, false, true);
        // Each character gets a place and heading of its own: number 10 stands at x = 10, turned
        // by 1.0.
        interpreter.mPosition = McPoint3d(float(c), 0.0f, 0.0f);
        interpreter.mEulerAngles = McPoint3d(0.0f, 0.1f * float(c), 0.0f);
        characters.push_back(character);
    }
    return characters;
}

// Rewinds the animation when the coming step would pass 3.9 s, short of its end at four seconds,
// so neither benchmark times what happens at the end. It has to run before the step.
void Restart(GcZorvZirivuv& player)
{
    if (player.GetTime() + kStep > 3.9)
        player.StartAtTime(0.0);
}

void AnimationPass(benchmark::State& state)
{
    // Built ahead of the timed loop, so loading and allocation don't count.
    const std::vector<McAutoRefPtr<GcCharacter>> characters = Characters(MtULong(state.range(0)));
    double time = 0.0;
    for (auto _ : state) {
        for (const McAutoRefPtr<GcCharacter>& character : characters) {
            Restart(*character->mMoveInterpreter->mZirivuv);
            character->Animate(time, kStep);
            benchmark::DoNotOptimize(character->mMatrixList[0]);
        }
        time += kStep;
    }
    // Counts one item per character per frame, which makes the rates for 1, 10 and 50 characters
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Multiplies in place, m becoming m times by, so the matrix passed last is the transform applied
// last.
void Multiply(McFastMatrix& m, const McFastMatrix& by)
{
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, by.mMatrix);
}

void PlainLoop(benchmark::State& state)
{
    const std::vector<McAutoRefPtr<GcCharacter>> characters = Characters(MtULong(state.range(0)));
    const McAutoRefPtr<McModelHierarchy> hierarchy = Hierarchy();
    McFastMatrix turn;
    // A quarter turn backwards about X, in radians. It is the same for every character, so it is
    // made once, outside the timing.
    D3DUtil_SetRotateXMatrix(turn.mMatrix, -1.5707963705062866f);
    // Scratch space for one character's pose, used again for the next.
    McFastMatrix bones[kBones];
    for (auto _ : state) {
        for (const McAutoRefPtr<GcCharacter>& character : characters) {
            GcZorvZirivuv& player = *character->mMoveInterpreter->mZirivuv;
            Restart(player);
            player.PlayBackAnimation(bones, kBones, float(kStep));
            for (MtULong i = 0; i < kBones; ++i)
                Multiply(bones[i], hierarchy->mMatrixList[i]);
            const GcMoveInterpreter& interpreter = *character->mMoveInterpreter;
            // The root must be final before the parent pass, since every other bone inherits it.
            // The position is added last, straight into the translation row, so that the turns
            // don't swing the character around the world's origin.
            Multiply(bones[0], turn);
            bones[0].RotateY(interpreter.mEulerAngles.mY);
            bones[0]._41 += interpreter.mPosition.mX;
            bones[0]._42 += interpreter.mPosition.mY;
            bones[0]._43 += interpreter.mPosition.mZ;
            // Parents come before their children, so one pass in bone order suffices.
            for (MtULong i = 1; i < kBones; ++i)
                Multiply(bones[i], bones[hierarchy->mBoneHierarchyTable[i]]);
            // Only the first kBones slots are read. None of them holds -1, so the cast to unsigned
            // can't wrap.
            for (MtULong i = 0; i < kBones; ++i)
                character->mMatrixList[MtULong(character->mMatrixMapTable[i])] = bones[i];
            benchmark::DoNotOptimize(character->mMatrixList[0]);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The counts here and in main's list must agree, because main looks the results up by names such
// as "AnimationPass/10".
BENCHMARK(AnimationPass)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int count : {1, 10, 50}) {
        const std::string n = "/" + std::to_string(count);
        // Both times must be positive before anything is printed, which also keeps the ratio from
        // dividing by zero.
        const double pass = reporter.CpuTime("AnimationPass" + n);
        const double plain = reporter.CpuTime("PlainLoop" + n);
        if (pass > 0.0 && plain > 0.0)
            std::printf("%2d characters: %.2f us of processor time per character in the pass, pass / plain "
                        "loop = %.3f\n",
                        count, pass / count, pass / plain);
    }
    benchmark::Shutdown();
    return 0;
}
