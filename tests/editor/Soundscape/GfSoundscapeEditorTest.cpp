// The soundscape editor's object: its panel of 22 buttons and 24 texts, built hidden, and its
// activation over the registered sounds with a speaker marker for each.
#include "Area/GfVisualObject.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfSpriteMaterial.h"
#include "tests/editor/Soundscape/SoundscapeEditorTestSupport.h"

#include <set>
#include <vector>

namespace {

using E = GcSoundscapeEditor;

// The array reference takes exactly five chars, four characters and the terminator, so a literal
// of another length does not compile.
McIdentifier Marker(const char (&code)[5])
{
    return McIdentifier(MrFourCC(code));
}

// The fixture's constructor has built mEditor and nothing has called Activate, so these values are
// the ones construction leaves behind.
TEST_F(SoundscapeEditorTest, ANewEditorIsRestingWithNothingListed)
{
    EXPECT_EQ(mEditor->mLevelID, kNoIdentifier);
    EXPECT_EQ(mEditor->mAreaID, kNoIdentifier);
    EXPECT_FALSE(mEditor->mActivated);
    EXPECT_FALSE(mEditor->mAdjusting);
    EXPECT_FALSE(mEditor->mModified);
    EXPECT_EQ(mEditor->mPickedSound, nullptr);
    EXPECT_TRUE(mEditor->mSounds.empty());
    EXPECT_EQ(mEditor->mMarkerCount, 0u);
    EXPECT_TRUE(mEditor->mFileName.empty());
    EXPECT_TRUE(mEditor->mBindKeys);
    EXPECT_EQ(mEditor->mEditString, nullptr);
    EXPECT_TRUE(Shown().empty()) << "no button and no text is shown";
    // The one reference is the fixture's mEditor. Scheduling takes a second, as the activation
    // test shows.
    EXPECT_EQ(mEditor->mRefCount, 1) << "not a process yet";
}

TEST_F(SoundscapeEditorTest, TwentyTwoButtonsInTwoColumnsWithTheirArt)
{
    enum Art { kChange, kUp, kDown };
    // Both columns follow one pattern, the left at x 10 (indices 0 to 10) and the right at x 450
    // (11 to 21): a change button at 100, then five raise and lower pairs. A pair starts 50 below
    // the one before, and its lower button 20 below its raise button.
    const struct {
        MtUInt16 left, top;
        Art art;
    } golden[E::kControlCount] = {
        {10, 100, kChange}, {10, 135, kUp},      {10, 155, kDown},  {10, 185, kUp},    {10, 205, kDown},
        {10, 235, kUp},     {10, 255, kDown},    {10, 285, kUp},    {10, 305, kDown},  {10, 335, kUp},
        {10, 355, kDown},   {450, 100, kChange}, {450, 135, kUp},   {450, 155, kDown}, {450, 185, kUp},
        {450, 205, kDown},  {450, 235, kUp},     {450, 255, kDown}, {450, 285, kUp},   {450, 305, kDown},
        {450, 335, kUp},    {450, 355, kDown},
    };
    // Stops the test on a wrong count, as the loop below indexes mButtons by the golden table's
    // length.
    ASSERT_EQ(mEditor->mButtons.size(), std::size(golden));
    for (std::size_t k = 0; k < std::size(golden); ++k) {
        const GcEditorButton& button = mEditor->mButtons[k];
        EXPECT_EQ(button.mLeft, golden[k].left) << k;
        EXPECT_EQ(button.mTop, golden[k].top) << k;
        EXPECT_EQ(button.mRight, golden[k].left + 20) << k;
        EXPECT_EQ(button.mBottom, golden[k].top + 20) << k;
        EXPECT_FALSE(button.mActive) << k;
        // The fixture writes two picture files, the raise art's rest state and the change art's
        // pressed state. Having a picture in state 0 or 1 therefore tells the arts apart: raise
        // gives yes and no, change no and yes, lower no and no.
        const auto picture = [&](int state) {
            return GrHasPicture(
                dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(button.mSpriteIDs[state]))->mTexture);
        };
        EXPECT_EQ(picture(0), golden[k].art == kUp) << k;
        EXPECT_EQ(picture(1), golden[k].art == kChange) << k;
    }
}

