/*
 * Provides a float colour usable in constant expressions, plus named opaque constants. Values are
 * stored as given, with no clamping to the range.
 */
#pragma once
// A colour with alpha, one float per channel from 0 to 1.

struct McRGBAFloats {
    float mRed = 0.0f;
    float mGreen = 0.0f;
    float mBlue = 0.0f;
    float mAlpha = 1.0f;

    // Opaque black.
    constexpr McRGBAFloats() = default;
    constexpr McRGBAFloats(float red, float green, float blue, float alpha)
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha)
    {
    }
};

// Being inline, each constant is one object shared by every source file that includes it.
inline constexpr McRGBAFloats kWhiteRGBAFloats{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr McRGBAFloats kBlackRGBAFloats{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr McRGBAFloats kRedRGBAFloats{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr McRGBAFloats kGreenRGBAFloats{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr McRGBAFloats kBlueRGBAFloats{0.0f, 0.0f, 1.0f, 1.0f};
