/*
 * Checks how error codes are laid out, how MrGuard turns exceptions into an error and qualifier
 * pair, and how MrEndianSwap reverses bytes. MrGuard runs a body and, when something is raised,
 * asks a handler whether to raise it again: false ends the matter and returns the pair, true
 * throws it on to the caller.
 */
#include "base/MfError.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

TEST(Error, FourCharacterCodesPutTheFirstCharacterHigh)
{
    // The characters m, f, u, l are 0x6D, 0x66, 0x75, 0x6C, with the first in the highest byte.
    EXPECT_EQ(kMemFullError.mError, 0x6D66756C);
    EXPECT_EQ(kOutOfRange.mError, 0x4F4F6652);
    EXPECT_EQ(kOSIError.mError, 0x6F736921);
    EXPECT_EQ(kNoQualifier.mQualifier, 0);
}

TEST(Error, GuardedBlockTurnsEveryExceptionIntoAStatus)
{
    struct Case {
        void (*body)();
        McCatchMessage expected;
    };
    // Pairs from MrThrow come back unchanged. at(3) on an empty vector throws std::out_of_range,
    // so it lands with the library errors, while a thrown int is no standard exception and becomes
    // undefined.
    const Case cases[] = {
        {[] {}, {_kNoException, kNoQualifier}},
        {[] { MrThrow(kOutOfRange, kNoQualifier); }, {kOutOfRange, kNoQualifier}},
        {[] { MrThrow(kFileOpen, kWinVol_Sharing); }, {kFileOpen, kWinVol_Sharing}},
        {[] { std::vector<int>().at(3); }, {_kStdLibError, kNoQualifier}},
        {[] { throw std::length_error("x"); }, {_kStdLibError, kNoQualifier}},
        {[] { throw 7; }, {_kUndefinedError, kNoQualifier}},
    };
    for (const Case& c : cases) {
        int handled = 0;
        McCatchMessage status = MrGuard(c.body, [&](const McCatchMessage&) {
            ++handled;
            return false;
        });
        EXPECT_EQ(status, c.expected);
        EXPECT_EQ(handled, c.expected.mError == _kNoException ? 0 : 1);
    }
}

TEST(Error, HandlerThatAsksRaisesTheSamePairAgain)
{
    int runs = 0;
    try {
        MrGuard(
            [&] {
                ++runs;
                MrThrow(kOutOfRange);
            },
            [](const McCatchMessage&) { return true; });
        FAIL() << "nothing raised";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message, (McCatchMessage{kOutOfRange, kNoQualifier}));
    }
    // The body is not run a second time when its error is raised again.
    EXPECT_EQ(runs, 1);
}

TEST(Error, EndianSwapReversesInPlace)
{
    std::array<unsigned char, 4> four{1, 2, 3, 4};
    EXPECT_EQ(MrEndianSwap(four.data(), 4), four.data());
    EXPECT_EQ(four, (std::array<unsigned char, 4>{4, 3, 2, 1}));

    std::array<unsigned char, 3> three{1, 2, 3};
    MrEndianSwap(three.data(), 3);
    EXPECT_EQ(three, (std::array<unsigned char, 3>{3, 2, 1}));

    // Zero or one byte leaves nothing to exchange.
    std::array<unsigned char, 2> untouched{1, 2};
    MrEndianSwap(untouched.data(), 0);
    MrEndianSwap(untouched.data(), 1);
    EXPECT_EQ(untouched, (std::array<unsigned char, 2>{1, 2}));
}
