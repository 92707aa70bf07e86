// Skeletal animations from key files and prepared files: reading by extension, poses of each
// kind of track, the key search, the prepared file's bit fields, and the refusal of files that
// break their format.

#include "render/ZorvAnimation/MfBKDAnimation.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/anim/MfAnimationWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

MtAnimQuatKey QuatKey(MtUInt16 time, double angle, double ax, double ay, double az)
{
    const double s = std::sin(angle / 2) / std::sqrt(ax * ax + ay * ay + az * az);
    const auto q = [](double v) { return MtInt16(std::lround(std::clamp(v * 32768.0, -32768.0, 32767.0))); };
    return {time, q(ax * s), q(ay * s), q(az * s), q(std::cos(angle / 2))};
}

void ExpectMatrixNear(const McFastMatrix& actual, const McFastMatrix& expected, float tolerance,
                      const std::string& what = "")
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << what << " element " << r << "," << c;
}

void ExpectIdentity(const McFastMatrix& m, const std::string& what = "")
{
    ExpectMatrixNear(m, McFastMatrix::Identity(), 0.0f, what);
}

// The rotation matrix of a unit quaternion (row vectors), computed here in double.
McFastMatrix RotationOf(double x, double y, double z, double w)
{
    McFastMatrix m = McFastMatrix::Identity();
    m._11 = float(1 - 2 * (y * y + z * z));
    m._12 = float(2 * (x * y - w * z));
    m._13 = float(2 * (x * z + w * y));
    m._21 = float(2 * (x * y + w * z));
    m._22 = float(1 - 2 * (x * x + z * z));
    m._23 = float(2 * (y * z - w * x));
    m._31 = float(2 * (x * z - w * y));
    m._32 = float(2 * (y * z + w * x));
    m._33 = float(1 - 2 * (x * x + y * y));
    return m;
}

class BKDAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mRoot.Mount("quarvine-anim")); }
    void TearDown() override
    {
        MrInitFileManager(true);
        mRoot.Release();
    }

    // Writes the bytes as Root/<name> and creates the animation from that name.
    McAutoRefPtr<McBKDAnimation> Make(const std::string& name, const std::vector<MtUInt8>& bytes)
    {
        const auto path = mRoot / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        McAutoRefPtr<McBKDAnimation> animation = McBKDAnimation::Create(("Root/" + name).c_str());
        animation->Prep();
        return animation;
    }

    std::vector<McFastMatrix> Pose(McBKDAnimation& animation, float seconds, MtULong count = 4)
    {
        std::vector<McFastMatrix> matrices(count);
        EXPECT_EQ(animation.Play(matrices.data(), count, seconds), 0u);
        return matrices;
    }

    McScratchRoot mRoot;
};

// A walk of three bones: a turning root with a rising position, a swinging arm with a scale,
// and a bone with a position only.
MtAnimation Walk()
{
    MtAnimation walk{90, {}};
    walk.mTracks.push_back({0,
                            {QuatKey(0, 0.0, 0, 1, 0), QuatKey(20, 0.9, 0, 1, 0), QuatKey(45, 2.0, 0.2, 1, 0),
                             QuatKey(90, 2.6, 0.1, 1, 0.3)},
                            {{0, 0.0f, 0.0f, 0.0f}, {30, 1.5f, 0.5f, 0.0f}, {90, 3.0f, 0.0f, -2.2f}},
                            {}});
    walk.mTracks.push_back({1,
                            {QuatKey(0, 0.3, 1, 0, 0), QuatKey(30, -0.7, 1, 0.2, 0),
                             QuatKey(60, 0.6, 1, 0, 0.1), QuatKey(90, -0.2, 1, 0, 0)},
                            {},
                            {}});
    walk.mTracks.push_back({3, {}, {{10, 0.5f, 1.0f, 1.5f}, {50, 0.7f, 0.9f, 1.3f}}, {}});
    return walk;
}

} // namespace

