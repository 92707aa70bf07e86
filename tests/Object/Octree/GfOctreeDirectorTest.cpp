// Installing octree images and collision meshes from the data volume: placed by the area's
// matrix, a missing or damaged member refused while the octree in place stays.
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfMemory.h"
#include "foundation/MfSystemVolume.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/support/MfArenaSqueeze.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/collision/MfBCLWriter.h"
#include "tools/collision/MfCollisionMeshes.h"
#include "tools/collision/MfOctreeImageBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

namespace {

class GcOctreeDirectorImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.Mount("quarvine"));
        MrCompressionInit(false);
        std::filesystem::create_directories(mRoot / "bcls");
    }

    void TearDown() override
    {
        GcOctreeDirector::DestroyOctrees();
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
    }

    void Write(const char* name, const std::vector<MtUInt8>& bytes) const
    {
        std::ofstream(mRoot / "bcls" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    McScratchRoot mRoot;
};

TEST_F(GcOctreeDirectorImport, PlacesGoodImagesAndRefusesOthers)
{
    std::vector<MtUInt8> image = MrBuildOctreeImage(MrTerrainMesh(16, 0));
    Write("floor.ocl", image);
    image[28 + 8] = 1; // the root's list word
    Write("damaged.ocl", image);
    McMatrix placement;
    placement.MakeIdentity();
    placement[3][0] = 10.0f;
    const McIdentifier main{MrFourCC("main")};

    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", main, McIdentifier(0), false, &placement));
    GcSurfaceOctree* floor = GcOctreeDirector::sMain.get();
    ASSERT_NE(floor, nullptr);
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

    EXPECT_TRUE(
        GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", McIdentifier(0), McIdentifier(0), false, nullptr));
    EXPECT_TRUE(GcOctreeDirector::CastWaterRay(McPoint3d(2, 5, 3), McPoint3d(2, -5, 3), &hit) != nullptr);
}

// Two floor triangles over x and z from 0 to 4 at height y (the second of material 0xFFFF),
// and two that have no normal: corners on one line, two corners at one place.
std::vector<MtUInt8> Floor(float y)
{
    return MrWriteBCL({{0, y, 0}, {4, y, 0}, {0, y, 4}, {4, y, 4}, {2, y, 2}},
                      {{0, 2, 1, 7}, {1, 2, 3, -1}, {0, 4, 3, 1}, {0, 0, 1, 1}});
}

// The materials of the triangles hit straight down at (x, z), nearest first.
std::vector<MtULong> HitsDown(float x, float z, McPoint3d* hit = nullptr)
{
    std::vector<MtULong> materials;
    McPoint3d at;
    const McAutoRefPtr<GcPolyList> list =
        GcOctreeDirector::CastRay(McPoint3d(x, 20, z), McPoint3d(x, -20, z), hit ? hit : &at, nullptr);
    if (!list)
        return materials;
    for (GcPolyNode* node = list->mFirst; node; node = node->mNext)
        materials.push_back(node->mPoly.mMaterialID);
    return materials;
}

TEST_F(GcOctreeDirectorImport, BuildsOctreesFromCollisionMeshes)
{
    const McIdentifier main{MrFourCC("main")};
    Write("floor.bcl", Floor(0));
    Write("low.bcl", Floor(-5));
    McMatrix placement;
    placement.MakeIdentity();
    placement[3][0] = 10.0f;

    ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/floor.bcl", main, McIdentifier(0), false, &placement));
    McPoint3d hit;
    EXPECT_EQ(HitsDown(11, 1, &hit), std::vector<MtULong>{7});
    EXPECT_EQ(hit.mX, 11.0f);
    EXPECT_EQ(HitsDown(13, 3), std::vector<MtULong>{0xFFFFFFFFu}) << "the material widened with its sign";
    EXPECT_TRUE(HitsDown(1, 1).empty()) << "placed by the matrix";

    // A second mesh extends the octree: the same as one import of both.
    ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/low.bcl", main, McIdentifier(0), false, nullptr));
    EXPECT_EQ(HitsDown(11, 1), std::vector<MtULong>{7});
    EXPECT_EQ(HitsDown(1, 1), std::vector<MtULong>{7});
    EXPECT_EQ(HitsDown(3, 3), std::vector<MtULong>{0xFFFFFFFFu});

    // Any other identifier fills the water octree, which only the water ray sees.
    ASSERT_TRUE(
        GcOctreeDirector::ImportBCL("Root/bcls/floor.bcl", McIdentifier(0), McIdentifier(0), false, nullptr));
    EXPECT_TRUE(GcOctreeDirector::CastWaterRay(McPoint3d(1, 5, 1), McPoint3d(1, -5, 1), &hit) != nullptr);
    EXPECT_EQ(hit.mY, 0.0f);
    EXPECT_EQ(HitsDown(1, 1), std::vector<MtULong>{7}) << "the main octree is unchanged";

    // An image replaces a built octree.
    Write("floor.ocl", MrBuildOctreeImage(MrTerrainMesh(4, 0)));
    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", main, McIdentifier(0), false, nullptr));
    EXPECT_EQ(HitsDown(11, 1), std::vector<MtULong>{}) << "the meshes are gone";
}

// Two pieces on one octree, the second shipping only its mesh: each piece's triangles meet a ray
// cast over them, on the main octree and the water's alike.
TEST_F(GcOctreeDirectorImport, AMeshExtendsTheOctreeOfTheFirstPiece)
{
    // A split image over x and z 0..16 at height 0 (materials 0 to 3), placed by +10 in z; then
    // the mesh at height -5, placed beyond the image's box, or inside it.
    Write("floor.ocl", MrBuildOctreeImage(MrTerrainMesh(16, 0)));
    Write("floor.bcl", MrWriteBCL({{0, 0, 0}, {16, 0, 0}, {0, 0, 16}}, {{0, 2, 1, 9}}));
    Write("low.bcl", Floor(-5));
    McMatrix imagePlace;
    imagePlace.MakeIdentity();
    imagePlace[3][2] = 10.0f;
    struct Case {
        const char* name;
        const char* first;
        McIdentifier which;
        float meshX;
    } cases[] = {
        {"an image, then a mesh beyond it", "Root/bcls/floor.ocl", McIdentifier(MrFourCC("main")), 30},
        {"an image, then a mesh inside it", "Root/bcls/floor.ocl", McIdentifier(MrFourCC("main")), 6},
        {"a water image, then a mesh", "Root/bcls/floor.ocl", McIdentifier(MrFourCC("wat2")), 30},
        {"a mesh, then a mesh beyond it", "Root/bcls/floor.bcl", McIdentifier(MrFourCC("main")), -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GcOctreeDirector::DestroyOctrees();
        const bool image = std::string(c.first).ends_with(".ocl");
        ASSERT_TRUE(image
                        ? GcOctreeDirector::ImportOCL(c.first, c.which, McIdentifier(0), false, &imagePlace)
                        : GcOctreeDirector::ImportBCL(c.first, c.which, McIdentifier(0), false, &imagePlace));
        std::unique_ptr<GcSurfaceOctree>& tree = c.which == McIdentifier(MrFourCC("main"))
                                                     ? GcOctreeDirector::sMain
                                                     : GcOctreeDirector::sSecondary;
        const GcSurfaceOctree* first = tree.get();
        McMatrix meshPlace;
        meshPlace.MakeIdentity();
        meshPlace[3][0] = c.meshX;
        meshPlace[3][2] = 10.0f;
        ASSERT_TRUE(
            GcOctreeDirector::ImportBCL("Root/bcls/low.bcl", c.which, McIdentifier(0), false, &meshPlace));
        EXPECT_EQ(tree.get(), first) << "the octree in place takes the mesh";

        // Down through each piece: the mesh's triangle 7 at -5 (under the first's floor when
        // inside it), the first's floor at 0.
        for (const auto& [x, z, y, material] :
             {std::tuple{c.meshX + 1, 11.0f, -5.0f, 7u}, std::tuple{2.25f, 21.25f, 0.0f, image ? 2u : 9u}}) {
            McPoint3d hit;
            const McAutoRefPtr<GcPolyList> hits =
                tree->CastRay(McPoint3d(x, 10, z), McPoint3d(x, -20, z), &hit);
            ASSERT_TRUE(hits != nullptr) << x << " " << z;
            EXPECT_EQ(hits->mLast->mPoly.mMaterialID, material) << x << " " << z;
            EXPECT_EQ(hits->mLast->mPoly.mPoints[0].mY, y) << x << " " << z;
        }
    }
}

TEST_F(GcOctreeDirectorImport, RefusesDamagedCollisionMeshes)
{
    const McIdentifier main{MrFourCC("main")};
    Write("floor.bcl", Floor(0));
    ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/floor.bcl", main, McIdentifier(0), false, nullptr));
    const GcSurfaceOctree* floor = GcOctreeDirector::sMain.get();

    std::vector<MtUInt8> outside = MrWriteBCL({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 3, 0}});
    std::vector<MtUInt8> negative = MrWriteBCL({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 2, 0}});
    std::vector<MtUInt8> truncated = Floor(0);
    truncated.pop_back();
    const std::vector<MtUInt8> noTriangleCount = {3, 0, 0, 0, 1, 2, 3};
    for (const auto& [name, bytes] : {std::pair{"outside.bcl", outside},
                                      {"negative.bcl", negative},
                                      {"truncated.bcl", truncated},
                                      {"short.bcl", noTriangleCount},
                                      {"empty.bcl", std::vector<MtUInt8>{}}}) {
        Write(name, bytes);
        EXPECT_FALSE(GcOctreeDirector::ImportBCL((std::string("Root/bcls/") + name).c_str(), main,
                                                 McIdentifier(0), false, nullptr))
            << name;
    }
    EXPECT_FALSE(GcOctreeDirector::ImportBCL("Root/bcls/missing.bcl", main, McIdentifier(0), false, nullptr));
    EXPECT_EQ(GcOctreeDirector::sMain.get(), floor) << "the octree in place stays";

    GrInitOctreeDirector(true);
    EXPECT_EQ(GcOctreeDirector::sMain, nullptr);
}

// A mesh whose octree needs more than the arena holds raises the allocator's error and gives back
// all the import built, whether it started an octree or extended one; the octree in place, and
// the triangles the next mesh extends it with, stay as they were.
TEST_F(GcOctreeDirectorImport, AMeshThatFillsTheArenaRaisesAndGivesBackWhatItBuilt)
{
    const McIdentifier main{MrFourCC("main")};
    Write("floor.bcl", Floor(0));
    Write("low.bcl", Floor(-5));
    Write("scattered.bcl", MrScatteredTrianglesBCL(200, 1));
    Write("few.bcl", MrScatteredTrianglesBCL(20, 1)); // its first twenty triangles
    ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/floor.bcl", main, McIdentifier(0), false, nullptr));
    const GcSurfaceOctree* floor = GcOctreeDirector::sMain.get();

    for (const McIdentifier which : {main, McIdentifier(0)}) {
        SCOPED_TRACE(which == main ? "extending the main octree" : "starting the water octree");
        const McArenaSqueeze small(4000000);
        const MtULong free = MrTotalOfFreeBlocks();
        const McCatchMessage raised = MrGuard([which] {
            GcOctreeDirector::ImportBCL("Root/bcls/scattered.bcl", which, McIdentifier(0), false, nullptr);
        });
        EXPECT_EQ(raised.mError, kMemFullError);
        EXPECT_EQ(MrTotalOfFreeBlocks(), free) << "all given back";
    }
    EXPECT_EQ(GcOctreeDirector::sMain.get(), floor);
    EXPECT_EQ(GcOctreeDirector::sSecondary, nullptr);
    EXPECT_EQ(HitsDown(1, 1), std::vector<MtULong>{7});

    // The next mesh extends the octree as if the one that failed had never come.
    ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/low.bcl", main, McIdentifier(0), false, nullptr));
    EXPECT_EQ(HitsDown(1, 1), (std::vector<MtULong>{7, 7}));
    ASSERT_TRUE(
        GcOctreeDirector::ImportBCL("Root/bcls/few.bcl", McIdentifier(0), McIdentifier(0), false, nullptr));
    McPoint3d hit;
    const McPoint3d above(500, 200, 500), below(500, -200, 500);
    ASSERT_TRUE(GcOctreeDirector::CastWaterRay(above, below, &hit) != nullptr) << "the ray meets that mesh";
    EXPECT_FALSE(GcOctreeDirector::CastRay(above, below).mPolys) << "none of it in the main octree";
}

// A floor of 2 x 8 x 4 triangles over x from 0 to 8 and z from 0 to 4 at height 0: an octree of
// one split.
std::vector<MtUInt8> Grid()
{
    std::vector<McPoint3d> vertices;
    std::vector<MtBCLTriangle> triangles;
    for (int x = 0; x <= 8; ++x)
        for (int z = 0; z <= 4; ++z)
            vertices.emplace_back(float(x), 0.0f, float(z));
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 4; ++z) {
            const auto corner = [](int cx, int cz) { return MtInt16(cx * 5 + cz); };
            triangles.push_back({corner(x, z), corner(x, z + 1), corner(x + 1, z), 1});
            triangles.push_back({corner(x + 1, z), corner(x, z + 1), corner(x + 1, z + 1), 2});
        }
    return MrWriteBCL(vertices, triangles);
}

