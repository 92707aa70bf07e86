// The status screen: what a show builds from the saved progress for a hero index, showing and
// hiding twice, its place in pictures of every size, and a show with a damaged font.
#include "Area/GfStatusScreen.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfWholeScreenGround.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "tests/Area/AreaTestSupport.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/overlay/Hud/LayoutSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using S = GcStatusScreen;

// The screen's state, the saved progress and the HUD are all static. The tests set progress
// directly, show the screen and look the elements up by identifier in the HUD director; the
// destructor puts the screen and the progress back for the next test.
class StatusScreenTest : public McAreaTestBase {
protected:
    StatusScreenTest()
    {
        McBlockArchiveWriter area;
        // Nothing is added to the archive, as the screen is built from the saved progress and
        // needs no objects in the area.
        WriteArea(area);
    }
    ~StatusScreenTest() override
    {
        // Also reached with the screen already hidden, or after a failed ASSERT that left it up;
        // hiding twice is harmless.
        S::HideInventory();
        GcSaver::sStoneFound = 0;
        GcSaver::sAmmoCount = 0;
        GcSaver::sMaskCount = 0;
        for (MtUInt8& quests : GcSaver::sQuests)
            quests = 0;
    }

    static std::size_t Shown() { return GcHudDirector::sMainHudNode->size(); }
    static bool Exists(McIdentifier id) { return GcHudDirector::GetElement(id) != nullptr; }
    // Takes the array by reference so that its length is deduced and every slot is looked at.
    // Slots whose identifier has no element in the HUD do not count.
    template <std::size_t N> static int Count(const McIdentifier (&ids)[N])
    {
        int count = 0;
        for (McIdentifier id : ids)
            count += Exists(id);
        return count;
    }
    // Gives an empty string if the element is missing or is no text, so a comparison fails cleanly
    // instead of following a null pointer.
    static std::string Text(McIdentifier id)
    {
        auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(id));
        return text ? text->mString.c_str() : "";
    }
    static std::string FirstFrame(McIdentifier id)
    {
        auto* icon = dynamic_cast<GcAnimSprite*>(GcHudDirector::GetElement(id));
        // Every level is checked before it is indexed, so an icon without frames or textures gives
        // an empty name.
        if (!icon || icon->mHudSprites.empty() || icon->mHudSprites[0]->mTexture->mTextures.empty())
            return "";
        return icon->mHudSprites[0]->mTexture->mTextures[0].mName;
    }
};

TEST_F(StatusScreenTest, TheFirstHeroWithLittleCollectedShowsOnePortraitOneMaskAndTheCounts)
{
    GcSaver::sAmmoCount = 42;
    // Each hero has three quest bits, laid out one hero after another: hero 4, bit 1 is object 4 *
    // 3 + 1 = 13. It shows although the current hero is index 0.
    GcSaver::sQuests[4] = 0b010; // another hero's second quest
    S::ShowInventory();
    EXPECT_TRUE(S::mInventoryShown);
    EXPECT_EQ(S::mCurrRuk, 0);
    EXPECT_EQ(Count(S::mRukID), 1);
    EXPECT_EQ(Count(S::mStoneID), 0) << "the stone is not found";
    EXPECT_EQ(Count(S::mQuestObjectsId), 1);
    EXPECT_TRUE(S::mQuestObjectsActive[13]);
    EXPECT_EQ(Count(S::mMaskId), 1) << "masks 1 and 2 wait for their pickups";
    EXPECT_EQ(Text(S::textID), "- 0");
    EXPECT_EQ(Text(S::textAmmoID), "- 42");
    auto* mask = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(S::mMaskId[0]));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->mDiffuseColor.mRed, 0.0f);
    EXPECT_EQ(mask->mDiffuseColor.mAlpha, 1.0f);
    EXPECT_EQ(FirstFrame(S::ammoSpriteID), "Root/data/art/hud/elemrotate/genhfbuvno0000");
    const std::size_t shown = Shown();
    EXPECT_EQ(shown, 8u) << "background, portrait, two counts, a quest object, a mask, two icons";

    // A second show keeps the first picture and its counts.
    const McIdentifier background = S::mBackgroundID;
    // Changed while the screen is up: the second show must return without rebuilding, so the text
    // keeps 42. Only the show after a hide picks up the 7.
    GcSaver::sAmmoCount = 7;
    S::ShowInventory();
    EXPECT_EQ(S::mBackgroundID, background);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Text(S::textAmmoID), "- 42");

    S::HideInventory();
    EXPECT_FALSE(S::mInventoryShown);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_FALSE(Exists(background));
    EXPECT_EQ(Count(S::mRukID) + Count(S::mMaskId) + Count(S::mQuestObjectsId), 0);
    // A second hide must do nothing, as the destructor relies on it.
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u);

    // The next show reads the progress again, under new identifiers.
    GcSaver::sStoneFound = 1;
    S::ShowInventory();
    // Fresh identifiers tell a rebuilt screen from a kept one.
    EXPECT_NE(S::mBackgroundID, background);
    EXPECT_EQ(Count(S::mStoneID), 1) << "the first hero's stone, found";
    EXPECT_EQ(Text(S::textAmmoID), "- 7");
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u) << "the found stone goes with the rest";
}