TEST_F(BKDAnimationTest, ReadsByTheTextAfterTheLastDot)
{
    const std::vector<MtUInt8> key = MrWriteBKD(Walk());
    const std::vector<MtUInt8> prepared = MrWriteAPR(Walk());
    struct Case {
        const char* name;
        const std::vector<MtUInt8>* bytes;
        bool loaded;
    };
    const Case cases[] = {
        {"walk.bkd", &key, true}, {"walk.apr", &prepared, true}, {"walk2.BKD", &key, false},
        {"walk", &key, false},    {"a.dir/walk", &key, false},   {"walk.apr.bkd", &key, true},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<McBKDAnimation> animation = Make(c.name, *c.bytes);
        EXPECT_EQ(animation->IsLoaded(), c.loaded) << c.name;
        EXPECT_EQ(animation->GetLength(), c.loaded ? 90 * 0.016666668f : 0.0f) << c.name;
    }

    McAutoRefPtr<McBKDAnimation> missing = McBKDAnimation::Create("Root/nowhere.bkd");
    EXPECT_FALSE(missing->IsLoaded());
    for (const McFastMatrix& m : Pose(*missing, 0.5f))
        ExpectIdentity(m);
}

TEST_F(BKDAnimationTest, EachKindOfTrackComposesScaleRotationTranslation)
{
    const MtAnimQuatKey quarter = QuatKey(0, kPi / 2, 0, 0, 1);
    MtAnimation kinds{60, {}};
    kinds.mTracks.push_back({0, {quarter}, {{0, 1, 2, 3}}, {{0, 2, 3, 4}}}); // all three
    kinds.mTracks.push_back({1, {}, {{0, 5, 6, 7}}, {{0, 2, 3, 4}}});        // scale, no rotation
    kinds.mTracks.push_back({2, {quarter}, {{0, 5, 6, 7}}, {}});             // rotation, no scale
    kinds.mTracks.push_back({3, {}, {{0, 5, 6, 7}}, {}});                    // position only
    McAutoRefPtr<McBKDAnimation> animation = Make("kinds.bkd", MrWriteBKD(kinds));
    const std::vector<McFastMatrix> pose = Pose(*animation, 0.0f, 5);

    // A one-key rotation is used as stored: 32767/32768 * (sin, cos) of 45 degrees.
    const double s = quarter.mZ / 32768.0, c = quarter.mW / 32768.0;
    const McFastMatrix r = RotationOf(0, 0, s, c);
    McFastMatrix all = r;
    for (int col = 0; col < 3; ++col) {
        all.m[0][col] *= 2;
        all.m[1][col] *= 3;
        all.m[2][col] *= 4;
    }
    all._41 = 1, all._42 = 2, all._43 = 3;
    ExpectMatrixNear(pose[0], all, 1e-6f, "scale, rotation and position");

    McFastMatrix scaled = McFastMatrix::Identity();
    scaled._11 = 2, scaled._22 = 3, scaled._33 = 4, scaled._41 = 5, scaled._42 = 6, scaled._43 = 7;
    ExpectMatrixNear(pose[1], scaled, 0.0f, "scale and position");

    McFastMatrix turned = r;
    turned._41 = 5, turned._42 = 6, turned._43 = 7;
    ExpectMatrixNear(pose[2], turned, 1e-6f, "rotation and position");

    McFastMatrix moved = McFastMatrix::Identity();
    moved._41 = 5, moved._42 = 6, moved._43 = 7;
    ExpectMatrixNear(pose[3], moved, 0.0f, "position");
    ExpectIdentity(pose[4], "no track");
}

