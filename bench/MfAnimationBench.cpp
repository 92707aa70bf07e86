// Playing one frame of a 110-bone skeletal animation (what every simulated character costs per
// frame), beside a plain loop written here that evaluates the same keys with the same cubic and
// spherical interpolations from flat arrays with a binary search. The ratio shows what the track
// structure, the bone table and the resumed key search cost or save.

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfQuat.h"
#include "render/ZorvAnimation/MfBKDAnimation.h"
#include "render/ZorvAnimation/MfTCBInterpolator.h"
#include "render/ZorvAnimation/MfTCBQuatInterpolator.h"
#include "tools/anim/MfAnimationWriter.h"
#include "tools/formats/MfFormatFile.h"

#include "bench/MfBenchFolder.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr MtULong kBones = 110;
constexpr MtUInt16 kLength = 240; // ticks: four seconds
// At 60 ticks a second a step is 0.4 ticks, so several steps fall between two keys, and a pass
// through the four seconds takes about 600.
constexpr float kStep = 1.0f / 150.0f;

// Every bone turns and moves through keys every 8 to 20 ticks.
MtAnimation Motion()
{
    // The fixed seed makes each call return the same motion, so both benchmarks, which call this
    // separately, play identical keys.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    MtAnimation motion{kLength, {}};
    for (MtUInt16 bone = 0; bone < kBones; ++bone) {
        MtAnimTrack track{bone, {}, {}, {}};
        // The remainder is 0 to 12, which gives steps of 8 to 20. The last key therefore lies
        // between 221 and 240, and the ticks after it hold its value.
        for (MtULong time = 0; time <= kLength; time += 8 + random() % 13) {
            // Adding 2 keeps w at 1 or more, so the length divided by below cannot be zero.
            const double x = unit(random), y = unit(random), z = unit(random), w = unit(random) + 2.0;
            // Dividing by n both normalises and scales: components of a unit quaternion end up
            // within 32767 either way, which fits 16 bits.
            const double n = std::sqrt(x * x + y * y + z * z + w * w) / 32767.0;
            track.mRotations.push_back(
                {MtUInt16(time), MtInt16(x / n), MtInt16(y / n), MtInt16(z / n), MtInt16(w / n)});
            track.mPositions.push_back({time, float(unit(random)), float(unit(random)), float(unit(random))});
        }
        motion.mTracks.push_back(track);
    }
    return motion;
}

// The same keys as flat arrays, with tangents and control quaternions taken from tracks prepared
// as the animation prepares them.
struct PlainBone {
    std::vector<float> mTimes;
    // Between keys k and k + 1 the curve leaves with mOut[k] and arrives with mIn[k + 1]. The
    // control quaternions pair up likewise, as mA[k] and mB[k + 1].
    std::vector<float> mValue[3], mIn[3], mOut[3];
    std::vector<McQuat> mQuats, mA, mB;
};

// Gives the raw storage for the tracks 16-byte alignment, which a vector of plain bytes would not
// promise.
struct alignas(16) Chunk {
    unsigned char mBytes[16];
};

// Runs the keys through the real interpolators once and copies the results, so the plain loop
// differs in how it finds and reads keys, not in the curve data.
std::vector<PlainBone> PlainBones(const MtAnimation& motion)
{
    std::vector<PlainBone> bones;
    for (const MtAnimTrack& track : motion.mTracks) {
        const MtULong n = MtULong(track.mPositions.size());
        // One block serves both tracks. The division rounds down, so one extra chunk covers the
        // remainder and the other is spare.
        std::vector<Chunk> storage(
            n * (McTCBInterpolator::kBytesPerKey + McTCBQuatInterpolator::kBytesPerKey) / 16 + 2);
        McTCBQuatInterpolator rotation;
        rotation.mNumKeys = n;
        // The return value is where the rotation track's memory ends, and the position track is
        // laid out from there.
        unsigned char* next = rotation.AllocMemory(reinterpret_cast<unsigned char*>(storage.data()));
        McTCBInterpolator position;
        position.mNumKeys = n;
        position.AllocMemory(next);
        PlainBone bone;
        for (MtULong k = 0; k < n; ++k) {
            // Indexing both lists with one k relies on Motion adding a rotation and a position for
            // each key.
            const MtAnimQuatKey& q = track.mRotations[k];
            rotation.mTimes[k] = q.mTime;
            rotation.mValues[k] = McQuat(q.mX / 32768.0f, q.mY / 32768.0f, q.mZ / 32768.0f, q.mW / 32768.0f);
            const MtAnimVectorKey& p = track.mPositions[k];
            position.mTimes[k] = float(p.mTime);
            position.mValues[0][k] = p.mX, position.mValues[1][k] = p.mY, position.mValues[2][k] = p.mZ;
        }
        // Tangents and control quaternions are computed from the keys, so this comes after the
        // keys are filled in and before the arrays are copied.
        rotation.PrepareTrack();
        position.PrepareTrack();
        bone.mTimes.assign(position.mTimes, position.mTimes + n);
        for (int c = 0; c < 3; ++c) {
            bone.mValue[c].assign(position.mValues[c], position.mValues[c] + n);
            bone.mIn[c].assign(position.mInTan[c], position.mInTan[c] + n);
            bone.mOut[c].assign(position.mOutTan[c], position.mOutTan[c] + n);
        }
        bone.mQuats.assign(rotation.mValues, rotation.mValues + n);
        bone.mA.assign(rotation.mA, rotation.mA + n);
        bone.mB.assign(rotation.mB, rotation.mB + n);
        bones.push_back(std::move(bone));
    }
    return bones;
}