// Elsewhere the panel is its layout as large as the picture holds it in 4:3, centred: at
// 1280x720 160 from the left and 1.5 times as large, at 480x640 140 down and three quarters as
// large, the texts with it. It had stood at 640x480's pixels, past the edge of a narrow picture.
TEST_F(SoundscapeEditorTest, ThePanelStandsWholeInThePicture)
{
    // The corners are layout positions times the scale plus the offset, with the fraction dropped.
    // At 1280x720 the last button's left is 450 * 1.5 + 160 = 835 and its top 355 * 1.5 = 532.5,
    // kept as 532. At 480x640 the first left is 10 * 0.75 = 7.5, kept as 7, and the label's y is
    // 105 * 0.75 + 140 = 218.75, kept as 218. The text scale is the usual 0.5 times 1.5 or 0.75.
    const struct {
        float width, height;
        MtUInt16 first[4], last[4];
        float labelX, labelY, textScale;
    } cases[] = {
        {1280.0f, 720.0f, {175, 150, 205, 180}, {835, 532, 865, 562}, 212.0f, 157.0f, 0.75f},
        {480.0f, 640.0f, {7, 215, 22, 230}, {337, 406, 352, 421}, 26.0f, 218.0f, 0.375f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The resolution has to be set before the editor is built. The fixture's own mEditor was
        // laid out at 640x480, so the loop makes a fresh one per size.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(c.width, c.height);
        const McAutoRefPtr<GcSoundscapeEditor> editor = new GcSoundscapeEditor;
        const auto corners = [](const GcEditorButton& b) {
            return std::vector{b.mLeft, b.mTop, b.mRight, b.mBottom};
        };
        EXPECT_EQ(corners(editor->mButtons.front()), std::vector(std::begin(c.first), std::end(c.first)));
        EXPECT_EQ(corners(editor->mButtons.back()), std::vector(std::begin(c.last), std::end(c.last)));
        // Each raise button stands on its lower button, their edges shared.
        for (std::size_t up : {1, 3, 5, 7, 9, 12, 14, 16, 18, 20})
            EXPECT_EQ(editor->mButtons[up].mBottom, editor->mButtons[up + 1].mTop) << up;
        const McTextObject& label = *editor->mTexts[0].mText;
        EXPECT_EQ(label.mX, c.labelX);
        EXPECT_EQ(label.mY, c.labelY);
        EXPECT_EQ(label.mXScale, c.textScale);
        EXPECT_EQ(label.mYScale, c.textScale);
    }
}

TEST_F(SoundscapeEditorTest, TwentyFourTextsRegisteredHiddenAtHalfSize)
{
    const struct {
        const char* label;
        float x, labelY, readoutY;
    } golden[E::kRowCount] = {
        {"Filename", 35, 105, 115},      {"Priority", 35, 145, 165},       {"Volume", 35, 195, 215},
        {"Frequency", 35, 245, 265},     {"Angle Off Z", 35, 295, 315},    {"Pitch", 35, 345, 365},
        {"Type:", 475, 105, 115},        {"Min. Dist.", 475, 145, 165},    {"Max. Dist.", 475, 195, 215},
        {"Inside Angle", 475, 245, 265}, {"Outside Angle", 475, 295, 315}, {"Outside Vol.", 475, 345, 365},
    };
    std::set<McIdentifier> ids;
    for (std::size_t row = 0; row < std::size(golden); ++row) {
        // Labels and readouts alternate in mTexts: row r has its label at 2r and its readout at 2r
        // + 1. The fixture's Readout relies on the same order.
        const _GtEditorText& label = mEditor->mTexts[2 * row];
        const _GtEditorText& readout = mEditor->mTexts[2 * row + 1];
        EXPECT_STREQ(label.mText->mString.c_str(), golden[row].label);
        EXPECT_STREQ(readout.mText->mString.c_str(), "--") << golden[row].label;
        EXPECT_EQ(label.mText->mX, golden[row].x) << golden[row].label;
        EXPECT_EQ(readout.mText->mX, golden[row].x) << golden[row].label;
        EXPECT_EQ(label.mText->mY, golden[row].labelY) << golden[row].label;
        EXPECT_EQ(readout.mText->mY, golden[row].readoutY) << golden[row].label;
        for (const _GtEditorText* text : {&label, &readout}) {
            EXPECT_EQ(text->mText->mZ, 0.0f);
            EXPECT_EQ(text->mText->mJustification, kFontVCenter | kFontHLeft);
            EXPECT_TRUE(text->mText->mJustified);
            EXPECT_EQ(text->mText->mXScale, 0.5f);
            EXPECT_EQ(text->mText->mYScale, 0.5f);
            // The HUD must find the very object the editor holds, not merely some element under
            // that identifier.
            EXPECT_EQ(GcHudDirector::GetElement(text->mTextID), text->mText);
            ids.insert(text->mTextID);
        }
    }
    // A set drops duplicates, so 24 entries prove that no two texts share an identifier.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids.count(kNoIdentifier), 0u);
}

TEST_F(SoundscapeEditorTest, ActivationMarksEverySoundOfEveryAreaInRegistryOrder)
{
    const McPoint3d places[] = {{1, 2, 3}, {-4, 0, 5}, {7, 8, -9}};
    AddSound("snd0", places[0]);
    // This sound lies in another area than the one the editor is activated for, and it must be
    // listed and marked all the same.
    AddSound("snd1", places[1], McIdentifier(MrFourCC("are2")));
    AddSound("snd2", places[2]);
    // Taken before activation as the baseline for the count near the end, which must be one higher
    // for the reference held by the record.
    const int references = GcStaticSoundsPtrArray::GetArrayPtr()->front().mSound->mRefCount;
    mEditor->Activate(kLevel, kArea);
    mManager.Process();

    EXPECT_TRUE(mEditor->mActivated);
    EXPECT_EQ(mEditor->mLevelID, kLevel);
    EXPECT_EQ(mEditor->mAreaID, kArea);
    EXPECT_EQ(mEditor->mMarkerCount, 3u);
    ASSERT_EQ(mEditor->mSounds.size(), 3u);
    // Marker identifiers are the running marker count written as four digits, starting at 0000 for
    // a new editor.
    const McIdentifier markers[] = {Marker("0000"), Marker("0001"), Marker("0002")};
    const auto& registry = *GcStaticSoundsPtrArray::GetArrayPtr();
    for (std::size_t k = 0; k < 3; ++k) {
        const _GtEditorSound& record = mEditor->mSounds[k];
        EXPECT_EQ(record.mSound, registry[k].mSound) << k;
        EXPECT_EQ(record.mSoundID, registry[k].mSoundID) << k;
        EXPECT_EQ(record.mSoundAreaID, registry[k].mAreaID) << k;
        EXPECT_EQ(record.mMarkerID, markers[k]) << k;
        EXPECT_FALSE(record.mPicked);
        EXPECT_FALSE(record.mModified);
        // The record's marker must be the object the area director finds under that identifier.
        // The assertion stops the test before the marker's position and scale are read.
        ASSERT_EQ(GcAreaDirector::Get(markers[k]), record.mMarker) << k;
        EXPECT_EQ(Xyz(record.mMarker->mPosition), Xyz(places[k])) << k;
        EXPECT_EQ(Xyz(record.mMarker->mScale), Xyz({0.005f, 0.005f, 0.005f})) << k;
    }
    EXPECT_EQ(mEditor->mSounds[0].mSound->mRefCount, references + 1) << "the record's own";
    EXPECT_EQ(mEditor->mRefCount, 2) << "scheduled at priority 2";

    // A second activation changes nothing.
    mEditor->Activate(McIdentifier(MrFourCC("lev2")), McIdentifier(MrFourCC("are2")));
    // While the editor is active, another Activate is ignored whole: the new level and area are
    // not taken over, and no sound is listed or marked twice.
    EXPECT_EQ(mEditor->mLevelID, kLevel);
    EXPECT_EQ(mEditor->mSounds.size(), 3u);
    EXPECT_EQ(mEditor->mMarkerCount, 3u);
}

TEST_F(SoundscapeEditorTest, DeactivationTakesTheMarkersAwayAndTheNextActivationCountsOn)
{
    Gc3DSound* sound = AddSound("snd0", {1, 2, 3});
    AddSound("snd1", {4, 5, 6});
    // Counted after registration and before activation, so an equal count later shows that
    // deactivation gave back what the records took.
    const int references = sound->mRefCount;
    mEditor->Activate(kLevel, kArea);
    mManager.Process();
    // The pick is set by hand instead of through PickClosestSound, so the test does not depend on
    // the camera. The pointer aims into mSounds, so it would dangle if it outlived the clearing of
    // that list.
    mEditor->mSounds[1].mPicked = true;
    mEditor->mPickedSound = &mEditor->mSounds[1];
    mEditor->Deactivate(false);
    EXPECT_FALSE(mEditor->mActivated);
    EXPECT_TRUE(mEditor->mSounds.empty());
    EXPECT_EQ(mEditor->mPickedSound, nullptr) << "no pointer into the emptied records";
    EXPECT_EQ(GcAreaDirector::Get(Marker("0000")), nullptr);
    EXPECT_EQ(GcAreaDirector::Get(Marker("0001")), nullptr);
    EXPECT_EQ(sound->mRefCount, references) << "the sounds stay registered";
    EXPECT_EQ(GcStaticSoundsPtrArray::GetArrayPtr()->size(), 2u);
    // The scheduling reference is checked after a pass of the process manager, which follows the
    // request to unschedule.
    mManager.Process();
    EXPECT_EQ(mEditor->mRefCount, 1) << "unscheduled";

    // Deactivating an editor that is already at rest must change nothing.
    mEditor->Deactivate(false);
    EXPECT_TRUE(mEditor->mSounds.empty());

    mEditor->Activate(kLevel, kArea);
    ASSERT_EQ(mEditor->mSounds.size(), 2u);
    // The marker count is not reset by deactivation. The first activation used 0000 and 0001, so
    // the second continues with 0002 and 0003 and leaves the count at 4.
    EXPECT_EQ(mEditor->mSounds[0].mMarkerID, Marker("0002"));
    EXPECT_EQ(mEditor->mSounds[1].mMarkerID, Marker("0003"));
    EXPECT_EQ(mEditor->mMarkerCount, 4u);
}

TEST_F(SoundscapeEditorTest, AMarkerIdentifierTakenBySomethingElseLeavesThatObjectAlone)
{
    // The tree occupies 0000, the identifier a new editor tries for its first sound, so the marker
    // for snd0 is bound to be refused.
    ASSERT_TRUE(
        GcAreaDirector::AddVisualObjectInstance("Root/data/art/other", "tree", Marker("0000"), kArea));
    auto* tree = static_cast<GcVisualObject*>(GcAreaDirector::Get(Marker("0000")));
    AddSound("snd0", {1, 2, 3});
    AddSound("snd1", {4, 5, 6});
    mEditor->Activate(kLevel, kArea);
    ASSERT_EQ(mEditor->mSounds.size(), 1u) << "the sound whose marker was refused is not listed";
    // The refused identifier is still used up: snd1 gets 0001, not another try at 0000.
    EXPECT_EQ(mEditor->mSounds[0].mMarkerID, Marker("0001"));
    // Scale 1 shows that activation did not shrink the tree to the 0.005 it gives its own markers.
    EXPECT_EQ(Xyz(tree->mScale), Xyz({1, 1, 1}));
    mEditor->Deactivate(false);
    EXPECT_EQ(GcAreaDirector::Get(Marker("0000")), tree);
    // The test added the tree itself, and the editor must not remove it, so the test takes it
    // away.
    GcAreaDirector::Remove(Marker("0000"), kArea);
}

TEST_F(SoundscapeEditorTest, DestructionGivesBackOneReferencePerRecordAndLeavesTheMarkers)
{
    Gc3DSound* sound = AddSound("snd0", {1, 2, 3});
    const int references = sound->mRefCount;
    mEditor->Activate(kLevel, kArea);
    // The manager holds a reference while the editor is scheduled. It has to go first, or clearing
    // mEditor below would not destroy the editor.
    mManager.RemoveProcess(mEditor, McProcessManager::kPriority2);
    mManager.Process();
    // The editor is destroyed with its records still listed and without Deactivate, so what
    // follows is the destructor's work alone.
    mEditor->mActivated = false;
    mEditor = nullptr;
    EXPECT_EQ(sound->mRefCount, references);
    EXPECT_NE(GcAreaDirector::Get(Marker("0000")), nullptr);
    // Speaker markers are registered under the editor's own area identifier, not under the area of
    // their sound, so removal has to name kSpeakerAreaID.
    GcAreaDirector::Remove(Marker("0000"), GcSoundscapeEditor::kSpeakerAreaID);
    // The fixture's destructor dereferences mEditor, so it needs an editor again.
    mEditor = new GcSoundscapeEditor;
}

} // namespace
