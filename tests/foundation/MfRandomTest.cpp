/*
 * Checks the numbered random channels against fixed sequences, then the white noise table that is
 * filled from one of them. Channels and table are global state, so the tests seed a channel before
 * they rely on its draws, and the start-up seeds are looked at in a child process. The functions
 * taking a channel number and those taking an McIdentifier reach the same channels.
 */
#include "foundation/MfRandom.h"
#include "foundation/MfNoise.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Reference sequences computed once with python3 (truncating division, no modulus correction).
struct Sequence {
    MtLong seed;
    // A draw may be negative and feeds the next one as it is. With 2147483647 = 48271 * 44488 +
    // 3399, the state 1914720637 splits into 43039 * 44488 + 1605, and 48271 * 1605 - 3399 * 43039
    // = -68814606, the fifth draw of seed 1.
    MtLong draws[8];
};

// The last two seeds are the edges: 2147483647 is the modulus itself and sticks at 0, while
// -2147483648 leaves the remainder -1 and so repeats the draws of seed -1.
const Sequence kSequences[] = {
    {1, {48271, 182605794, 1291394886, 1914720637, -68814606, -1740127964, -1041581486, -1292767142}},
    {-1, {-48271, -182605794, -1291394886, -1914720637, 68814606, 1740127964, 1041581486, 1292767142}},
    {123456789, {115541394, 283598515, 1523151587, 652633738, 1845549155, 291648857, 1426670162, 1289797906}},
    {-987654321,
     {-924765591, -1764756619, -185446553, -978719167, -1260159904, -1704424709, 108355725, 1316521030}},
    {0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {2147483647, {0, 0, 0, 0, 0, 0, 0, 0}},
    {-2147483647 - 1,
     {-48271, -182605794, -1291394886, -1914720637, 68814606, 1740127964, 1041581486, 1292767142}},
};

} // namespace

TEST(RandomDeathTest, ChannelZeroStartsAtOneAndTheOthersAtZero)
{
    // This style runs the test binary anew for the child instead of only forking, so the child
    // does not inherit channels the parent has used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, so no other test has drawn from the channels yet.
    EXPECT_EXIT(
        {
            bool ok = MrRandom(McIdentifier(0)) == 48271 && MrRandChannel(0) == 182605794;
            for (MtULong channel = 1; channel < kRandomChannelCount; ++channel) {
                ok = ok && MrRandChannel(channel) == 0 && MrRandChannel(channel) == 0;
            }
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Random, SequencesMatchTheReference)
{
    for (const Sequence& s : kSequences) {
        for (MtULong channel : {0u, 7u, 49u}) {
            MrRandChannelSeed(channel, s.seed);
            for (MtLong expected : s.draws) {
                EXPECT_EQ(MrRandChannel(channel), expected) << "seed " << s.seed << " channel " << channel;
            }
        }
    }
}

TEST(Random, ChannelsAreIndependent)
{
    MrRandChannelSeed(1, 1);
    MrSetRandomSeed(123456789, McIdentifier(2));
    EXPECT_EQ(MrRandChannel(1), 48271);
    EXPECT_EQ(MrRandom(McIdentifier(2)), 115541394);
    EXPECT_EQ(MrRandChannel(1), 182605794);
    EXPECT_EQ(MrRandom(McIdentifier(2)), 283598515);
}

TEST(Random, ChannelsFromFiftyOnAreIgnored)
{
    // Channel 49 is the last real one; its first draw after the loop shows that no seed of 99
    // spilled into it.
    MrRandChannelSeed(49, 1);
    for (MtULong channel : {50u, 51u, 1000u, 0xFFFFFFFFu}) {
        MrRandChannelSeed(channel, 99);
        MrSetRandomSeed(99, McIdentifier(channel));
        EXPECT_EQ(MrRandChannel(channel), 0);
        EXPECT_EQ(MrRandom(McIdentifier(channel)), 0);
    }
    EXPECT_EQ(MrRandChannel(49), 48271);
}

TEST(Noise, TableIsDrawnFromTheChannel)
{
    MrSetRandomSeed(1, McNoise::kRandomChannel);
    // Seed 0 leaves the channel as it stands, so the table continues from the seed 1 set above.
    McNoise::Initialize(32768, 0);
    ASSERT_NE(McNoise::mWhiteNoiseTable, nullptr);
    EXPECT_EQ(McNoise::mNumberOfEntries, 32768u);
    // The draws from seed 1 times 2^-31, rounded to float (python3).
    const float first[] = {2.2477935999631882e-05f, 0.08503244817256927f, 0.6013526320457458f,
                           0.8916112780570984f, -0.03204429894685745f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(McNoise::mWhiteNoiseTable[i], first[i]);
    }
    EXPECT_EQ(McNoise::mWhiteNoiseTable[32767], float(-784083975) / 2147483648.0f);
    for (MtULong i = 0; i < McNoise::mNumberOfEntries; ++i) {
        ASSERT_GT(McNoise::mWhiteNoiseTable[i], -1.0f);
        ASSERT_LT(McNoise::mWhiteNoiseTable[i], 1.0f);
    }
    // The channel goes on where the table left it.
    EXPECT_EQ(MrRandom(McNoise::kRandomChannel), -1265762497);

    MrInitNoise(false);
    EXPECT_EQ(McNoise::mNumberOfEntries, 32768u);
    MrInitNoise(true);
    EXPECT_EQ(McNoise::mWhiteNoiseTable, nullptr);
    EXPECT_EQ(McNoise::mNumberOfEntries, 0u);
}

TEST(Noise, SeedReseedsTheChannelAndReinitialisingReplacesTheTable)
{
    McNoise::Initialize(4, 5);
    // The channel restarts from 777: 777 * 48271 = 37506567, and that times 2^-31 is the first
    // entry, 0.017465.
    McNoise::Initialize(3, 777);
    EXPECT_EQ(McNoise::mNumberOfEntries, 3u);
    EXPECT_EQ(McNoise::mWhiteNoiseTable[0], 0.01746535673737526f);
    EXPECT_EQ(McNoise::mWhiteNoiseTable[1], 0.07021298259496689f);
    EXPECT_EQ(McNoise::mWhiteNoiseTable[2], 0.2509743273258209f);
    McNoise::Cleanup();
    // A second cleanup finds no table and must do nothing.
    McNoise::Cleanup();
    EXPECT_EQ(McNoise::mWhiteNoiseTable, nullptr);
}
