// Installing octree images from the data volume: placed by the area's matrix, a missing or
// damaged image refused while the octree in place stays.
#include "Object/GfOctreeDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "tools/collision/MfCollisionMeshes.h"
#include "tools/collision/MfOctreeImageBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Mounts a fresh temporary directory as the volume "Root" for each test, so "Root/bcls/floor.ocl"
// names a file that Write has just put there.
class GcOctreeDirectorImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvine-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so pattern holds the real
        // directory name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        MrCompressionInit(false);
        MrMountSystemVolume("Root", mRoot.c_str());
        std::filesystem::create_directories(mRoot / "bcls");
    }

    void TearDown() override
    {
        // The octrees live in static members of the director and would otherwise still be there
        // for the next test.
        GcOctreeDirector::DestroyOctrees();
        MrInitFileManager(true);
        MrCompressionInit(true);
        std::filesystem::remove_all(mRoot);
    }

    void Write(const char* name, const std::vector<MtUInt8>& bytes) const
    {
        std::ofstream(mRoot / "bcls" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path mRoot;
};

TEST_F(GcOctreeDirectorImport, PlacesGoodImagesAndRefusesOthers)
{
    std::vector<MtUInt8> image = MrBuildOctreeImage(MrTerrainMesh(16, 0));
    Write("floor.ocl", image);
    // This runs after floor.ocl is written, so the two files differ in this one byte alone.
    image[28 + 8] = 1; // the root's list word
    Write("damaged.ocl", image);
    McMatrix placement;
    placement.MakeIdentity();
    placement[3][0] = 10.0f;
    const McIdentifier main{MrFourCC("main")};

    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", main, McIdentifier(0), false, &placement));
    GcSurfaceOctree* floor = GcOctreeDirector::sMain.get();
    ASSERT_NE(floor, nullptr);
    // The mesh's own lowest x is 0, and row 3 of the placement adds 10.
    EXPECT_EQ(floor->Node(floor->mRoot).Min().mX, 10.0f);
    McPoint3d hit;
    EXPECT_TRUE(GcOctreeDirector::CastRay(McPoint3d(12, 5, 3), McPoint3d(12, -5, 3), &hit, nullptr) !=
                nullptr);
    EXPECT_EQ(hit.mX, 12.0f);
    EXPECT_EQ(hit.mY, 0.0f);

    EXPECT_FALSE(
        GcOctreeDirector::ImportOCL("Root/bcls/damaged.ocl", main, McIdentifier(0), false, &placement));
    EXPECT_FALSE(
        GcOctreeDirector::ImportOCL("Root/bcls/missing.ocl", main, McIdentifier(0), false, &placement));
    EXPECT_EQ(GcOctreeDirector::sMain.get(), floor) << "the octree in place stays";

    // Under identifier 0 instead of main, the image answers the water ray. Without a matrix it
    // keeps the mesh's coordinates, so the ray goes down at x = 2 instead of 12.
    EXPECT_TRUE(
        GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", McIdentifier(0), McIdentifier(0), false, nullptr));
    EXPECT_TRUE(GcOctreeDirector::CastWaterRay(McPoint3d(2, 5, 3), McPoint3d(2, -5, 3), &hit) != nullptr);
}

} // namespace