TEST_F(StatusScreenTest, EachHeroAddsAPortraitAStoneBeforeItAndTwoMasks)
{
    // Hero n is expected with n + 1 portraits, n stones and 2n + 1 masks, so index 5 gives 6, 5
    // and 11. An identifier that is none of the heroes, such as "grub", falls back to index 0 and
    // its icon.
    const struct {
        const char* id;
        MtUInt16 index;
        int masks;
        const char* ammo;
    } heroes[] = {
        {"uvno", 0, 1, "genhfbuvno"},   {"vyra", 1, 3, "genhfbvyra"}, {"drav", 2, 5, "genhfbdravek"},
        {"ysel", 3, 7, "genhfbyselin"}, {"fenu", 4, 9, "genhfbuvno"}, {"vask", 5, 11, "genhfbvask"},
        {"grub", 0, 1, "genhfbuvno"},
    };
    for (const auto& hero : heroes) {
        const MtUInt16 index = S::HeroIndex(McIdentifier(Code(hero.id)));
        EXPECT_EQ(index, hero.index) << hero.id;
        // The parts are called directly rather than through ShowInventory, so the current hero is
        // set by hand.
        S::mCurrRuk = index;
        S::ShowHeroes(index);
        S::ShowInventoryMasks();
        S::ShowInventorySprites();
        // Set by hand as well, since ShowInventory did not run and HideInventory has to treat the
        // parts as a shown screen.
        S::mInventoryShown = true;
        EXPECT_EQ(Count(S::mRukID), index + 1) << hero.id;
        EXPECT_EQ(Count(S::mStoneID), index) << hero.id;
        EXPECT_EQ(Count(S::mMaskId), hero.masks) << hero.id;
        EXPECT_EQ(FirstFrame(S::ammoSpriteID),
                  "Root/data/art/hud/elemrotate/" + std::string(hero.ammo) + "0000")
            << hero.id;
        S::HideInventory();
        EXPECT_EQ(Shown(), 0u) << hero.id;
    }

    // The last hero's own two masks once picked up in their areas.
    GcSaver::sMasks[0] = {McIdentifier(MrFourCC("mk5a")), McIdentifier(MrFourCC("ta12"))};
    GcSaver::sMasks[1] = {McIdentifier(MrFourCC("mk6a")), McIdentifier(MrFourCC("ta03"))};
    GcSaver::sMaskCount = 2;
    S::mCurrRuk = 5;
    S::ShowInventoryMasks();
    S::mInventoryShown = true;
    // The 11 masks the last hero starts with and the two picked up, which makes index 12 the last
    // one.
    EXPECT_EQ(Count(S::mMaskId), 13);
    auto* mask = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(S::mMaskId[12]));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->mDiffuseColor.mRed, 1.0f) << "tinted in the hero's colour";
    EXPECT_EQ(mask->mDiffuseColor.mBlue, 0.0509f);
}