// Writes one matrix per bone, so out needs room for bones.size() of them.
void PlainFrame(const std::vector<PlainBone>& bones, float seconds, McFastMatrix* out)
{
    // Limits the time to the animation's length, then converts seconds to ticks.
    const float t = std::min(seconds, kLength / 60.0f) * 60.0f;
    for (MtULong b = 0; b < bones.size(); ++b) {
        const PlainBone& bone = bones[b];
        const MtULong n = MtULong(bone.mTimes.size());
        // Finds the last key at or before t. With keys at 0, 10 and 22 and t = 10, upper_bound
        // gives index 2, so k is 1. The first key is at 0, so for times from 0 on the subtraction
        // cannot wrap.
        const MtULong k =
            MtULong(std::upper_bound(bone.mTimes.begin(), bone.mTimes.end(), t) - bone.mTimes.begin()) - 1;
        McQuat q;
        float p[3];
        // At or past the last key there is no following key to blend with, so the last one is
        // held.
        if (k + 1 >= n) {
            q = bone.mQuats[n - 1];
            for (int c = 0; c < 3; ++c)
                p[c] = bone.mValue[c][n - 1];
        } else {
            // The fraction of the way between the two keys: for keys at 10 and 22, t = 13 gives
            // 0.25.
            const float u = (t - bone.mTimes[k]) / (bone.mTimes[k + 1] - bone.mTimes[k]);
            q.InterpolateSquad(bone.mQuats[k], bone.mA[k], bone.mB[k + 1], bone.mQuats[k + 1], u);
            q.Normalize();
            const float u2 = u * u, u3 = u2 * u;
            // Hermite weights: h1 and h2 for the two values, h3 and h4 for the tangents. At u =
            // 0.5 they are 0.5, 0.5, 0.125 and -0.125; at u = 0 just h1 remains, so the curve
            // passes through the key.
            const float h1 = 2 * u3 - 3 * u2 + 1, h2 = 3 * u2 - 2 * u3, h3 = u3 - 2 * u2 + u, h4 = u3 - u2;
            for (int c = 0; c < 3; ++c)
                p[c] = h1 * bone.mValue[c][k] + h2 * bone.mValue[c][k + 1] + h3 * bone.mOut[c][k] +
                       h4 * bone.mIn[c][k + 1];
        }
        q.ToMatrix(out[b]);
        // The fourth row takes the translation, after ToMatrix has written the rotation.
        out[b]._41 += p[0];
        out[b]._42 += p[1];
        out[b]._43 += p[2];
    }
}

// The animation file, written to a folder of its own and mounted as "Root".
McAutoRefPtr<McBKDAnimation> LoadAnimation(const MtAnimation& motion)
{
    // Static, so the folder lasts until the program ends. The benchmark library may run PlayFrame
    // several times, and each run writes and mounts the file here again.
    static const McBenchFolder folder;
    MrWriteFormatFile(folder.Path() / "walk.bkd", MrWriteBKD(motion));
    MrMountSystemVolume("Root", folder.Path().c_str());
    McAutoRefPtr<McBKDAnimation> animation = McBKDAnimation::Create("Root/walk.bkd");
    animation->Prep();
    return animation;
}

void PlayFrame(benchmark::State& state)
{
    McAutoRefPtr<McBKDAnimation> animation = LoadAnimation(Motion());
    // This does not leave the function: the library makes the loop below end without an iteration,
    // and Cleanup still runs.
    if (!animation->IsPrepped())
        state.SkipWithError("the animation did not load");
    McFastMatrix bones[kBones];
    float seconds = 0.0f;
    for (auto _ : state) {
        animation->Play(bones, kBones, seconds);
        benchmark::DoNotOptimize(bones);
        // Time moves forward in small steps, as in a running game, and starts again at 0 once it
        // would pass the end. PlainLoop does the same, so both evaluate the same moments.
        seconds = seconds + kStep > 4.0f ? 0.0f : seconds + kStep;
    }
    animation->Cleanup();
    state.SetItemsProcessed(state.iterations());
}

void PlainLoop(benchmark::State& state)
{
    // Prepared outside the timed loop, so building the arrays is not measured.
    const std::vector<PlainBone> plain = PlainBones(Motion());
    McFastMatrix bones[kBones];
    float seconds = 0.0f;
    for (auto _ : state) {
        PlainFrame(plain, seconds, bones);
        benchmark::DoNotOptimize(bones);
        seconds = seconds + kStep > 4.0f ? 0.0f : seconds + kStep;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave a benchmark out. The ratio is printed just when both
    // times are positive, which also rules out division by zero.
    const double play = reporter.Time("PlayFrame");
    const double plain = reporter.Time("PlainLoop");
    if (play > 0.0 && plain > 0.0)
        std::printf("one 110-bone animation frame / plain loop over the same keys = %.3f\n", play / plain);
    benchmark::Shutdown();
    return 0;
}
