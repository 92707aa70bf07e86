// Carrying: every pass holds the picked sound and its marker at the carrying distance along the
// line of sight, puts let-go markers back on their sounds, and pushing and pulling change only
// the distance.
#include "SoundscapeStage.h"

#include "tests/editor/Tables/SlkTestSupport.h"

#include <limits>

namespace {

// The carried points come out of float arithmetic along a direction brought to length 1, so each
// axis is allowed 1e-4.
void ExpectNear(const McPoint3d& actual, const McPoint3d& expected, const std::string& what)
{
    EXPECT_NEAR(actual.mX, expected.mX, 1e-4f) << what;
    EXPECT_NEAR(actual.mY, expected.mY, 1e-4f) << what;
    EXPECT_NEAR(actual.mZ, expected.mZ, 1e-4f) << what;
}

class SoundscapeCarry : public SoundscapeStage {
protected:
    void Pass() { EXPECT_TRUE(mEditor->Process(1.0, 0.25)); }
};

} // namespace

TEST_F(SoundscapeCarry, ThePickedSoundAndItsMarkerStayTheDistanceAlongTheLineOfSight)
{
    struct Case {
        const char* what;
        McPoint3d eye;
        McVector lookAt;
        // Pushed, then pulled, from the picking distance 4.
        float push;
        float pull;
        McPoint3d carried;
    };
    // The expected point is eye + (4 + push - pull) * direction, with the direction brought to
    // length 1. Pushed further: (3, 0, 4) has length 5 and the distance is 4 + 1, so the point is
    // (3, 0, 4) itself. Pulled past the eye: 4 - 10 = -6, as the distance is not held at 0.
    const Case cases[] = {
        {"the distance as picked", {1, 2, 3}, {0, 0, 1}, 0, 0, {1, 2, 7}},
        {"a look-at vector of length 2", {0, 0, 0}, {0, 2, 0}, 0, 0, {0, 4, 0}},
        {"a zero look-at vector looks along +z", {1, 1, 1}, {0, 0, 0}, 0, 0, {1, 1, 5}},
        {"pushed further", {0, 0, 0}, {3, 0, 4}, 1, 0, {3, 0, 4}},
        {"a negative push pulls", {0, 0, 0}, {1, 0, 0}, -1, 0, {3, 0, 0}},
        {"pulled onto the eye", {5, 5, 5}, {1, 0, 0}, 0, 4, {5, 5, 5}},
        {"pulled past the eye: behind it", {0, 0, 0}, {1, 0, 0}, 0, 10, {-6, 0, 0}},
    };
    for (const Case& c : cases) {
        // From the second row on the editor still stands over the row before. It is closed and the
        // sounds are reset first, so that mSounds[0] is this row's sound.
        if (mEditor->mActivated)
            mEditor->Deactivate(false);
        GcStaticSoundsPtrArray::ResetNodes();
        Look({0, 0, 0}, {0, 0, 1});
        ActivateOver({{0, 0, 4}});
        // The pick is made 4 ahead along +z and the camera moves afterwards, so the distance comes
        // from the pick and the line of sight from the pass.
        mEditor->PickFrontestSound();
        mEditor->PushPickedSound(c.push);
        mEditor->PullPickedSound(c.pull);
        Look(c.eye, c.lookAt);
        Pass();
        const _GtEditorSound& record = mEditor->mSounds[0];
        ExpectNear(record.mSound->GetPosition(), c.carried, c.what);
        ExpectNear(Where(record.mMarker), c.carried, c.what);
        EXPECT_TRUE(record.mPicked) << c.what;
        EXPECT_FALSE(record.mModified) << c.what;
        EXPECT_FALSE(mEditor->mModified) << c.what;
    }
}