// Everything the screen can show: the last hero with every stone, quest object and mask.
class FullStatusScreenTest : public StatusScreenTest {
protected:
    FullStatusScreenTest()
    {
        // The hero is a member with an initializer, so it already exists when the constructor's
        // body runs.
        mHero->mCharacterID = McIdentifier(MrFourCC("vask"));
        GcGame::sRuk = mHero;
        GcSaver::sStoneFound = 1;
        GcSaver::sAmmoCount = 88;
        // All three bits for each of the six heroes bring out the 18 quest objects.
        std::fill(std::begin(GcSaver::sQuests), std::end(GcSaver::sQuests), MtUInt8(0b111));
        GcSaver::sMasks[0] = {McIdentifier(MrFourCC("mk5a")), McIdentifier(MrFourCC("ta12"))};
        GcSaver::sMasks[1] = {McIdentifier(MrFourCC("mk6a")), McIdentifier(MrFourCC("ta03"))};
        GcSaver::sMaskCount = 2;
    }
    // Runs before the member holding the hero is released, so the static pointer does not outlive
    // the reference. The base destructor hides the screen after that.
    ~FullStatusScreenTest() override { GcGame::sRuk = nullptr; }

    // The rectangles of every picture of the shown screen but the background, in a fixed order.
    static std::vector<MtLayoutRect> Pictures()
    {
        std::vector<MtLayoutRect> rects;
        // A plain sprite adds one rectangle, an animated one a rectangle per frame, and an
        // identifier without an element adds nothing. A missing piece therefore shows up as a
        // shorter list.
        const auto add = [&rects](McIdentifier id) {
            if (auto* sprite = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(id)))
                rects.push_back(MrSpriteRect(*sprite));
            else if (auto* icon = dynamic_cast<GcAnimSprite*>(GcHudDirector::GetElement(id)))
                for (const McAutoRefPtr<GcHudSprite>& frame : icon->mHudSprites)
                    rects.push_back(MrSpriteRect(*frame));
        };
        // The test takes pieces out by position, so the order must stay: portraits, stones, quest
        // objects, masks, token frames, ammo frames.
        for (const McIdentifier* ids : {S::mRukID, S::mStoneID})
            std::for_each(ids, ids + S::kHeroes, add);
        std::for_each(S::mQuestObjectsId, S::mQuestObjectsId + S::kQuestObjects, add);
        std::for_each(S::mMaskId, S::mMaskId + S::kMasks, add);
        add(S::tokenSpriteID);
        add(S::ammoSpriteID);
        return rects;
    }

    McAutoRefPtr<GcRuk> mHero = new GcRuk;
};

