#pragma once
// A recording device and a temporary folder mounted as the "Root" volume, for the tests of
// textures and images; and the bytes of small TGA files.

#include <filesystem>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "base/MfTypes.h"
#include "tests/support/MfScratchRoot.h"

class TextureTest : public DeviceTest {
protected:
    TextureTest();
    ~TextureTest() override;

    // Writes bytes to a file below the root, creating its folders.
    void Write(const std::string& relative, const std::vector<MtUInt8>& bytes) const;

    McScratchRoot mRoot;
};

// An uncompressed true-colour TGA: the 18-byte header, idLength bytes of ID, then the pixels
// (each pixel's bytes b, g, r[, a] = its index, 0x40, 0x80[, 0xFF]).
std::vector<MtUInt8> MakeTga(MtUInt16 width, MtUInt16 height, MtUInt8 depth, MtUInt8 idLength = 0);
