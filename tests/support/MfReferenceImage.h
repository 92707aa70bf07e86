#pragma once
// Pictures compared with reference PNG files in tests/fixtures. QUARVINE_UPDATE_REFERENCES=1
// rewrites the reference instead, for a change that is meant to alter the picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct McTestPicture {
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    std::vector<std::uint8_t> mRGBA; // row by row from the top
};

// Reads a PNG file as 8-bit RGBA; false when it cannot be read.
bool MrReadTestPicture(const std::string& path, McTestPicture& picture);

// The picture matches when no channel of any pixel is more than a few steps off its reference
// and only a handful (one in oneIn) of pixels, at edges, differ more. The picture is also
// written as <actualPath> for a look when it does not match.
void MrExpectLikeReference(const McTestPicture& picture, const std::string& referencePath,
                           const std::string& actualPath, std::size_t oneIn = 200);