// At every size the screen is its 640 by 480 picture scaled to the largest 4:3 area of the
// picture and centred: each piece stands where the layout puts it within that area, the counts
// with it at their scale, and all of them inside the picture; the background covers the area.
TEST_F(FullStatusScreenTest, TheScreenIsItsLayoutScaledIntoTheLargest4By3AreaCentred)
{
    S::ShowInventory();
    const std::vector<MtLayoutRect> layout = Pictures();
    // Portraits, stones, quest objects, masks, then the frames of the two icons: 97 in all. The
    // first token frame is thus at index 43, and the last entry is an ammo frame.
    ASSERT_EQ(layout.size(), 6u + 6u + 18u + 13u + 30u + 24u);
    // At 640 by 480 the icons stand 32 by 32 at (24, 380) and (24, 414), the counts from (60, 388)
    // and (60, 422).
    const MtLayoutRect token = layout[6 + 6 + 18 + 13], ammo = layout.back();
    EXPECT_EQ(std::vector<float>({token.mLeft, token.mTop, token.mRight, token.mBottom}),
              std::vector<float>({24, 380, 56, 412}));
    EXPECT_EQ(std::vector<float>({ammo.mLeft, ammo.mTop, ammo.mRight, ammo.mBottom}),
              std::vector<float>({24, 414, 56, 446}));
    for (const auto& [id, y] : {std::pair{S::textID, 388.0f}, {S::textAmmoID, 422.0f}}) {
        auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(id));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->mX, 60.0f);
        EXPECT_EQ(text->mY, y);
        EXPECT_EQ(text->mXScale, 1.5f);
    }
    // Hidden before the size changes, because a show on top of a shown screen would keep the old
    // layout.
    S::HideInventory();
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << size);
        // The resolution has to be set before the show, which is when the pieces are placed.
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        // The tighter side decides. For a picture of 1280 by 720 the ratios are 2 and 1.5, so the
        // scale is 1.5, the area 960 by 720, left 160 and top 0.
        const float scale = std::min(size.mWidth / 640.0f, size.mHeight / 480.0f);
        const float left = (size.mWidth - 640.0f * scale) * 0.5f,
                    top = (size.mHeight - 480.0f * scale) * 0.5f;
        const MtLayoutRect area = {left, top, left + 640.0f * scale, top + 480.0f * scale};
        S::ShowInventory();
        const std::vector<MtLayoutRect> shown = Pictures();
        // An ASSERT because the loop indexes both lists with the same counter.
        ASSERT_EQ(shown.size(), layout.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const MtLayoutRect& r = shown[i];
            EXPECT_TRUE(MrWithin(r, area)) << "picture " << i << " at " << r << " outside " << area;
            EXPECT_TRUE(MrWithin(r, MrPictureRect(size))) << "picture " << i << " at " << r;
            // Each edge is the layout's edge times the scale, moved by the area's corner. With
            // scale 1.5 and left 160, the token's left edge at 24 lands at 196.
            EXPECT_NEAR(r.mLeft, left + layout[i].mLeft * scale, kLayoutSlack) << i;
            EXPECT_NEAR(r.mTop, top + layout[i].mTop * scale, kLayoutSlack) << i;
            EXPECT_NEAR(r.mRight, left + layout[i].mRight * scale, kLayoutSlack) << i;
            EXPECT_NEAR(r.mBottom, top + layout[i].mBottom * scale, kLayoutSlack) << i;
        }
        auto* background = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(S::mBackgroundID));
        ASSERT_NE(background, nullptr);
        const MtLayoutRect covered = MrSpriteRect(*background);
        // The arguments are the other way round from the checks above: here the area must lie
        // within the background, which may reach past it.
        EXPECT_TRUE(MrWithin(area, covered)) << "the background at " << covered << " leaves " << area;
        const struct {
            McIdentifier id;
            float y;
        } counts[] = {{S::textID, 388.0f}, {S::textAmmoID, 422.0f}};
        for (const auto& count : counts) {
            auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(count.id));
            ASSERT_NE(text, nullptr);
            EXPECT_NEAR(text->mX, left + 60.0f * scale, kLayoutSlack) << text->mString.c_str();
            EXPECT_NEAR(text->mY, top + count.y * scale, kLayoutSlack) << text->mString.c_str();
            EXPECT_NEAR(text->mXScale, 1.5f * scale, kLayoutSlack) << text->mString.c_str();
            EXPECT_NEAR(text->mYScale, 1.5f * scale, kLayoutSlack) << text->mString.c_str();
            // Position and scale alone do not show how far the glyphs reach, so the box of the
            // drawn text is checked too.
            const MtTextBox box = MrDrawnTextBox(*text);
            EXPECT_TRUE(MrWithin({box.mLeft, box.mTop, box.mRight, box.mBottom}, area))
                << "\"" << text->mString.c_str() << "\" at " << box;
        }
        S::HideInventory();
    }
}

