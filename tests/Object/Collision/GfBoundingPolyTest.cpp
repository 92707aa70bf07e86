// The prism volume: reading collide.cdx in either byte order, refusing damaged files, the box
// and outline point tests, and following the owner's matrix.
#include "Object/Collision/GfBoundingPoly.h"
#include "base/MfError.h"
#include "foundation/MfFileManagerStream.h"
#include "foundation/MfMemory.h"
#include "foundation/MfMemoryStream.h"
#include "platform/d3d/MfD3DMath.h"
#include "tools/collision/MfCollideWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Wraps the bytes in a stream that reads as big-endian unless the flags say otherwise. The spare
// byte keeps the allocation from being empty when there is no data, while the stream's length
// stays the true size.
McAutoRefPtr<McMemoryStream> Stream(const std::vector<MtUInt8>& bytes, MtULong flags = 0)
{
    void* data = MrMalloc(MtULong(bytes.size() + 1));
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    return new McMemoryStream(McIdentifier(1), flags, new McMemoryBuffer(data, MtULong(bytes.size() + 1)),
                              MtULong(bytes.size()));
}

// The fifth vertex pushes a point out through the side at x = 0, so the outline differs from its 0
// to 10 square and the lowest x is -5.
const std::vector<MtCollideVertex> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}};

TEST(GcBoundingPoly, ReadsCollideInTheStreamsByteOrder)
{
    const std::vector<MtUInt8> big = MrWriteCollide(3.0f, -1.0f, kSquare, 0xDEADBEEF);
    // The same fields little-endian: every 4-byte field reversed.
    std::vector<MtUInt8> little = big;
    // Works because the file consists only of 4-byte fields, so its length is a multiple of four
    // and no reversal runs past the end.
    for (std::size_t i = 0; i < little.size(); i += 4)
        std::reverse(little.begin() + std::ptrdiff_t(i), little.begin() + std::ptrdiff_t(i) + 4);
    for (const auto& [bytes, flags] : {std::pair{big, MtULong(0)}, std::pair{little, kLittleEndian}}) {
        GcBoundingPoly poly(Stream(bytes, flags));
        EXPECT_EQ(poly.mTop, 3.0f);
        EXPECT_EQ(poly.mBottom, -1.0f);
        EXPECT_EQ(poly.mNumLines, 5u);
        EXPECT_EQ(poly.mFlags, GcBoundingPoly::kPolySolid);
        EXPECT_EQ(poly.mMin.mX, -5.0f);
        EXPECT_EQ(poly.mMax.mZ, 10.0f);
        // The box's lowest y is 0 although the prism's bottom is -1, so the heights have to be
        // read from mTop and mBottom.
        EXPECT_EQ(poly.mMin.mY, 0.0f);
        EXPECT_EQ(poly.mLines[4]->mStart.mX, -5.0f);
        EXPECT_EQ(poly.mLines[4]->mEnd.mX, 0.0f) << "the last line closes the outline";
        EXPECT_EQ(poly.mLines[1]->mEnd.mZ, 10.0f);
    }
}

TEST(GcBoundingPoly, OneAndTwoVerticesMakeClosedLines)
{
    // The last line always runs back to the first vertex. One vertex therefore gives a line from
    // the point to itself, and two give a line there and another back.
    GcBoundingPoly one(Stream(MrWriteCollide(1, 0, {{2, 3}})));
    ASSERT_EQ(one.mLines.size(), 1u);
    EXPECT_EQ(one.mLines[0]->mStart.mX, 2.0f);
    EXPECT_EQ(one.mLines[0]->mEnd.mZ, 3.0f);
    GcBoundingPoly two(Stream(MrWriteCollide(1, 0, {{2, 3}, {4, 5}})));
    ASSERT_EQ(two.mLines.size(), 2u);
    EXPECT_EQ(two.mLines[1]->mStart.mX, 4.0f);
    EXPECT_EQ(two.mLines[1]->mEnd.mX, 2.0f);
}

TEST(GcBoundingPoly, DamagedCollideFilesAreRefused)
{
    const std::vector<MtUInt8> good = MrWriteCollide(3.0f, -1.0f, kSquare);
    std::vector<std::vector<MtUInt8>> bad;
    // Every shorter prefix must be refused, including cuts that fall exactly between two fields.
    for (std::size_t length = 0; length < good.size(); ++length)
        bad.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(length));
    bad.push_back(MrWriteCollide(3.0f, -1.0f, {}));
    std::vector<MtUInt8> huge = good;
    // This is the high byte of the big-endian count, so N becomes 0x20000005. In 32 bits 8N wraps
    // to 40, just the size of the five vertices present, so a size check done in 32 bits would let
    // the file through.
    huge[12] = 0x20; // 2^29 vertices: 8N alone passes 32 bits
    bad.push_back(huge);
    for (const auto& bytes : bad) {
        try {
            GcBoundingPoly poly(Stream(bytes));
            ADD_FAILURE() << bytes.size() << " bytes were taken";
        } catch (const McCatchMessage& error) {
            EXPECT_EQ(error.mError, kFileBad);
        }
    }
}

