/*
 * Drives vines first as single objects built by hand, then through the model director from a table
 * of rows. The tests supply the clock themselves: PreProcess takes the time and the step, and it
 * has to run before bone matrices, tether or catches are checked. Catching, climbing, letting go
 * and pausing form one sequence on a single vine, so each check there depends on the steps before
 * it. The table test likewise builds on its own earlier state, down to the id the last added vine
 * receives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Area/GfTweak.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"
#include "Object/Moveables/GfVineLoader.h"
#include "foundation/MfBlockFileLoad.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/MfRecordingContext.h"
#include "tools/sample/MfSampleVines.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// At this step 0.4 s is 60 frames in exact arithmetic, which puts the climb test right on its
// threshold.
constexpr double kStep = 1.0 / 150.0;
// The numbering of the vine type: the first bears the type itself.
constexpr McIdentifier kVineIDs[4] = {McIdentifier(MrFourCC("vine")), McIdentifier(MrFourCC("vi01")),
                                      McIdentifier(MrFourCC("vi02")), McIdentifier(MrFourCC("vi03"))};

class VineTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        mContext.emplace();

        Write("Data/Characters/Vine.blk", MrSampleVineArchive());
    }
    void TearDown() override
    {
        // Covers the highest id a test here adds, 'vi03'. Remove also runs for ids that were never
        // added, as the first two tests build their vines outside the director.
        for (McIdentifier id : kVineIDs)
            GcModelDirector::Remove(id);
        GrInitModelDirector(true);
        mContext.reset();
        MfFileFixture::TearDown();
    }

    // Reads the translation row of the bone's matrix. The result is a copy of the pose at the last
    // PreProcess, and bone is not range checked.
    static McPoint3d BonePosition(const GcVine& vine, MtULong bone)
    {
        const McFastMatrix& m = vine.mMatrixList[bone];
        return {m._41, m._42, m._43};
    }

    std::optional<McRecordingContext> mContext;
};

TEST_F(VineTest, EachKindStartsInItsPoseWithTheArchiveBeforeStillCurrent)
{
    McBlockFile before;
    // A local file stands in as the current one to show that building a vine puts back what it
    // found. The pointer is cleared again below, before the other vines are built and before the
    // local dies.
    MrSetCurBlockFile(&before);
    McAutoRefPtr<GcVine> resting = new GcVine("vi07", McIdentifier(MrFourCC("vi07")), false, false, 1.0f);
    EXPECT_EQ(MrGetCurBlockFile(), &before);
    MrSetCurBlockFile(nullptr);
    // Both flags are set here, and tethered wins: the checks below want it stopped at time 0, not
    // swinging.
    McAutoRefPtr<GcVine> tethered = new GcVine("vi08", McIdentifier(MrFourCC("vi08")), true, true, 1.0f);
    McAutoRefPtr<GcVine> swinging = new GcVine("vi09", McIdentifier(MrFourCC("vi09")), false, true, 1.0f);

    ASSERT_EQ(resting->mMatrixList.size(), 8u);
    EXPECT_EQ(resting->mBoneMap, (std::vector<MtULong>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(resting->mID, McIdentifier(MrFourCC("vi07")));
    EXPECT_FALSE(resting->mZirivuv->IsPlaying());
    EXPECT_EQ(resting->mZirivuv->GetTime(), 1.0f);
    EXPECT_FALSE(tethered->mZirivuv->IsPlaying());
    EXPECT_EQ(tethered->mZirivuv->GetTime(), 0.0f);
    EXPECT_TRUE(swinging->mZirivuv->IsPlaying());
    // The start time of a swinging vine is only bounded, not fixed, so no exact value can be
    // expected.
    EXPECT_GE(swinging->mZirivuv->GetTime(), 0.0f);
    EXPECT_LE(swinging->mZirivuv->GetTime(), 4.0f);

    // The texts are found by counting back from the end: three vines with four texts each put the
    // first vine's X at 12 and its Rotation at 9. Building another vine before this line would
    // shift both.
    const MtUInt16 count = GcTweak::GetTextCount();
    EXPECT_EQ(std::string(GcTweak::GetText(MtUInt16(count - 12)).c_str()).rfind("vi07 X", 0), 0u);
    EXPECT_EQ(std::string(GcTweak::GetText(MtUInt16(count - 9)).c_str()).rfind("vi07 Rotation", 0), 0u);

    // The tethered vine cannot be caught; its tether sits at the hold bone of its first pose.
    McPoint3d hit(7, 7, 7);
    tethered->SetPosition({0, 0, 0});
    EXPECT_FALSE(tethered->CastRay({-10, 0, 0}, {10, 0, 0}, hit)) << "no sphere before the first pass";
    tethered->PreProcess(0.0, kStep);
    EXPECT_FALSE(tethered->mNeedsTether);
    const McPoint3d hold = BonePosition(*tethered, GcVine::kHoldBoneIndex);
    EXPECT_EQ(tethered->GetTetheredPosition().mY, hold.mY);
    // The hand is exactly on the hold bone, so distance cannot be the reason for the refusal.
    EXPECT_EQ(tethered->CollisionWith(hold, {0, 0, 1}), 0.0f);
    // Rays meet the sphere of radius 2 round the tether, and no other vine.
    EXPECT_TRUE(tethered->CastRay(hold + McPoint3d(-10, 1.9f, 0), hold + McPoint3d(10, 1.9f, 0), hit));
    EXPECT_FALSE(tethered->CastRay(hold + McPoint3d(-10, 2.1f, 0), hold + McPoint3d(10, 2.1f, 0), hit));
    swinging->PreProcess(0.0, kStep);
    // Refilled because the casts above may have written a hit point; the 7 must survive a miss.
    hit = McPoint3d(7, 7, 7);
    const McPoint3d swingingHold = BonePosition(*swinging, GcVine::kHoldBoneIndex);
    EXPECT_FALSE(
        swinging->CastRay(swingingHold + McPoint3d(-10, 0, 0), swingingHold + McPoint3d(10, 0, 0), hit));
    EXPECT_EQ(hit.mX, 7.0f);

    // Angles wrap into the half turn either side of zero and are stored in radians: 190 - 360 =
    // -170 degrees, about -2.967.
    resting->SetOrientation(190.0f);
    EXPECT_NEAR(resting->mEulerAngles.mY, -170.0f * 0.0174533f, 1e-6f);
}

TEST_F(VineTest, CaughtVineSlidesToTheHoldBoneAndPausesAfterItIsLetGo)
{
    McAutoRefPtr<GcVine> vine = new GcVine("vi00", McIdentifier(MrFourCC("vi00")), false, false, 1.0f);
    vine->SetPosition({5, 2, 7});
    vine->PreProcess(0.0, kStep);
    const McPoint3d bone2 = BonePosition(*vine, 2);
    // The catch range runs from the foot at y = 2 to 12 above it. Bone 2 has to lie inside, or the
    // catch below would fail for its height.
    ASSERT_GT(bone2.mY, 2.0f);
    ASSERT_LT(bone2.mY, 14.0f);

    // Out of reach: 1.76 away, or below the vine's foot.
    EXPECT_EQ(vine->CollisionWith({5 + 1.76f, bone2.mY, 7}, {}), 0.0f);
    EXPECT_EQ(vine->CollisionWith({5, 1.99f, 7}, {}), 0.0f);
    EXPECT_EQ(vine->CollisionWith({5, 14.01f, 7}, {}), 0.0f);
    EXPECT_EQ(vine->CollisionWith(bone2, {}), GcVine::kCaught);
    // The same hand at the same place gets nothing while the vine is already held.
    EXPECT_EQ(vine->CollisionWith(bone2, {}), 0.0f);
    EXPECT_EQ(vine->mHoldBone, 2u);
    EXPECT_TRUE(vine->mZirivuv->IsPlaying());
    EXPECT_EQ(vine->mZirivuv->GetTime(), 1.0f);

    // The hand moves one bone up each time the summed steps reach the single-precision 0.4;
    // counted independently here with the same double sums.
    std::vector<int> expectedMoves;
    // The sum restarts at zero instead of keeping the overshoot, so each move costs a full 61
    // steps. Carrying the rest over would give 61, 121, 181.
    double climb = 0.0;
    for (int frame = 1; expectedMoves.size() < 3; ++frame) {
        climb += kStep;
        if (climb >= double(0.4f)) {
            expectedMoves.push_back(frame);
            climb = 0.0;
        }
    }
    EXPECT_EQ(expectedMoves, (std::vector<int>{61, 122, 183})) << "60 steps of 1/150 s stay below 0.4f";

    std::vector<int> moves;
    MtULong bone = vine->mHoldBone;
    double time = 0.0;
    for (int frame = 1; frame <= 200; ++frame) {
        time += kStep;
        vine->PreProcess(time, kStep);
        if (vine->mHoldBone != bone) {
            moves.push_back(frame);
            bone = vine->mHoldBone;
        }
        // After 30 steps 0.2 s of the 0.4 s are gone, so the weight is 1 - 0.5 = 0.5.
        if (frame == 30) {
            // Half way up the first bone the hold is an even blend of bones 2 and 3.
            const McFastMatrix* hold = vine->GetHoldMatrix();
            const float weight = float(1.0 - vine->mClimbTime / double(0.4f));
            EXPECT_NEAR(hold->_42,
                        weight * vine->mMatrixList[2]._42 + (1.0f - weight) * vine->mMatrixList[3]._42,
                        1e-5f);
        }
    }
    EXPECT_EQ(moves, expectedMoves);
    // With the climb over, the hold is the bone's own matrix in the list, no longer a blend.
    EXPECT_EQ(vine->GetHoldMatrix(), &vine->mMatrixList[GcVine::kHoldBoneIndex]);

    McVector motion;
    vine->GetSwingMotion(motion); // a vine standing still launches along +z
    EXPECT_NEAR(motion.mZ, 40.0f, 1e-4f);

    // Let go at 2.33 s of the swing: it plays on, cannot be caught, and pauses at exactly 3 s.
    vine->Release();
    // The swing began at 1 s and ran 200 steps, reaching 2.33 s. The remaining 0.67 s take about
    // 100 steps, so 150 leaves room and still ends the loop if the vine never pauses.
    bool paused = false;
    for (int frame = 0; frame < 150 && !paused; ++frame) {
        EXPECT_EQ(vine->CollisionWith(bone2, {}), 0.0f);
        time += kStep;
        vine->PreProcess(time, kStep);
        paused = !vine->mZirivuv->IsPlaying();
    }
    EXPECT_TRUE(paused);
    EXPECT_EQ(vine->mZirivuv->GetTime(), 3.0f);
    // bone2 is still the point taken from the first pose, and it is in reach again once the vine
    // has paused.
    EXPECT_EQ(vine->CollisionWith(bone2, {}), GcVine::kCaught);
}

TEST_F(VineTest, TableRowsBecomeShownVinesRecordedForTheArea)
{
    // Columns are x, y, z, rotation in degrees and swing rate. The tethered and swinging flags
    // come from the row number below: row 1 is tethered, row 2 swings.
    const float positions[3][5] = {{1, 2, 3, 270, 1}, {4, 5, 6, 0, 1}, {7, 8, 9, 45, 0.5f}};
    std::vector<MtVineRow> rows;
    for (int r = 0; r < 3; ++r)
        rows.push_back({{positions[r][0], positions[r][1], positions[r][2]},
                        positions[r][3],
                        MtULong(r == 1),
                        MtULong(r == 2),
                        positions[r][4]});
    Write("vines.slb", MrVineTable(rows));
    const McAutoRefPtr<GcVineLoader> table = GcVineLoader::GetSLKFile("Root/vines.slb");
    ASSERT_TRUE(table);
    std::vector<_GcAreaInfo> records;
    table->LoadVines(records);

    ASSERT_EQ(records.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(records[r].objID, kVineIDs[r]);
        EXPECT_EQ(records[r].whichDirector, GcModelDirector::kModelDirector);
        GcVine* vine = GcModelDirector::GetVine(records[r].objID);
        ASSERT_NE(vine, nullptr);
        EXPECT_EQ(vine->mPosition.mX, positions[r][0]);
        EXPECT_EQ(vine->mGrabMax.mY, positions[r][1] + 12.0f);
        EXPECT_EQ(vine->mSwingRate, positions[r][4]);
        EXPECT_EQ(vine->mParent, GcModelDirector::sVineNode);
    }
    // 270 degrees wraps to -90, which is -1.5708 radians.
    EXPECT_NEAR(GcModelDirector::GetVine(records[0].objID)->mEulerAngles.mY, -1.5708f, 1e-4f);
    EXPECT_TRUE(GcModelDirector::GetVine(records[1].objID)->mTethered);
    EXPECT_TRUE(GcModelDirector::GetVine(records[2].objID)->mSwinging);
    EXPECT_EQ(GcModelDirector::sVineNode->size(), 3u);

    // The hero's hand is offered to the shown vines in order, once they are posed.
    GcModelDirector::PreProcessVines(0.0, kStep);
    // Only the third vine can answer: the first stands too far from this bone and the second is
    // tethered.
    const McFastMatrix& bone = GcModelDirector::GetVine(records[2].objID)->mMatrixList[3];
    McIdentifier caught = kNoIdentifier;
    EXPECT_EQ(GcModelDirector::GrabVine({bone._41, bone._42, bone._43}, {0, 0, 1}, caught), GcVine::kCaught);
    EXPECT_EQ(caught, records[2].objID);
    EXPECT_EQ(GcModelDirector::GrabVine({100, 100, 100}, {0, 0, 1}, caught), 0.0f);

    // The vines tracked under the vine type, in the order they came.
    auto tracked = [] {
        std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
        std::vector<McIdentifier> ids;
        // Zero means the type was found; otherwise the list stays empty. The walk skips the first
        // tracker, so there must be at least one.
        if (GcModelDirector::GetTrackersOfType(GcModelDirector::kVineType, &trackers) == 0)
            for (auto tracker = trackers->begin() + 1; tracker != trackers->end(); ++tracker)
                ids.push_back(tracker->mID);
        return ids;
    };
    EXPECT_EQ(GcModelDirector::Size(), 3u);
    EXPECT_EQ(tracked(), std::vector<McIdentifier>(kVineIDs, kVineIDs + 3));
    GcModelDirector::Remove(records[1].objID);
    EXPECT_EQ(GcModelDirector::sVineNode->size(), 2u);
    EXPECT_EQ(GcModelDirector::Size(), 2u);
    EXPECT_EQ(tracked(), (std::vector<McIdentifier>{kVineIDs[0], kVineIDs[2]}));

    // Two are tracked, so the next tries 'vi02', which is taken.
    McIdentifier next = kVineIDs[0];
    EXPECT_TRUE(GcModelDirector::AddVine(next, false, false, 1.0f));
    // The id passed in is overwritten. The search goes on upward from 'vi02' to 'vi03' and does
    // not return to 'vi01', though its vine was removed.
    EXPECT_EQ(next, kVineIDs[3]);
    EXPECT_EQ(GcModelDirector::Size(), 3u);
}

} // namespace