TEST_F(SoundscapeCarry, LetGoMarkersGoBackOnTheirSoundsAtTheEndOfTheNextPass)
{
    ActivateOver({{0, 0, 4}, {3, 0, 4}, {0, 9, 0}});
    GcVisualObject* const a = mEditor->mSounds[0].mMarker;
    GcVisualObject* const b = mEditor->mSounds[1].mMarker;
    mEditor->PickFrontestSound();
    Pass();

    // B is picked; A is let go with its marker at the carry point, where A's sound is too.
    Look({0, 0, 0}, {3, 0, 4});
    mEditor->PickFrontestSound();
    ASSERT_EQ(Picked(), 1);
    // The marker moves at the pick itself, before any pass: B is 5 away, and 5 along (0.6, 0, 0.8)
    // is B's own place.
    ExpectNear(Where(b), {3, 0, 4}, "B's marker snaps onto the line of sight");
    Pass();
    ExpectNear(Where(a), {0, 0, 4}, "A's marker back on A");
    EXPECT_FALSE(mEditor->mSounds[0].mModified);
    EXPECT_FALSE(mEditor->mSounds[1].mModified);

    // A pick let go before any pass carried it: the marker left its sound and goes back.
    Look({0, 0, 0}, {1, 0, 0});
    // The closest pick goes by distance and not by direction: A at 4 wins over B at 5 though the
    // eye looks along +x.
    mEditor->PickClosestSound();
    ASSERT_EQ(Picked(), 0);
    ExpectNear(Where(a), {4, 0, 0}, "A's marker on the line of sight");
    mEditor->UnPick();
    Pass();
    ExpectNear(Where(a), {0, 0, 4}, "A's marker back on A");
    ExpectNear(mEditor->mSounds[0].mSound->GetPosition(), {0, 0, 4}, "nothing carried A");

    // Nothing picked: nothing follows the camera.
    Look({7, 7, 7}, {0, 1, 0});
    Pass();
    ExpectNear(mEditor->mSounds[1].mSound->GetPosition(), {3, 0, 4}, "B stays");
    ExpectNear(Where(b), {3, 0, 4}, "B's marker stays");
}

TEST_F(SoundscapeCarry, AMarkerMarkedWhileNoReturnIsAskedForWaits)
{
    ActivateOver({{0, 0, 4}});
    _GtEditorSound& record = mEditor->mSounds[0];
    record.mMarker->SetPosition({1, 1, 1});
    // The record's flag marks a marker that is off its sound; the editor's flag asks the pass to
    // return such markers. With the first alone the marker stays at (1, 1, 1); with both, the pass
    // puts it back and clears both.
    record.mModified = true;
    Pass();
    ExpectNear(Where(record.mMarker), {1, 1, 1}, "the marker waits");
    EXPECT_TRUE(record.mModified);

    mEditor->mModified = true;
    Pass();
    ExpectNear(Where(record.mMarker), {0, 0, 4}, "the marker returns");
    EXPECT_FALSE(record.mModified);
    EXPECT_FALSE(mEditor->mModified);
}

TEST_F(SoundscapeCarry, ADistanceThatLeavesEveryFinitePointIsRefused)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        bool push;
        float distance;
    };
    const Case cases[] = {
        {"pushed by infinity", true, kInfinity},
        {"pulled by infinity", false, kInfinity},
        {"pulled by not a number", false, std::numeric_limits<float>::quiet_NaN()},
        {"pushed past the largest float", true, std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        // From the largest float, adding as much again overflows to infinity. The pulls are given
        // the negated distance, so that they lengthen it too: subtracting minus infinity gives
        // plus infinity.
        mEditor->mPickDistance = std::numeric_limits<float>::max();
        const int before = slktest::LogLines("refused, the picked sound would leave every finite point");
        if (c.push)
            mEditor->PushPickedSound(c.distance);
        else
            mEditor->PullPickedSound(-c.distance);
        EXPECT_EQ(mEditor->mPickDistance, std::numeric_limits<float>::max()) << c.what;
        EXPECT_EQ(slktest::LogLines("refused, the picked sound would leave every finite point"), before + 1)
            << c.what;
    }
}

TEST_F(SoundscapeCarry, MarkersTheAreaDirectorDroppedAreNoLongerTouched)
{
    ActivateOver({{0, 0, 4}, {0, 0, 9}, {0, 0, -9}});
    mEditor->PickFrontestSound();
    // The area is cleaned up under the editor: the director lets go of every marker.
    GcAreaDirector::ResetNodes();
    Look({0, 0, 0}, {1, 0, 0});
    Pass();
    // The pass must move the sound without a marker to place: the pick distance 4 along +x gives
    // (4, 0, 0).
    ExpectNear(mEditor->mSounds[0].mSound->GetPosition(), {4, 0, 0}, "the sound is still carried");

    mEditor->PickClosestSound();
    Look({0, 0, 0}, {0, 0, -1});
    // From the origin along -z the third sound is straight ahead, the first lies to the side and
    // the second behind. The third is thus picked and removed, and mSounds[0] is still the first.
    mEditor->PickFrontestSound();
    Pass();
    mEditor->RemovePickedSound();
    ASSERT_EQ(mEditor->mSounds.size(), 2u);
    EXPECT_EQ(GcStaticSoundsPtrArray::GetArrayPtr()->size(), 2u);
    ExpectNear(mEditor->mSounds[0].mSound->GetPosition(), {4, 0, 0}, "the let-go sound stays");
}
