// Adding and removing: a new looping placeholder sound registered under the edited area with a
// marker of the same number, placed on the line of sight and picked; the picked sound removed
// with its registration, marker and record, the others keeping their order.
#include "SoundscapeStage.h"

#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "tests/editor/Tables/SlkTestSupport.h"

#include <algorithm>

namespace {

// The four characters "0000", the first number an editor gives out.
constexpr McIdentifier kFirstNumber{0x30303030};

// The registered sounds' identifiers and areas in registry order.
std::vector<std::pair<McIdentifier, McIdentifier>> Registrations()
{
    std::vector<std::pair<McIdentifier, McIdentifier>> pairs;
    for (const _GtStaticSound& sound : *GcStaticSoundsPtrArray::GetArrayPtr())
        pairs.emplace_back(sound.mSoundID, sound.mAreaID);
    return pairs;
}

McIdentifier Id(const char* text)
{
    return McMLOSIFoundation::StringToIdentifier(_McBaseString(text));
}

// Tells whether the marker hangs in the area's render group, which is a separate matter from being
// known to the area director.
bool InAreaGroup(GcVisualObject* marker)
{
    const McRenderNodeGroup& group = *GcAreaDirector::sAreaNode;
    return std::find(group.begin(), group.end(), marker) != group.end();
}

class SoundscapeSounds : public SoundscapeStage {};

} // namespace

TEST_F(SoundscapeSounds, AnEditorThatIsNotActivatedAddsNothing)
{
    // Nothing may be left half done: the checks cover the record, the registration, the director's
    // object and the number counter.
    mEditor->AddAndPickSound();
    EXPECT_TRUE(mEditor->mSounds.empty());
    EXPECT_TRUE(GcStaticSoundsPtrArray::GetArrayPtr()->empty());
    EXPECT_EQ(GcAreaDirector::Get(kFirstNumber), nullptr);
    EXPECT_EQ(mEditor->mMarkerCount, 0u);
}

TEST_F(SoundscapeSounds, TheFirstSoundIsNumberedPlacedRegisteredAndPicked)
{
    ActivateOver({});
    // The look-at vector has length 2 on purpose, to tell a placement by whole vectors from one by
    // unit steps: z is 3 + 5 * 2 = 13, not 8.
    Look({1, 2, 3}, {0, 0, 2});
    mEditor->AddAndPickSound();

    ASSERT_EQ(mEditor->mSounds.size(), 1u);
    const _GtEditorSound& record = mEditor->mSounds[0];
    EXPECT_EQ(record.mSoundID, kFirstNumber);
    EXPECT_EQ(record.mMarkerID, kFirstNumber);
    EXPECT_EQ(record.mSoundAreaID, kArea);
    EXPECT_EQ(Registrations(), (std::vector<std::pair<McIdentifier, McIdentifier>>{{kFirstNumber, kArea}}));
    // The registry and the record must share one sound object, or moving the record's sound would
    // not move the one that is registered.
    EXPECT_EQ(GcStaticSoundsPtrArray::GetArrayPtr()->front().mSound, record.mSound);
    EXPECT_EQ(record.mSound->mRefCount, 2) << "the registration's and the record's";

    const Gc3DSound& sound = *record.mSound;
    EXPECT_STREQ(sound.GetRootFilename().c_str(), "Root/data/sounds/dummy.wav");
    EXPECT_EQ(sound.GetVariety(), kSoundVariety3D);
    EXPECT_EQ(sound.GetVoicePriority(), 0xFFFFu);
    // Five look-at vectors ahead, however long they are.
    const McPoint3d placed{1, 2, 13};
    EXPECT_EQ(sound.GetPosition().mZ, placed.mZ);

    ASSERT_EQ(GcAreaDirector::Get(kFirstNumber), record.mMarker);
    EXPECT_EQ(record.mMarker->mScale.mX, 0.005f);
    EXPECT_EQ(record.mMarker->mScale.mZ, 0.005f);
    EXPECT_EQ(Where(record.mMarker).mZ, placed.mZ);
    EXPECT_TRUE(InAreaGroup(record.mMarker));

    EXPECT_EQ(Picked(), 0);
    EXPECT_TRUE(record.mPicked);
    EXPECT_TRUE(record.mModified);
    EXPECT_TRUE(mEditor->mModified);
    // Measured from the eye to the placed sound, 13 - 3.
    EXPECT_EQ(mEditor->mPickDistance, 10.0f);
    EXPECT_EQ(mEditor->mMarkerCount, 1u);
}

