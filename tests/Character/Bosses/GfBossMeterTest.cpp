// The boss health meter: its row of lights on the HUD, put out one per hit from the right,
// lit again by a reset, and the numbers of lights it cannot hold.
#include "Character/Bosses/GfBossMeter.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/Character/Bosses/FireBossArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class BossMeter : public FireBossArena {
protected:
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
        for (MtULong i = 0; i <= meter.BossTotalHealth; ++i)
            lit.push_back(Shown(meter.CircleSpriteID[i]));
        return lit;
    }
};

TEST_F(BossMeter, ARowOfThreeLightsSitsCentredAtTheBottomOfA640Screen)
{
    GcBossMeter meter;
    meter.InitMeter(3);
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

TEST_F(BossMeter, HitsPutOutTheLightsFromTheRightAndAResetLightsThemAgain)
{
    GcBossMeter meter;
    meter.InitMeter(3);
    const struct {
        const char* step;
        void (GcBossMeter::*call)();
        std::vector<bool> lit;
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
    for (MtULong id : meter.MainSpriteID)
        EXPECT_EQ(Sprite(id), nullptr);
}

TEST_F(BossMeter, OnlyTheFirstMakingCountsAndNothingRunsBeforeIt)
{
    GcBossMeter meter;
    meter.DecMeter();
    meter.Reset();
    meter.Remove();
    EXPECT_FALSE(meter.InitCalled);
    EXPECT_TRUE(GcHudDirector::sMainHudNode->empty());
    meter.InitMeter(2);
    const size_t made = GcHudDirector::sMainHudNode->size();
    meter.InitMeter(5);
    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), made);
    EXPECT_EQ(meter.BossTotalHealth, 1u);
    meter.Remove();
}

TEST_F(BossMeter, NumbersOfLightsBeyondItsRowAreBroughtIntoIt)
{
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
        for (MtULong i = 0; i <= row.lights + 1; ++i)
            meter.DecMeter();
        EXPECT_EQ(meter.BossHealth, 0xFFFFFFFFu) << row.asked;
        meter.Remove();
    }
}

} // namespace
