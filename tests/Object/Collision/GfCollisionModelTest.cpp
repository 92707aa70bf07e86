/*
 * Checks collision models built from small hand-made meshes: vertex sizes, face loading, ray hits,
 * position deltas and crush bits. A model test puts a mesh in a holder, builds a model from it and
 * compares the outcome with hand-worked numbers. The holder is declared before the models, so they
 * are destroyed first and the mesh is released last.
 */
#include <gtest/gtest.h>

#include "Object/Octree/GfCollisionModel.h"
#include "platform/xfile/MfD3DXMesh.h"

#include <cstring>
#include <vector>

namespace {

// A mesh of xyz-normal vertices (six floats each) and the given corner indices.
ID3DXMesh* MakeMesh(const std::vector<McPoint3d>& points, const std::vector<DWORD>& indices)
{
    std::vector<BYTE> bytes(points.size() * 24);
    for (size_t i = 0; i < points.size(); ++i) {
        const float vertex[6] = {points[i].mX, points[i].mY, points[i].mZ, 0, 0, 1};
        std::memcpy(bytes.data() + i * 24, vertex, sizeof(vertex));
    }
    // The stride of 24 is 12 bytes of position and 12 of normal. One zero attribute goes in per
    // face, that is per three indices.
    return new ID3DXMesh(nullptr, 0, D3DFVF_XYZ | D3DFVF_NORMAL, 24, std::move(bytes), indices,
                         std::vector<DWORD>(indices.size() / 3, 0));
}

struct MeshHolder {
    explicit MeshHolder(ID3DXMesh* mesh) : mMesh(mesh) {}
    ~MeshHolder() { mMesh->Release(); }
    ID3DXMesh* mMesh;
};

void ExpectNear(const McPoint3d& actual, const McPoint3d& expected)
{
    EXPECT_NEAR(actual.mX, expected.mX, 1e-5f);
    EXPECT_NEAR(actual.mY, expected.mY, 1e-5f);
    EXPECT_NEAR(actual.mZ, expected.mZ, 1e-5f);
}

TEST(CollisionModel, VertexSizeFollowsTheFlexibleFormat)
{
    // Sizes add up by component: 0x112 is 12 for position, 12 for normal and 8 for two texture
    // floats, 32 in all. Bits 16 and 17 size the first set and bits 18 and 19 the second.
    const struct {
        MtULong fvf;
        MtULong bytes;
    } rows[] = {
        {0x002, 12},
        {0x004, 16},
        {0x006, 16},
        {0x00E, 32},
        {0x012, 24},
        {0x0F2, 36},
        {0x112, 32},             // one two-word set
        {0x212 | (1 << 18), 44}, // a second set of three words
        {0x112 | (3 << 16), 28}, // a one-word set
    };
    for (const auto& row : rows)
        EXPECT_EQ(GrFVFVertexSize(row.fvf), row.bytes) << std::hex << row.fvf;
}

TEST(CollisionModel, LoadTurnsTheMeshUpAndDropsDegenerateAndForeignFaces)
{
    // Points 0 and 3 share a position, so the second face has no area although its three indices
    // differ.
    MeshHolder mesh(MakeMesh({{1, 2, 3}, {4, 2, 3}, {1, 5, 3}, {1, 2, 3}},
                             {0, 1, 2, /* repeated corner */ 0, 3, 1, /* past the vertices */ 0, 1, 9}));
    const McVector offset{10, 0, 0};
    GcCollisionModel turned(*mesh.mMesh, false, &offset);
    ASSERT_EQ(turned.mNumFaces, 1);
    GcPolyNC face;
    turned.GetPoly(0, face);
    // Turning maps (x, y, z) to (x, z, -y), and the offset adds 10 to x: (1, 2, 3) becomes (11, 3,
    // -2).
    ExpectNear(face.mPoints[0], {11, 3, -2});
    ExpectNear(face.mPoints[2], {11, 3, -5});

    GcCollisionModel kept(*mesh.mMesh, true, nullptr);
    kept.GetPoly(0, face);
    ExpectNear(face.mPoints[1], {4, 2, 3});
}

TEST(CollisionModel, NearestFaceAnswersInWorldSpaceWithItsIndex)
{
    // Two facing-up squares at model heights 0 and 2, the higher one second.
    MeshHolder mesh(
        MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 2, 0}, {0, 2, 1}, {1, 2, 0}}, {0, 1, 2, 3, 4, 5}));
    GcCollisionModel model(*mesh.mMesh, true, nullptr);
    model.Transform(2.0f, {0, 0, 0}, {10, 0, 0});
    McPoint3d hit{-1, -1, -1};
    MtLong face = -1;
    // In model space the ray runs at x (10.2 - 10) / 2 = 0.1 and z 0.1, inside both faces. The
    // nearer one wins, at world height 2 * 2 = 4.
    ASSERT_TRUE(model.RayIntersects({10.2f, 10, 0.2f}, {10.2f, -10, 0.2f}, hit, &face));
    EXPECT_EQ(face, 1);
    ExpectNear(hit, {10.2f, 4, 0.2f});

    const McPoint3d untouched = hit;
    EXPECT_FALSE(model.RayIntersects({30, 10, 0}, {30, -10, 0}, hit, &face));
    ExpectNear(hit, untouched);
}

TEST(CollisionModel, DeltaIgnoresJumpsAndCrushFlagsAreBits)
{
    MeshHolder mesh(MakeMesh({}, {}));
    GcCollisionModel model(*mesh.mMesh, false, nullptr);
    McVector delta;
    // A move of exactly 10 is still a delta; one of 11 counts as a jump and gives zero.
    const struct {
        McPoint3d to;
        McVector delta;
    } rows[] = {{{3, 0, 0}, {3, 0, 0}}, {{0, 10, 0}, {0, 10, 0}}, {{11, 0, 0}, {0, 0, 0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << &row - rows);
        model.Transform(1.0f, {0, 0, 0}, {0, 0, 0});
        model.UpdateDeltaPosition(row.to);
        model.GetDeltaPos(delta);
        ExpectNear({delta.mX, delta.mY, delta.mZ}, {row.delta.mX, row.delta.mY, row.delta.mZ});
    }
    model.SetCrushFlags(true, false, false, false, false, true);
    // The first argument is bit 0 and the sixth is bit 5: 0x01 + 0x20. The second call shows that
    // flags are replaced, not added.
    EXPECT_EQ(model.mCrushFlags, 0x21);
    model.SetCrushFlags(false, false, false, false, false, false);
    EXPECT_EQ(model.mCrushFlags, 0);
}

} // namespace