TEST_F(SoundscapeSounds, NumbersFollowTheListedSoundsAndPassOverTakenOnes)
{
    // A number is taken if the director has an object of that name or the edited area has a sound
    // of that name. Registered sounds are also listed by the activation and use up a number each
    // for their markers.
    struct Case {
        const char* what;
        // Sounds of the area registered before, listed and numbered by the activation.
        int listed;
        // Objects of the area director's, and registrations past the listed ones' numbers.
        std::vector<const char*> objects;
        std::vector<std::pair<const char*, McIdentifier>> registered;
        const char* number;
    };
    const Case cases[] = {
        {"after three listed sounds", 3, {}, {}, "0003"},
        {"past an object of the director's", 0, {"0000"}, {}, "0001"},
        {"past a sound of the area", 0, {}, {{"0001", kArea}}, "0002"},
        {"past both in a row", 0, {"0002"}, {{"0001", kArea}}, "0003"},
        {"a sound of another area takes no number", 0, {}, {{"0001", kOtherArea}}, "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new editor for each case starts its count afresh, and the registry and director are
        // reset with it, so no number is taken by an earlier case.
        mEditor = new GcSoundscapeEditor;
        GcStaticSoundsPtrArray::ResetNodes();
        GrInitAreaDirector(true);
        GcAreaDirector::Init();
        for (const char* object : c.objects)
            ASSERT_TRUE(GcAreaDirector::AddVisualObjectInstance("Root/none", "post", Id(object), kArea));
        // The identifiers l000, l001 and so on cannot clash with the numbers themselves. Three
        // such sounds give their markers 0000 to 0002, which leaves 0003 for the new one.
        for (int i = 0; i < c.listed; ++i)
            Register(("l00" + std::to_string(i)).c_str(), {0, 0, -1});
        // With "0001" registered in the edited area, its marker takes 0000 and its own identifier
        // blocks 0001, so the new sound gets 0002. In another area the same identifier blocks
        // nothing, and 0001 is given out.
        for (const auto& [id, area] : c.registered)
            Register(id, {0, 0, -1}, area);
        mEditor->Activate(kLevel, kArea);
        // A copy, as the registry itself grows with the add.
        const std::vector<std::pair<McIdentifier, McIdentifier>> before = Registrations();

        mEditor->AddAndPickSound();
        ASSERT_EQ(mEditor->mSounds.size(), before.size() + 1);
        const _GtEditorSound& added = mEditor->mSounds.back();
        EXPECT_EQ(added.mSoundID, Id(c.number));
        EXPECT_EQ(added.mMarkerID, Id(c.number));
        // The sounds registered before lie behind the eye, so the added one, last in the list,
        // must become the pick.
        EXPECT_EQ(Picked(), int(before.size()));
        std::vector<std::pair<McIdentifier, McIdentifier>> after = before;
        after.emplace_back(Id(c.number), kArea);
        EXPECT_EQ(Registrations(), after);
        for (const char* object : c.objects) {
            auto* other = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(Id(object)));
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->mScale.mX, 1.0f) << "another's object is left alone";
            EXPECT_FALSE(InAreaGroup(other));
        }
        mEditor->Deactivate(false);
        // The frame that takes the editor off the process manager before the next replaces it.
        mManager.Process();
    }
}

TEST_F(SoundscapeSounds, WithTheNumbersUsedUpNothingIsAdded)
{
    ActivateOver({});
    // Numbers have four decimal digits, 0000 to 9999, so a count of 10000 is the first without a
    // number.
    mEditor->mMarkerCount = 10000;
    const int before = slktest::LogLines("no sound is added, the marker numbers are used up");
    mEditor->AddAndPickSound();
    EXPECT_TRUE(mEditor->mSounds.empty());
    EXPECT_TRUE(GcStaticSoundsPtrArray::GetArrayPtr()->empty());
    EXPECT_EQ(Picked(), -1);
    EXPECT_EQ(slktest::LogLines("no sound is added, the marker numbers are used up"), before + 1);
}