TEST(GcBoundingPoly, PointsInsideBoxesAndOutlines)
{
    GcBoundingPoly box(McPoint3d(0, 0, 0), McPoint3d(10, 4, 10));
    McFastMatrix identity;
    D3DUtil_SetIdentityMatrix(identity.mMatrix);
    GcBoundingPoly outline(Stream(MrWriteCollide(4, 0, kSquare)));
    outline.Transform(&identity);
    // The box leaves out its own faces and obeys the height flag; the outline ignores y
    // altogether, so y = 9 is inside even with heights tested. The point at x = 0 is well inside
    // the outline because of its fifth vertex.
    struct Case {
        const char* name;
        McPoint3d point;
        bool height;
        bool inBox;
        bool inOutline;
    } cases[] = {
        {"middle", {5, 2, 5}, true, true, true},
        {"above, heights tested", {5, 9, 5}, true, false, true},
        {"above, heights ignored", {5, 9, 5}, false, true, true},
        {"on the min x face", {0, 2, 5}, false, false, true},
        {"on the max x face", {10, 2, 5}, false, false, false},
        {"in the outline's point", {-2, 2, 5}, false, false, true},
        {"level with a vertex", {-6, 2, 5}, false, false, false},
        {"beyond the far side", {11, 2, 5}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.InteriorPt(c.point, c.height), c.inBox) << c.name;
        EXPECT_EQ(outline.InteriorPt(c.point, c.height), c.inOutline) << c.name;
    }
}

TEST(GcBoundingPoly, FollowsTheOwnersMatrix)
{
    // A quarter turn about y and a move: the box keeps its size, the outline turns with its owner.
    McFastMatrix turn;
    // The turn takes (x, z) to (z, -x), and the move then gives (100 + z, -50 - x). The inner
    // point (5, 1) lands on (101, -55), which is the first one tested.
    D3DUtil_SetRotateYMatrix(turn.mMatrix, float(M_PI / 2));
    turn._41 = 100.0f;
    turn._43 = -50.0f;
    GcBoundingPoly outline(Stream(MrWriteCollide(4, 0, {{0, 0}, {10, 0}, {10, 2}, {0, 2}, {-1, 1}})));
    outline.Transform(&turn);
    EXPECT_TRUE(outline.InteriorPt(McPoint3d(101, 0, -55), false));
    EXPECT_FALSE(outline.InteriorPt(McPoint3d(105, 0, -51), false));
    // The extents change places: the 2 along z now lies along x, and the 11 from -1 to 10 lies
    // along z.
    EXPECT_NEAR(outline.mTransMax.mX - outline.mTransMin.mX, 2.0f, 1e-5f);
    EXPECT_NEAR(outline.mTransMax.mZ - outline.mTransMin.mZ, 11.0f, 1e-5f);

    McFastMatrix eighth;
    D3DUtil_SetRotateYMatrix(eighth.mMatrix, float(M_PI / 4));
    GcBoundingPoly box(McPoint3d(-1, 0, -1), McPoint3d(1, 2, 1));
    box.Transform(&eighth);
    // The corners of the 2 by 2 box are √2 from its centre, so after an eighth turn the world box
    // is 2√2 wide. It grows to enclose the turned corners and stays aligned with the axes.
    EXPECT_NEAR(box.mTransMax.mX - box.mTransMin.mX, 2.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.mTransMax.mZ, std::sqrt(2.0f), 1e-5f);
    EXPECT_EQ(box.mTransLines[0]->mStart.mX, box.mTransMax.mX);

    // A box moved by position keeps its world extent until the next matrix.
    box.MoveBBoxSides(-1, 0, -1, 1, 0, 1);
    // Only the centre moves to x = 10. The width is still the one from the eighth turn.
    box.SetPosition(McPoint3d(10, 0, 0));
    EXPECT_NEAR(box.mTransMax.mX - box.mTransMin.mX, 2.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.mTransCenter.mX, 10.0f, 1e-5f);
}

} // namespace