// Wherever the arena runs dry in an import (among them just after the triangle list is handed
// over, before the node or tree that takes it exists), every byte comes back and the octree stays
// as it was; with room enough, the import goes through.
TEST_F(GcOctreeDirectorImport, AnImportThatFindsTheArenaDryAnywhereGivesEveryByteBack)
{
    Write("grid.bcl", Grid());
    McMatrix beside;
    beside.MakeIdentity();
    beside[3][0] = 6.0f;
    beside[3][2] = 3.0f;
    for (const bool extending : {false, true}) {
        SCOPED_TRACE(extending ? "extending an octree beyond its box" : "starting an octree");
        GcOctreeDirector::DestroyOctrees();
        if (extending) {
            ASSERT_TRUE(GcOctreeDirector::ImportBCL("Root/bcls/grid.bcl", McIdentifier(0), McIdentifier(0),
                                                    false, nullptr));
        }
        const GcSurfaceOctree* before = GcOctreeDirector::sSecondary.get();
        const MtULong nodes = before ? before->NodeCount() : 0;
        int dry = 0;
        bool imported = false;
        for (MtULong leave = 0; !imported && leave < 200000; leave += McQelMemArena::kGranule) {
            const McArenaSqueeze small(leave);
            const MtULong free = MrTotalOfFreeBlocks();
            const McCatchMessage raised = MrGuard([&] {
                imported = GcOctreeDirector::ImportBCL("Root/bcls/grid.bcl", McIdentifier(0), McIdentifier(0),
                                                       false, &beside);
            });
            if (imported)
                break;
            ASSERT_EQ(MrTotalOfFreeBlocks(), free) << "all given back, " << leave << " bytes left";
            ASSERT_EQ(GcOctreeDirector::sSecondary.get(), before);
            if (before) {
                ASSERT_EQ(before->NodeCount(), nodes);
            }
            dry += raised.mError == kMemFullError;
        }
        EXPECT_TRUE(imported);
        EXPECT_GT(dry, 100) << "the arena ran dry at many places";
        McPoint3d hit;
        EXPECT_TRUE(
            GcOctreeDirector::CastWaterRay(McPoint3d(13.5f, 5, 6.5f), McPoint3d(13.5f, -5, 6.5f), &hit));
        EXPECT_EQ(GcOctreeDirector::CastWaterRay(McPoint3d(0.5f, 5, 0.5f), McPoint3d(0.5f, -5, 0.5f), &hit) !=
                      nullptr,
                  extending);
    }
}

TEST_F(GcOctreeDirectorImport, TheScriptSwitchesTheMainTreesCurrentNodeViewByTheLowByte)
{
    EXPECT_EQ(RunScript("GcOctreeDirector", "RenderCurrentOctNode", {"PushConstanti32 1"}).first.mError,
              _kNoException)
        << "no main tree: nothing to switch";
    Write("floor.ocl", MrBuildOctreeImage(MrTerrainMesh(16, 0)));
    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/bcls/floor.ocl", McIdentifier(MrFourCC("main")),
                                            McIdentifier(0), false, nullptr));
    GcSurfaceOctree& floor = *GcOctreeDirector::sMain;
    EXPECT_FALSE(floor.mRenderCurrentOctNode);
    for (const auto& [value, on] :
         {std::pair{1, true}, std::pair{256, false}, std::pair{257, true}, std::pair{0, false}}) {
        RunScript("GcOctreeDirector", "RenderCurrentOctNode", {"PushConstanti32 " + std::to_string(value)});
        EXPECT_EQ(floor.mRenderCurrentOctNode, on) << value;
    }
}

} // namespace