// Where the screen's 4:3 area leaves bars beside it (a pixel at 1024x770, a third of one on either
// side at 1366x1024 is none), a black ground over the whole picture is the first of its elements,
// drawn among the HUD's pictures, and goes with the rest; at 4:3 sizes the screen fills the
// picture and has none, as at 640 by 480.
TEST_F(StatusScreenTest, AGroundCoversThePictureWhereTheScreenLeavesBars)
{
    // 1280 by 1024 has scale 2, so the area is 960 high and leaves bars of 32 pixels above and
    // below. 1024 by 770 has scale 1.6 and leaves one pixel each, which still counts. 1366 by 1024
    // leaves only a third of a pixel on either side, which does not.
    const struct {
        MtLayoutSize size;
        bool ground;
    } cases[] = {{{640, 480}, false},   {{800, 600}, false},  {{1024, 768}, false}, {{1280, 1024}, true},
                 {{1280, 720}, true},   {{1920, 1080}, true}, {{1280, 200}, true},  {{480, 640}, true},
                 {{1366, 1024}, false}, {{1024, 770}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(c.size.mWidth, c.size.mHeight);
        S::ShowInventory();
        // Checks both directions: a ground where there are bars, and none where there are not.
        ASSERT_EQ(S::mGroundID != kNoIdentifier, c.ground);
        if (c.ground) {
            auto* ground = dynamic_cast<GcWholeScreenGround*>(GcHudDirector::GetElement(S::mGroundID));
            ASSERT_NE(ground, nullptr);
            EXPECT_EQ(ground->mMin.mX, 0.0f);
            EXPECT_EQ(ground->mMin.mY, 0.0f);
            EXPECT_EQ(ground->mMax.mX, c.size.mWidth);
            EXPECT_EQ(ground->mMax.mY, c.size.mHeight);
            // One colour per corner, opaque black in alpha, red, green, blue order.
            EXPECT_EQ(
                std::vector<MtULong>(std::begin(ground->mVertexColors), std::end(ground->mVertexColors)),
                std::vector<MtULong>(4, 0xFF000000u));
            EXPECT_EQ(GcHudDirector::sMainHudNode->front()->mID, S::mGroundID) << "shown first";
            // The reference keeps the current renderer alive while a plain one takes its place for
            // the Render call. The check between the swaps is an EXPECT, so the renderer is put
            // back even if it fails.
            const McAutoRefPtr<McRenderer> before = McRendererDirector::sCurrentRenderer;
            McRendererDirector::sCurrentRenderer = new McRenderer;
            EXPECT_EQ(ground->Render(nullptr), McRenderer::kTransparentPriority) << "among the pictures";
            McRendererDirector::sCurrentRenderer = before;
        }
        const std::size_t shown = Shown();
        S::HideInventory();
        // The ground has to leave with the other elements, or it would stay over the game as a
        // black picture.
        EXPECT_EQ(Shown(), 0u) << "of " << shown;
        EXPECT_FALSE(Exists(S::mGroundID));
    }
}

TEST_F(StatusScreenTest, ADamagedFontLeavesTheCountsBlankAndTheRestShown)
{
    // Cuts the font file down to three bytes. The temporary stream closes it before the show tries
    // to load the font.
    std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary | std::ios::trunc) << "bad";
    S::ShowInventory();
    EXPECT_TRUE(S::mInventoryShown);
    // One less than the 8 of the first test, as no quest is set here: background, portrait, two
    // counts, a mask and two icons. The counts are still elements although their font is unusable.
    EXPECT_EQ(Shown(), 7u);
    EXPECT_EQ(Text(S::textID), "- 0") << "the text is there, its font draws nothing";
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u);
}

} // namespace