TEST_F(BKDAnimationTest, TimesAreClampedSearchedBothWaysAndStartAtTheFirstKey)
{
    MtAnimation slide{60, {}};
    slide.mTracks.push_back({0, {}, {{6, 0, 0, 0}, {12, 6, 0, 0}, {30, 9, 0, 0}}, {}});
    McAutoRefPtr<McBKDAnimation> animation = Make("slide.bkd", MrWriteBKD(slide));
    const auto x = [&](float seconds) { return Pose(*animation, seconds, 1)[0]._41; };

    struct Case {
        float seconds;
        float x;
    };
    const Case cases[] = {
        {12 / 60.0f, 6.0f}, // on a key: its value
        {-1.0f, 0.0f},      // before the first key: no translation
        {3 / 60.0f, 0.0f},  // still before it
        {6 / 60.0f, 0.0f},  // the first key
        {30 / 60.0f, 9.0f}, // the last key, as stored
        {5.0f, 9.0f},       // past the length: held at the length
        // Halfway from the first key to the second: time factors 0.625 and 1.375 at the inner
        // key give it the in-tangent 0.3515625 * 0.625 * (6 + 3) = 1.9775390625, the first key
        // the out-tangent 0.375 * (18 - 1.9775390625) = 6.0084228515625, and the Hermite blend
        // 0.5 * 6 + 0.125 * 6.0084228515625 - 0.125 * 1.9775390625.
        {9 / 60.0f, 3.5038604736f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(x(c.seconds), c.x, 1e-5f) << c.seconds;
    // Backwards after forwards, and forwards again, find the same keys.
    for (const Case& c : cases)
        EXPECT_NEAR(x(c.seconds), c.x, 1e-5f) << c.seconds;
}

TEST_F(BKDAnimationTest, BonesWithoutTracksOrBeyondTheTableStayStillAndASharedBonePlaysItsFirstTrack)
{
    MtAnimation bones{10, {}};
    bones.mTracks.push_back({2, {}, {{0, 1, 0, 0}}, {}});
    bones.mTracks.push_back({2, {}, {{0, 2, 0, 0}}, {}});   // second track of bone 2: never played
    bones.mTracks.push_back({109, {}, {{0, 3, 0, 0}}, {}}); // the last slot
    bones.mTracks.push_back({110, {}, {{0, 4, 0, 0}}, {}}); // kept, reaches no matrix
    McAutoRefPtr<McBKDAnimation> animation = Make("bones.bkd", MrWriteBKD(bones));

    const std::vector<McFastMatrix> pose = Pose(*animation, 0.0f, 120);
    EXPECT_EQ(pose[2]._41, 1.0f);
    EXPECT_EQ(pose[109]._41, 3.0f);
    for (MtULong b : {0u, 1u, 3u, 108u, 110u, 111u, 119u})
        ExpectIdentity(pose[b], std::to_string(b));

    McFastMatrix untouched;
    untouched._11 = 42.0f;
    EXPECT_EQ(animation->Play(&untouched, 0, 0.0f), 0u);
    EXPECT_EQ(untouched._11, 42.0f);
}

TEST_F(BKDAnimationTest, PreparationCleanupAndRepreparation)
{
    McAutoRefPtr<McBKDAnimation> animation = McBKDAnimation::Create("Root/none.bkd");
    const std::vector<MtUInt8> bytes = MrWriteBKD(Walk());
    animation = Make("walk.bkd", bytes);
    const std::vector<McFastMatrix> before = Pose(*animation, 0.7f);

    animation->Prep(); // already prepared: nothing changes
    ExpectMatrixNear(Pose(*animation, 0.7f)[0], before[0], 0.0f);

    animation->Cleanup();
    EXPECT_TRUE(animation->IsLoaded());
    EXPECT_FALSE(animation->IsPrepped());
    for (const McFastMatrix& m : Pose(*animation, 0.7f)) // unprepared: identity, nothing freed is read
        ExpectIdentity(m);
    animation->Prep();
    const std::vector<McFastMatrix> after = Pose(*animation, 0.7f);
    for (MtULong b = 0; b < before.size(); ++b)
        ExpectMatrixNear(after[b], before[b], 0.0f);

    // A prepared file's tracks are its only decoded form: cleanup unloads it.
    McAutoRefPtr<McBKDAnimation> prepared = Make("walk.apr", MrWriteAPR(Walk()));
    prepared->Cleanup();
    EXPECT_FALSE(prepared->IsLoaded());
    EXPECT_EQ(prepared->GetLength(), 0.0f);
    prepared->Prep();
    for (const McFastMatrix& m : Pose(*prepared, 0.7f))
        ExpectIdentity(m);
}

TEST_F(BKDAnimationTest, KeyFileAndPreparedFileOfOneMotionGiveTheSamePoses)
{
    McAutoRefPtr<McBKDAnimation> key = Make("walk.bkd", MrWriteBKD(Walk()));
    McAutoRefPtr<McBKDAnimation> prepared = Make("walk.apr", MrWriteAPR(Walk()));
    ASSERT_TRUE(prepared->IsPrepped());
    EXPECT_GT(std::abs(Pose(*key, 0.75f)[0]._13), 0.5f); // the root has turned
    for (float seconds : {0.0f, 0.1f, 0.33f, 0.5f, 0.75f, 0.9f, 1.2f, 1.5f, 0.2f}) {
        const std::vector<McFastMatrix> a = Pose(*key, seconds);
        const std::vector<McFastMatrix> b = Pose(*prepared, seconds);
        for (MtULong bone = 0; bone < a.size(); ++bone)
            ExpectMatrixNear(b[bone], a[bone], 0.01f,
                             std::to_string(seconds) + " bone " + std::to_string(bone));
    }
}

// A prepared file written byte by byte: the first position raw, a later one as 13-bit deltas of
// 0.1, a record that only moves the time 63 ticks, and 9-bit control components.
TEST_F(BKDAnimationTest, PreparedFileBitFields)
{
    const auto header = [](std::vector<MtUInt8> bytes, MtUInt16 p, MtUInt16 q, MtUInt16 length, MtUInt8 n) {
        bytes.insert(bytes.begin(), {MtUInt8(p), MtUInt8(p >> 8), MtUInt8(q), MtUInt8(q >> 8),
                                     MtUInt8(length), MtUInt8(length >> 8), n});
        return bytes;
    };
    const auto floats = [](std::vector<MtUInt8>& bytes, std::initializer_list<float> values) {
        for (float v : values) {
            MtUInt8 raw[4];
            std::memcpy(raw, &v, 4);
            bytes.insert(bytes.end(), raw, raw + 4);
        }
    };
    std::vector<MtUInt8> positions = {3, 7, 2, 0, 0x40};
    floats(positions, {1.0f, 2.0f, 3.0f});
    positions.insert(positions.end(), {0x3F, 0x41, 0x3F, 0xFE, 0x00, 0x00, 0x01}); // (4095, -4096, 1)
    McAutoRefPtr<McBKDAnimation> slide = Make("slide.apr", header(positions, 2, 0, 64, 1));
    ASSERT_TRUE(slide->IsPrepped());
    const McFastMatrix start = Pose(*slide, 0.0f, 8)[7];
    EXPECT_EQ(start._41, 1.0f);
    EXPECT_EQ(start._42, 2.0f);
    EXPECT_EQ(start._43, 3.0f);
    const McFastMatrix end = Pose(*slide, 64 / 60.0f, 8)[7];
    EXPECT_NEAR(end._41, 1.0f + 409.5f, 1e-3f);
    EXPECT_NEAR(end._42, 2.0f - 409.6f, 1e-3f);
    EXPECT_NEAR(end._43, 3.1f, 1e-5f);

    // Identity keys at ticks 0 and 2 whose controls are (0, 0, 255/256, w): halfway through, the
    // pose turns half of the controls' rotation about z. w = 256 reads as -1 and makes the control
    // the opposite turn.
    struct Case {
        std::vector<MtUInt8> a0, b1;
        double angle;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x1F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00},
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFE, 0x00},
         kPi / 2},
        {{0x00, 0x00, 0x1F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00},
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0x00},
         std::atan2(-255.0 / 256.0, 1.0)},
    };
    for (const Case& c : cases) {
        std::vector<MtUInt8> turn = {2, 0, 0, 2};
        for (MtUInt8 tag : {0x80, 0x82}) {
            turn.push_back(tag);
            turn.insert(turn.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0x7F}); // (0, 0, 0, 32767)
            const std::vector<MtUInt8>& controls = tag == 0x80 ? c.a0 : c.b1;
            turn.insert(turn.end(), controls.begin(), controls.end());
        }
        McAutoRefPtr<McBKDAnimation> animation = Make("turn.apr", header(turn, 0, 2, 2, 1));
        ASSERT_TRUE(animation->IsPrepped());
        const McFastMatrix m = Pose(*animation, 1 / 60.0f, 1)[0];
        EXPECT_NEAR(std::atan2(m._21, m._11), c.angle, 2e-3);
    }
}

