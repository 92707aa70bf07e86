/*
 * Provides the three-channel float colour and its named constants, all usable at compile time.
 * Out-of-range values are kept unclamped.
 */
#pragma once
// A colour without alpha, one float per channel from 0 to 1.

struct McRGBFloats {
    float mRed = 0.0f;
    float mGreen = 0.0f;
    float mBlue = 0.0f;

    // The member initialisers make this black, equal to kBlackRGBFloats.
    constexpr McRGBFloats() = default;
    constexpr McRGBFloats(float red, float green, float blue) : mRed(red), mGreen(green), mBlue(blue) {}
};

inline constexpr McRGBFloats kWhiteRGBFloats{1.0f, 1.0f, 1.0f};
inline constexpr McRGBFloats kBlackRGBFloats{0.0f, 0.0f, 0.0f};
inline constexpr McRGBFloats kRedRGBFloats{1.0f, 0.0f, 0.0f};
inline constexpr McRGBFloats kGreenRGBFloats{0.0f, 1.0f, 0.0f};
inline constexpr McRGBFloats kBlueRGBFloats{0.0f, 0.0f, 1.0f};
