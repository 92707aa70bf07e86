// Picking: the sound most nearly ahead of the eye or the nearest one becomes the pick, its marker
// snaps onto the line of sight at its distance, and the pick before it is let go; no candidate
// changes nothing.
#include "SoundscapeStage.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The carrying distance before a pick, to see whether the pick measured a new one.
constexpr float kOldDistance = 7.0f;
constexpr float kNone = -1.0f;
constexpr float kRoot2 = 1.4142135f;

enum class Pick { Frontest, Closest };

struct PickCase {
    const char* what;
    Pick pick;
    McPoint3d eye;
    McVector lookAt;
    std::vector<McPoint3d> sounds;
    // The record picked before, or -1.
    int before;
    // The record picked after, -1 for none.
    int after;
    // The new carrying distance; kNone when no candidate was found and nothing changes.
    float distance;
    McPoint3d marker;
};

void ExpectNear(const McPoint3d& actual, const McPoint3d& expected, const char* what)
{
    EXPECT_NEAR(actual.mX, expected.mX, 1e-4f) << what;
    EXPECT_NEAR(actual.mY, expected.mY, 1e-4f) << what;
    EXPECT_NEAR(actual.mZ, expected.mZ, 1e-4f) << what;
}

class SoundscapePick : public SoundscapeStage {};

} // namespace

TEST_F(SoundscapePick, TheCandidateIsTakenByAngleOrDistanceAndNothingElseChangesWithoutOne)
{
    const McPoint3d o{0, 0, 0};
    const McVector y{0, 1, 0};
    const McVector z{0, 0, 1};
    const PickCase cases[] = {
        {"nothing listed", Pick::Frontest, o, z, {}, -1, -1, kNone, {}},
        {"nothing listed (nearest)", Pick::Closest, o, z, {}, -1, -1, kNone, {}},
        {"all behind or beside", Pick::Frontest, o, z, {{0, 0, -3}, {4, 0, 0}}, 0, 0, kNone, {}},
        {"equal angles: the earlier", Pick::Frontest, o, z, {{0, 0, 32}, {0, 0, 8}}, -1, 0, 32, {0, 0, 32}},
        {"far off the line, still ahead",
         Pick::Frontest,
         o,
         z,
         {{0, 0, -1}, {4, 0, 1}},
         -1,
         1,
         4.1231056f,
         {0, 0, 4.1231056f}},
        {"seen from the eye", Pick::Frontest, {0, 0, 10}, z, {{0, 0, 5}, {3, 0, 14}}, -1, 1, 5, {0, 0, 15}},
        {"smaller angle", Pick::Frontest, o, z, {{1, 0, 2}, {0.1f, 0, 100}}, -1, 1, 100.00005f, {0, 0, 100}},
        {"at the eye, looking along +z", Pick::Frontest, o, z, {{0, 0, 0}}, -1, 0, 0, {0, 0, 0}},
        {"at the eye, looking along +x", Pick::Frontest, o, {1, 0, 0}, {{0, 0, 0}}, -1, -1, kNone, {}},
        {"zero look-at: along +z", Pick::Frontest, o, {0, 0, 0}, {{1, 0, 0}, {0, 0, 5}}, -1, 1, 5, {0, 0, 5}},
        {"unit line of sight", Pick::Frontest, o, {5, 0, 0}, {{3, 4, 0}}, -1, 0, 5, {5, 0, 0}},
        {"unit line of sight (nearest)", Pick::Closest, o, {5, 0, 0}, {{3, 4, 0}}, -1, 0, 5, {5, 0, 0}},
        // A length that is not a number gives the direction +z.
        {"NaN position", Pick::Frontest, o, y, {{kNaN, 0, 1}, {0, 1, 1}}, -1, 1, kRoot2, {0, kRoot2, 0}},
        {"under 100000", Pick::Closest, o, z, {{0, 0, -100000}, {0, 99999, 0}}, -1, 1, 99999, {0, 0, 99999}},
        {"none under 100000", Pick::Closest, o, z, {{0, 0, -100000}}, -1, -1, kNone, {}},
        {"equal distances: the earlier", Pick::Closest, o, z, {{3, 0, 0}, {0, -3, 0}}, -1, 0, 3, {0, 0, 3}},
        {"behind, snapped ahead", Pick::Closest, {1, 2, 3}, {0, 0, 2}, {{1, 2, -9}}, -1, 0, 12, {1, 2, 15}},
        {"the pick picked again", Pick::Frontest, o, z, {{0, 0, 4}}, 0, 0, 4, {0, 0, 4}},
        {"another takes the pick", Pick::Closest, o, z, {{0, 0, -9}, {0, 2, 0}}, 0, 1, 2, {0, 0, 2}},
    };
    for (const PickCase& c : cases) {
        if (mEditor->mActivated)
            mEditor->Deactivate(false);
        GcStaticSoundsPtrArray::ResetNodes();
        ActivateOver(c.sounds);
        if (c.before >= 0) {
            mEditor->mSounds[c.before].mPicked = true;
            mEditor->mPickedSound = &mEditor->mSounds[c.before];
        }
        mEditor->mPickDistance = kOldDistance;
        Look(c.eye, c.lookAt);

        if (c.pick == Pick::Frontest)
            mEditor->PickFrontestSound();
        else
            mEditor->PickClosestSound();

        const bool changed = c.distance != kNone;
        EXPECT_EQ(Picked(), c.after) << c.what;
        EXPECT_EQ(mEditor->mModified, changed) << c.what;
        EXPECT_NEAR(mEditor->mPickDistance, changed ? c.distance : kOldDistance, 1e-3f) << c.what;
        for (int i = 0; i < int(c.sounds.size()); ++i) {
            const _GtEditorSound& record = mEditor->mSounds[i];
            EXPECT_EQ(record.mPicked, i == c.after) << c.what << ", record " << i;
            EXPECT_EQ(record.mModified, changed && (i == c.after || i == c.before))
                << c.what << ", record " << i;
            // The pick's marker goes on the line of sight; every sound stays where it is.
            if (changed && i == c.after)
                ExpectNear(Where(record.mMarker), c.marker, c.what);
            else if (!std::isnan(c.sounds[i].mX))
                ExpectNear(Where(record.mMarker), c.sounds[i], c.what);
            if (!std::isnan(c.sounds[i].mX))
                ExpectNear(record.mSound->GetPosition(), c.sounds[i], c.what);
        }
    }
}

TEST_F(SoundscapePick, LettingGoMarksTheMarkerForItsReturnAndKeepsTheDistance)
{
    ActivateOver({{0, 0, 4}, {0, 0, 9}});
    mEditor->UnPick();
    EXPECT_FALSE(mEditor->mModified) << "nothing was picked";

    mEditor->PickFrontestSound();
    mEditor->Process(0.0, 0.0);
    ASSERT_EQ(Picked(), 0);
    mEditor->UnPick();
    EXPECT_EQ(Picked(), -1);
    EXPECT_FALSE(mEditor->mSounds[0].mPicked);
    EXPECT_TRUE(mEditor->mSounds[0].mModified);
    EXPECT_FALSE(mEditor->mSounds[1].mModified);
    EXPECT_TRUE(mEditor->mModified);
    EXPECT_EQ(mEditor->mPickDistance, 4.0f);
}