TEST_F(BKDAnimationTest, FilesThatBreakTheirFormatAreRefused)
{
    const std::vector<MtUInt8> key = MrWriteBKD(Walk());
    const std::vector<MtUInt8> prepared = MrWriteAPR(Walk());
    const auto refused = [&](const std::string& name, const std::vector<MtUInt8>& bytes) {
        McAutoRefPtr<McBKDAnimation> animation = Make(name, bytes);
        EXPECT_FALSE(animation->IsLoaded()) << name;
        for (const McFastMatrix& m : Pose(*animation, 0.5f))
            ExpectIdentity(m, name);
    };
    for (MtULong size = 0; size < key.size(); ++size)
        refused("cut" + std::to_string(size) + ".bkd", std::vector<MtUInt8>(key.begin(), key.begin() + size));
    for (MtULong size = 0; size < prepared.size(); ++size)
        refused("cut" + std::to_string(size) + ".apr",
                std::vector<MtUInt8>(prepared.begin(), prepared.begin() + size));

    const auto changed = [](std::vector<MtUInt8> bytes, MtULong at, std::initializer_list<MtUInt8> values) {
        std::copy(values.begin(), values.end(), bytes.begin() + at);
        return bytes;
    };
    // Node 0's rotation keys start right after the three nodes.
    const MtULong firstQuat = 4 + 3 * 20;
    refused("offset.bkd", changed(key, 4 + 8, {0xF0, 0xFF, 0xFF, 0xFF}));           // rotations past the end
    refused("count.bkd", changed(key, 4 + 2, {0xFF, 0x00}));                        // 255 rotation keys
    refused("nodes.bkd", changed(key, 2, {0x40, 0x00}));                            // 64 nodes
    refused("equal.bkd", changed(key, firstQuat + 10, {0x00, 0x00}));               // key 1 at key 0's time
    refused("back.bkd", changed(key, firstQuat + 20, {0x05, 0x00}));                // key 2 before key 1
    refused("total.apr", changed(prepared, 0, {MtUInt8(prepared[0] + 1)}));         // P off by one
    refused("rotations.apr", changed(prepared, 2, {MtUInt8(prepared[2] - 1)}));     // Q off by one
    refused("tracks.apr", changed(prepared, 6, {111}));                             // too many tracks
    refused("track.apr", changed(prepared, 7 + 2, {MtUInt8(prepared[7 + 2] + 1)})); // track's count
    refused("records.apr", changed(prepared, 7, {MtUInt8(prepared[7] - 1)}));       // records cut short
    // The second record of track 0 at step 0: a rotation key at the first one's time.
    refused("same.apr", changed(prepared, 7 + 4 + 1 + 12 + 17, {0x80}));

    // The unchanged files still read.
    EXPECT_TRUE(Make("fine.bkd", key)->IsPrepped());
    EXPECT_TRUE(Make("fine.apr", prepared)->IsPrepped());
}

