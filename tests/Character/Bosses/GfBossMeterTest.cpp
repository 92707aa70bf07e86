// The boss health meter: its row of lights on the HUD, put out one per hit from the right,
// lit again by a reset, its place at the foot of pictures of every size, and the numbers of
// lights it cannot hold.
#include "Character/Bosses/GfBossMeter.h"
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/Character/Bosses/FireBossArena.h"
#include "tests/overlay/Hud/LayoutSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The tests judge the meter by what it leaves in the HUD director, on two separate questions:
// whether a sprite exists under an id, and whether that sprite is in the main HUD node and so
// shown.
class BossMeter : public FireBossArena {
protected:
    // Null when the id has no element and also when the element is of another type, since
    // dynamic_cast passes a null on. Callers check with ASSERT_NE before they read the sprite, or
    // expect null after Remove.
    static GcHudSprite* Sprite(MtULong id)
    {
        return dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(McIdentifier(id)));
    }
    static bool Shown(MtULong id)
    {
        const auto& shown = *GcHudDirector::sMainHudNode;
        return std::any_of(shown.begin(), shown.end(), [&](const McAutoRefPtr<McRenderNode>& node) {
            return node->mID == McIdentifier(id);
        });
    }
    // Which lights are lit, left to right.
    static std::vector<bool> Lit(const GcBossMeter& meter)
    {
        std::vector<bool> lit;
        // BossTotalHealth is the index of the last light, one less than their number, hence the
        // <=. A meter made with 3 holds 2 here and gives three entries.
        for (MtULong i = 0; i <= meter.BossTotalHealth; ++i)
            lit.push_back(Shown(meter.CircleSpriteID[i]));
        return lit;
    }
};

TEST_F(BossMeter, ARowOfThreeLightsSitsCentredAtTheBottomOfA640Screen)
{
    GcBossMeter meter;
    meter.InitMeter(3);
    // Five squares of 16 run from 280 to 360 and the star from 300 to 340, so both are centred on
    // 320. Light i lies on socket i + 1, because square 0 is the left cap: light 0 shares 296 with
    // square 1, light 2 shares 328 with square 3.
    const struct {
        MtULong id;
        float left;
    } squares[] = {{meter.MainSpriteID[0], 280.0f},   {meter.MainSpriteID[1], 296.0f},
                   {meter.CircleSpriteID[0], 296.0f}, {meter.MainSpriteID[2], 312.0f},
                   {meter.MainSpriteID[3], 328.0f},   {meter.CircleSpriteID[2], 328.0f},
                   {meter.MainSpriteID[4], 344.0f}};
    for (const auto& square : squares) {
        const GcHudSprite* sprite = Sprite(square.id);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->mOffsetX, square.left);
        EXPECT_EQ(sprite->mOffsetY, 452.0f);
        EXPECT_EQ(sprite->mHalfWidth, 8.0f);
        EXPECT_TRUE(Shown(square.id));
    }
    const GcHudSprite* star = Sprite(meter.PicSpriteID);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->mOffsetX, 300.0f);
    EXPECT_EQ(star->mOffsetY, 440.0f);
    EXPECT_EQ(star->mHalfWidth, 20.0f);
    EXPECT_TRUE(star->mDoAlphaChannel) << "the star's clear ground shows as a square";
    meter.Remove();
}

// At every size the row and its star stand together at the middle of the picture's foot, inside
// it, at the texts' scale: the squares side by side and as high as wide, the star over the row's
// middle and across its height, the star's foot on the picture's.
TEST_F(BossMeter, TheRowAndItsStarStandTogetherAtTheFootOfEveryPicture)
{
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << size);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        const float square = 16.0f * GrTextLayoutScale(size.mWidth, size.mHeight);
        // The shortest row, a middling one, and the longest the meter holds.
        for (int lights : {1, 3, 13}) {
            GcBossMeter meter;
            meter.InitMeter(lights);
            std::vector<MtLayoutRect> row;
            for (MtULong i = 0; i <= meter.BarLength; ++i) {
                const GcHudSprite* socket = Sprite(meter.MainSpriteID[i]);
                ASSERT_NE(socket, nullptr) << i;
                row.push_back(MrSpriteRect(*socket));
                // The first and last squares are caps without a light. With 3 lights BarLength is
                // 4, and squares 1 to 3 carry lights 0 to 2.
                if (i == 0 || i == meter.BarLength)
                    continue;
                const GcHudSprite* light = Sprite(meter.CircleSpriteID[i - 1]);
                ASSERT_NE(light, nullptr) << i;
                const MtLayoutRect lit = MrSpriteRect(*light);
                // A light must cover its socket to the bit, so these two comparisons take no
                // slack, unlike those between neighbouring squares.
                EXPECT_EQ(lit.mLeft, row.back().mLeft) << "light " << i;
                EXPECT_EQ(lit.mTop, row.back().mTop) << "light " << i;
            }
            for (std::size_t i = 0; i < row.size(); ++i) {
                const MtLayoutRect& r = row[i];
                EXPECT_TRUE(MrWithin(r, MrPictureRect(size))) << "square " << i << " at " << r;
                EXPECT_NEAR(r.mRight - r.mLeft, square, kLayoutSlack) << i;
                EXPECT_NEAR(r.mBottom - r.mTop, square, kLayoutSlack) << i;
                if (i > 0) {
                    EXPECT_NEAR(r.mLeft, row[i - 1].mRight, kLayoutSlack) << i;
                    EXPECT_EQ(r.mTop, row[0].mTop) << i;
                }
            }
            const GcHudSprite* starSprite = Sprite(meter.PicSpriteID);
            ASSERT_NE(starSprite, nullptr);
            const MtLayoutRect star = MrSpriteRect(*starSprite);
            EXPECT_TRUE(MrWithin(star, MrPictureRect(size))) << "the star at " << star;
            // Left plus right is twice the middle, which compares centres without halving. On a
            // picture 640 wide both sums are 640: 300 + 340 for the star, 280 + 360 for a row of
            // three.
            EXPECT_NEAR(star.mLeft + star.mRight, row.front().mLeft + row.back().mRight, kLayoutSlack)
                << lights;
            EXPECT_NEAR(star.mLeft + star.mRight, size.mWidth, kLayoutSlack) << lights;
            EXPECT_NEAR(star.mBottom, size.mHeight, kLayoutSlack) << lights;
            // Heights grow downwards, so a smaller top and a larger bottom mean that the star
            // overhangs the row on both sides.
            EXPECT_LT(star.mTop, row[0].mTop) << lights;
            EXPECT_GT(star.mBottom, row[0].mBottom) << lights;
            meter.Remove();
        }
    }
}

