// The status screen: what a show builds from the saved progress for a hero index, showing and
// hiding twice, and a show with a damaged font.
#include "Area/GfStatusScreen.h"
#include "Area/Save/GfSaver.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/Area/AreaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using S = GcStatusScreen;

class StatusScreenTest : public McAreaTestBase {
protected:
    StatusScreenTest()
    {
        McBlockArchiveWriter area;
        WriteArea(area);
    }
    ~StatusScreenTest() override
    {
        S::HideInventory();
        GcSaver::sStoneFound = 0;
        GcSaver::sAmmoCount = 0;
        GcSaver::sMaskCount = 0;
        for (MtUInt8& quests : GcSaver::sQuests)
            quests = 0;
    }

    static std::size_t Shown() { return GcHudDirector::sMainHudNode->size(); }
    static bool Exists(McIdentifier id) { return GcHudDirector::GetElement(id) != nullptr; }
    template <std::size_t N> static int Count(const McIdentifier (&ids)[N])
    {
        int count = 0;
        for (McIdentifier id : ids)
            count += Exists(id);
        return count;
    }
    static std::string Text(McIdentifier id)
    {
        auto* text = dynamic_cast<McTextObject*>(GcHudDirector::GetElement(id));
        return text ? text->mString.c_str() : "";
    }
    static std::string FirstFrame(McIdentifier id)
    {
        auto* icon = dynamic_cast<GcAnimSprite*>(GcHudDirector::GetElement(id));
        if (!icon || icon->mHudSprites.empty() || icon->mHudSprites[0]->mTexture->mTextures.empty())
            return "";
        return icon->mHudSprites[0]->mTexture->mTextures[0].mName;
    }
};

TEST_F(StatusScreenTest, TheFirstHeroWithLittleCollectedShowsOnePortraitOneMaskAndTheCounts)
{
    GcSaver::sAmmoCount = 42;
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
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u);

    // The next show reads the progress again, under new identifiers.
    GcSaver::sStoneFound = 1;
    S::ShowInventory();
    EXPECT_NE(S::mBackgroundID, background);
    EXPECT_EQ(Count(S::mStoneID), 1) << "the first hero's stone, found";
    EXPECT_EQ(Text(S::textAmmoID), "- 7");
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u) << "the found stone goes with the rest";
}

TEST_F(StatusScreenTest, EachHeroAddsAPortraitAStoneBeforeItAndTwoMasks)
{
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
        S::mCurrRuk = index;
        S::ShowHeroes(index);
        S::ShowInventoryMasks();
        S::ShowInventorySprites();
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
    EXPECT_EQ(Count(S::mMaskId), 13);
    auto* mask = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(S::mMaskId[12]));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->mDiffuseColor.mRed, 1.0f) << "tinted in the hero's colour";
    EXPECT_EQ(mask->mDiffuseColor.mBlue, 0.0509f);
}

TEST_F(StatusScreenTest, ADamagedFontLeavesTheCountsBlankAndTheRestShown)
{
    std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary | std::ios::trunc) << "bad";
    S::ShowInventory();
    EXPECT_TRUE(S::mInventoryShown);
    EXPECT_EQ(Shown(), 7u);
    EXPECT_EQ(Text(S::textID), "- 0") << "the text is there, its font draws nothing";
    S::HideInventory();
    EXPECT_EQ(Shown(), 0u);
}

} // namespace