// Nodes may share their key arrays: a small file can ask for a track block larger than the
// engine heap; the animation then stays unprepared and plays the identity.
TEST_F(BKDAnimationTest, ATrackBlockThatCannotBeAllocatedLeavesTheAnimationUnprepared)
{
    MtAnimation shared{60, {{0, {}, {}, {}}}};
    for (MtUInt16 k = 0; k < 2700; ++k) {
        shared.mTracks[0].mRotations.push_back(QuatKey(k, 0.001 * k, 0, 1, 0));
        shared.mTracks[0].mPositions.push_back({k, float(k), 0.0f, 0.0f});
    }
    std::vector<MtUInt8> bytes = MrWriteBKD(shared);
    std::vector<MtUInt8> node(bytes.begin() + 4, bytes.begin() + 24);
    const MtUInt16 numNodes = 1000; // about 300,000,000 bytes of tracks
    bytes[2] = MtUInt8(numNodes), bytes[3] = MtUInt8(numNodes >> 8);
    for (MtULong i = 1; i < numNodes; ++i)
        bytes.insert(bytes.begin() + 4 + 20 * i, node.begin(), node.end());
    // The key arrays moved up behind the added nodes.
    for (MtULong i = 0; i < numNodes; ++i)
        for (MtULong field : {8u, 12u, 16u}) {
            MtUInt8* at = bytes.data() + 4 + 20 * i + field;
            MtULong offset;
            std::memcpy(&offset, at, 4);
            offset += 20 * (numNodes - 1);
            std::memcpy(at, &offset, 4);
        }

    McAutoRefPtr<McBKDAnimation> animation = Make("huge.bkd", bytes);
    EXPECT_TRUE(animation->IsLoaded());
    EXPECT_FALSE(animation->IsPrepped());
    for (const McFastMatrix& m : Pose(*animation, 0.5f))
        ExpectIdentity(m);
}