TEST_F(BossMeter, HitsPutOutTheLightsFromTheRightAndAResetLightsThemAgain)
{
    GcBossMeter meter;
    meter.InitMeter(3);
    // The rows run in order on one meter, each starting from what the last one left, so moving a
    // row changes what the later ones must expect.
    const struct {
        const char* step;
        void (GcBossMeter::*call)();
        std::vector<bool> lit;
        // The index of the rightmost lit light. Taking one from 0 wraps to 0xFFFFFFFF, which
        // stands for an empty meter; a further hit has to stop there, as 0xFFFFFFFE would no
        // longer mean empty.
        MtULong health;
    } rows[] = {
        {"full", nullptr, {true, true, true}, 2},
        {"first hit", &GcBossMeter::DecMeter, {true, true, false}, 1},
        {"second hit", &GcBossMeter::DecMeter, {true, false, false}, 0},
        {"third hit", &GcBossMeter::DecMeter, {false, false, false}, 0xFFFFFFFF},
        {"a hit on an empty meter", &GcBossMeter::DecMeter, {false, false, false}, 0xFFFFFFFF},
        {"reset", &GcBossMeter::Reset, {true, true, true}, 2},
        {"reset when full", &GcBossMeter::Reset, {true, true, true}, 2},
    };
    for (const auto& row : rows) {
        // The first row has no call and checks the meter as InitMeter left it.
        if (row.call)
            (meter.*row.call)();
        EXPECT_EQ(Lit(meter), row.lit) << row.step;
        EXPECT_EQ(meter.BossHealth, row.health) << row.step;
        for (MtULong i = 1; i <= 3; ++i)
            EXPECT_TRUE(Shown(meter.MainSpriteID[i])) << row.step << ": the sockets stay";
    }
    const MtULong star = meter.PicSpriteID;
    meter.Remove();
    EXPECT_EQ(Sprite(star), nullptr);
    // Runs over the whole array, not just the five squares a row of three uses, so a sprite left
    // under a later slot would be found too.
    for (MtULong id : meter.MainSpriteID)
        EXPECT_EQ(Sprite(id), nullptr);
}

TEST_F(BossMeter, OnlyTheFirstMakingCountsAndNothingRunsBeforeIt)
{
    GcBossMeter meter;
    // Until InitMeter has run there are no sprites to work on, so all three calls must return
    // without touching the HUD.
    meter.DecMeter();
    meter.Reset();
    meter.Remove();
    EXPECT_FALSE(meter.InitCalled);
    EXPECT_TRUE(GcHudDirector::sMainHudNode->empty());
    meter.InitMeter(2);
    // Two lights make 7 nodes. Were the second InitMeter to take effect, the count would grow and
    // the ids of the first row would be lost to Remove.
    const size_t made = GcHudDirector::sMainHudNode->size();
    meter.InitMeter(5);
    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), made);
    EXPECT_EQ(meter.BossTotalHealth, 1u);
    meter.Remove();
}

TEST_F(BossMeter, NumbersOfLightsBeyondItsRowAreBroughtIntoIt)
{
    // Requests below 1, negative ones included, become 1, and those above 13 become 13.
    const struct {
        int asked;
        MtULong lights;
    } rows[] = {{0, 1}, {-4, 1}, {1, 1}, {13, 13}, {14, 13}, {40, 13}};
    for (const auto& row : rows) {
        GcBossMeter meter;
        meter.InitMeter(row.asked);
        EXPECT_EQ(meter.BossTotalHealth + 1, row.lights) << row.asked;
        EXPECT_EQ(meter.BarLength, row.lights + 1) << row.asked;
        EXPECT_NE(Sprite(meter.MainSpriteID[meter.BarLength]), nullptr) << row.asked << ": the end cap";
        // One star, two caps, and a socket and a light for each of n lights make 2n + 3: 5 nodes
        // for one light, 29 for thirteen.
        EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 2 * row.lights + 3)
            << row.asked << ": the star, the caps, a socket and a light for each";
        // Two hits more than there are lights, so the empty meter is struck twice at each length.
        for (MtULong i = 0; i <= row.lights + 1; ++i)
            meter.DecMeter();
        EXPECT_EQ(meter.BossHealth, 0xFFFFFFFFu) << row.asked;
        meter.Remove();
        // The next pass counts the nodes from zero, so a sprite left behind here would also spoil
        // its total.
        EXPECT_TRUE(GcHudDirector::sMainHudNode->empty()) << row.asked << ": nothing stays on the HUD";
    }
}

} // namespace