TEST_F(SoundscapeSounds, TwoAddsWithoutAPassBetweenKeepTheFirstPicked)
{
    ActivateOver({});
    mEditor->AddAndPickSound();
    // The view has not moved, so both sounds lie at (0, 0, 5) and neither is nearer the line of
    // sight. The pick stays with the earlier record, and the second is left unpicked and
    // unmodified.
    mEditor->AddAndPickSound();
    ASSERT_EQ(mEditor->mSounds.size(), 2u);
    EXPECT_EQ(Picked(), 0);
    EXPECT_FALSE(mEditor->mSounds[1].mPicked);
    EXPECT_FALSE(mEditor->mSounds[1].mModified);
    EXPECT_EQ(mEditor->mSounds[1].mSound->GetPosition().mZ, 5.0f);
}

TEST_F(SoundscapeSounds, AnAddThatMovesTheRecordsLetsGoTheRecordPickedBefore)
{
    ActivateOver({{0, 0, 4}});
    mEditor->PickFrontestSound();
    mEditor->Process(0.0, 0.0);
    // Without spare capacity the next record forces the vector to move its storage. mPickedSound
    // points into that storage, so the add must still find the old pick and let it go after the
    // move.
    mEditor->mSounds.shrink_to_fit();
    const _GtEditorSound* storage = mEditor->mSounds.data();

    // The old sound now lies at a right angle to the line of sight and is no candidate, so the
    // pick must pass to the new one.
    Look({0, 0, 0}, {1, 0, 0});
    mEditor->AddAndPickSound();
    // Guards the test itself: had the storage stayed in place, the checks below would pass without
    // trying the move.
    ASSERT_NE(mEditor->mSounds.data(), storage) << "the records moved";
    EXPECT_EQ(Picked(), 1);
    EXPECT_FALSE(mEditor->mSounds[0].mPicked);
    EXPECT_TRUE(mEditor->mSounds[0].mModified);
    EXPECT_TRUE(mEditor->mSounds[1].mPicked);
}

TEST_F(SoundscapeSounds, RemovingTakesThePickedSoundOutAndKeepsTheOthersInOrder)
{
    // Called before any activation too, when there is neither a record nor a pick.
    mEditor->RemovePickedSound();
    // Only the middle sound is ahead, so it is the one picked, and its removal has to close a gap
    // between two others.
    ActivateOver({{0, 0, -4}, {0, 0, 4}, {0, 0, -9}});
    mEditor->RemovePickedSound();
    EXPECT_EQ(mEditor->mSounds.size(), 3u) << "nothing picked, nothing removed";

    mEditor->PickFrontestSound();
    ASSERT_EQ(Picked(), 1);
    // Set by hand so that the removal can be seen to leave another record's flag alone.
    mEditor->mSounds[0].mModified = true;
    // The extra reference keeps the sound alive past its removal. A count of 1 afterwards shows
    // that the registry and the record have both let go.
    const McAutoRefPtr<Gc3DSound> removed = mEditor->mSounds[1].mSound;
    // Copied, because the record that holds it is gone after the removal.
    const McIdentifier marker = mEditor->mSounds[1].mMarkerID;
    const float distance = mEditor->mPickDistance;
    const MtULong count = mEditor->mMarkerCount;

    mEditor->RemovePickedSound();
    EXPECT_EQ(Picked(), -1);
    ASSERT_EQ(mEditor->mSounds.size(), 2u);
    EXPECT_EQ(mEditor->mSounds[0].mSoundID, Id("s000"));
    EXPECT_EQ(mEditor->mSounds[1].mSoundID, Id("s002"));
    EXPECT_TRUE(mEditor->mSounds[0].mModified) << "the other records keep their flags";
    EXPECT_EQ(Registrations(),
              (std::vector<std::pair<McIdentifier, McIdentifier>>{{Id("s000"), kArea}, {Id("s002"), kArea}}));
    EXPECT_EQ(GcAreaDirector::Get(marker), nullptr);
    EXPECT_EQ(removed->mRefCount, 1) << "only the test holds the removed sound";
    EXPECT_TRUE(mEditor->mModified);
    EXPECT_EQ(mEditor->mPickDistance, distance);
    // The count does not go back, so the removed marker's number is not handed out again by the
    // next add.
    EXPECT_EQ(mEditor->mMarkerCount, count);
}
