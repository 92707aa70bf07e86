#pragma once
// A scratch folder mounted as the "Root" volume, with the compression methods registered,
// for the tests of files, archives and tables.

#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "tests/support/MfScratchRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class MfFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrCompressionInit(false);
        ASSERT_TRUE(mRoot.Mount("quarvine"));
    }

    void TearDown() override
    {
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
    }

    // Writes bytes to a file below the root, creating its folders.
    void Write(const std::string& relative, const std::vector<MtUInt8>& bytes) const
    {
        const auto path = mRoot / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        Write(relative, std::vector<MtUInt8>(text.begin(), text.end()));
    }

    std::vector<MtUInt8> Read(const std::string& relative) const
    {
        std::ifstream file(mRoot / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string Native(const std::string& relative) const { return (mRoot / relative).string(); }

    McScratchRoot mRoot;
};

// The error a call raises, or _kNoException.
template <class Body> McError MrRaised(Body&& body)
{
    return MrGuard(static_cast<Body&&>(body)).mError;
}
