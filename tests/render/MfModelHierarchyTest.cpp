// Bone hierarchies: the ".bhd" reader, the cache, and the two concatenation steps.

#include "render/MfModelHierarchy.h"

#include "platform/d3d/MfD3DMath.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfBoneHierarchyWriter.h"

#include <cmath>

namespace {

// As a parent index this marks a bone that belongs to no chain.
constexpr MtULong kNone = McModelHierarchy::kNotInHierarchy;

McFastMatrix Translate(float x, float y, float z)
{
    McFastMatrix m = McFastMatrix::Identity();
    m._41 = x;
    m._42 = y;
    m._43 = z;
    return m;
}

// Row-by-column product for row vectors, so a is applied before b. Each element is cleared before
// its sum, so nothing depends on what a new McFastMatrix holds.
McFastMatrix Product(const McFastMatrix& a, const McFastMatrix& b)
{
    McFastMatrix q;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            q.m[r][c] = 0.0f;
            for (int k = 0; k < 4; ++k)
                q.m[r][c] += a.m[r][k] * b.m[k][c];
        }
    return q;
}

// The addition binds tighter than the shift, so a mismatch at r = 1, c = 2 is reported as "element
// 23", matching the _23 style of the matrix fields.
void ExpectNear(const McFastMatrix& actual, const McFastMatrix& expected)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << "element " << r + 1 << c + 1;
}

// Bind matrices that tell the bones apart: a turn about z and a translation per bone.
McBoneData Bone(MtULong parent, float turn, float x)
{
    McBoneData bone{parent};
    const float c = std::cos(turn), s = std::sin(turn);
    // Twelve floats, four rows of three: the turn, then the translation. Bone(1, 0.2f, 2) is moved
    // by (2, 4, 0).
    bone.mMatrix = {c, s, 0, -s, c, 0, 0, 0, 1, x, 2 * x, 0};
    return bone;
}

// Expands the twelve floats to 4 by 4; the identity supplies the last column 0, 0, 0, 1. Row 3,
// column 1 comes from slot 10, the 2 * x of the translation.
McFastMatrix BindOf(const McBoneData& bone)
{
    McFastMatrix m = McFastMatrix::Identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = bone.mMatrix[std::size_t(r * 3 + c)];
    return m;
}

class ModelHierarchyTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        MrInitModelHierarchy(false);
    }
    void TearDown() override
    {
        MrInitModelHierarchy(true);
        MfFileFixture::TearDown();
    }
};

} // namespace

TEST_F(ModelHierarchyTest, ReadsBonesAndInvertsTheBindMatricesOfHierarchyBones)
{
    // Bone 0 is outside the hierarchy, bone 1 names itself as parent and so is the root, and bone
    // 2 hangs under it.
    const std::vector<McBoneData> bones = {Bone(kNone, 0.1f, 1), Bone(1, 0.2f, 2), Bone(1, 0.3f, 3)};
    Write("m/hero.bhd", MrWriteBoneHierarchy(bones));
    // The name passed to Create has the "Root/" prefix and no extension, unlike the path that was
    // written.
    McAutoRefPtr<McModelHierarchy> h = McModelHierarchy::Create("Root/m/hero");
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->mIsLoaded);
    EXPECT_EQ(h->GetNumBones(), 3u);
    EXPECT_EQ(h->mRootBoneIndex, 1u);
    for (MtULong i = 0; i < 3; ++i)
        ExpectNear(h->GetBoneMatrix(i), BindOf(bones[i]));
    // Only bones 1 and 2 have their inverses checked, since bone 0 is outside the hierarchy.
    ExpectNear(Product(h->GetBoneMatrix(2), h->GetInverseBoneMatrix(2)), McFastMatrix::Identity());
    ExpectNear(Product(h->GetBoneMatrix(1), h->GetInverseBoneMatrix(1)), McFastMatrix::Identity());
}

TEST_F(ModelHierarchyTest, ConcatenatesAnimatedBonesUpTheChain)
{
    // 0 is the root, 1 hangs under 0, 2 under 1, 3 under 0, 4 is outside the hierarchy.
    const std::vector<McBoneData> bones = {Bone(0, 0.1f, 1), Bone(0, 0.2f, 2), Bone(1, 0.3f, 3),
                                           Bone(0, 0.4f, 4), Bone(kNone, 0.5f, 5)};
    Write("m/a.bhd", MrWriteBoneHierarchy(bones));
    McAutoRefPtr<McModelHierarchy> h = McModelHierarchy::Create("Root/m/a");
    ASSERT_TRUE(h);
    std::vector<McFastMatrix> animated;
    for (int i = 0; i < 5; ++i)
        animated.push_back(Translate(0.5f * float(i), 0, float(i)));
    // Both steps work in place, so the untouched animated matrices are kept for the expected
    // values.
    std::vector<McFastMatrix> m = animated;
    // This step multiplies each hierarchy bone's animated matrix by its bind matrix. The recursion
    // then multiplies every child by its parent's finished matrix, so it must come second and run
    // from the root down: m[2] becomes ab(2) * ab(1) * ab(0).
    h->PostConcatinateBoneMatricies(m.data());
    h->RecurseConcatinateParentsToChildren(m.data(), h->mRootBoneIndex);

    const auto ab = [&](int i) { return Product(animated[std::size_t(i)], BindOf(bones[std::size_t(i)])); };
    ExpectNear(m[0], ab(0));
    ExpectNear(m[1], Product(ab(1), ab(0)));
    ExpectNear(m[2], Product(ab(2), Product(ab(1), ab(0))));
    ExpectNear(m[3], Product(ab(3), ab(0)));
    // Neither step touches the bone outside the hierarchy, not even with its own bind matrix.
    ExpectNear(m[4], animated[4]);
}

TEST_F(ModelHierarchyTest, TheLastSelfParentedBoneIsTheRoot)
{
    Write("two.bhd", MrWriteBoneHierarchy({Bone(0, 0, 0), Bone(1, 0, 0)}));
    EXPECT_EQ(McModelHierarchy::Create("Root/two")->mRootBoneIndex, 1u);
}

TEST_F(ModelHierarchyTest, CachesByExactNameAndNeverCachesAMissingFile)
{
    Write("h.bhd", MrWriteBoneHierarchy({Bone(0, 0, 0)}));
    McAutoRefPtr<McModelHierarchy> first = McModelHierarchy::Create("Root/h");
    EXPECT_EQ(McModelHierarchy::Create("Root/h"), first);
    // A failed lookup leaves no entry, so the map still holds one and the same name loads once the
    // file exists.
    EXPECT_FALSE(McModelHierarchy::Create("Root/missing"));
    EXPECT_EQ(McModelHierarchy::mHierarchyMap->size(), 1u);
    Write("missing.bhd", MrWriteBoneHierarchy({Bone(0, 0, 0)}));
    EXPECT_TRUE(McModelHierarchy::Create("Root/missing"));

    McModelHierarchy::FlushCache();
    McAutoRefPtr<McModelHierarchy> again = McModelHierarchy::Create("Root/h");
    // Holding first keeps the flushed object alive, so the new one cannot reuse its address and
    // the comparison is meaningful.
    EXPECT_NE(again, first);
    EXPECT_EQ(first->GetNumBones(), 1u); // still usable by its holder
}

TEST_F(ModelHierarchyTest, EmptyOrShortFilesStayUnloadedAndWithoutRoot)
{
    std::vector<MtUInt8> shortFile = MrWriteBoneHierarchy({Bone(0, 0, 0), Bone(0, 0, 0)});
    shortFile.pop_back();
    std::vector<MtUInt8> hugeCount = MrWriteBoneHierarchy({Bone(0, 0, 0)});
    // Byte 3 is the top byte of a little-endian count, so 1 becomes 0x40000001. Multiplied in 32
    // bits by a record size divisible by four, that wraps round to the size of a single record.
    hugeCount[3] = 0x40;
    const std::vector<std::vector<MtUInt8>> files = {{}, {1, 0}, shortFile, hugeCount};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = "bad" + std::to_string(i);
        Write(name + ".bhd", files[i]);
        McAutoRefPtr<McModelHierarchy> h = McModelHierarchy::Create(("Root/" + name).c_str());
        // A file that exists but cannot be read still gives an object, while a missing file gives
        // null.
        ASSERT_TRUE(h) << name;
        EXPECT_FALSE(h->mIsLoaded) << name;
        EXPECT_EQ(h->GetNumBones(), 0u) << name;
        EXPECT_EQ(h->mRootBoneIndex, McModelHierarchy::kNoRootBone) << name;
        EXPECT_EQ(h->Load(("Root/" + name).c_str()), 0xFFFFFFFFu) << name;
        McFastMatrix m = McFastMatrix::Identity();
        // With no bones and kNoRootBone as the start, both steps must leave the single matrix
        // alone.
        h->PostConcatinateBoneMatricies(&m);
        h->RecurseConcatinateParentsToChildren(&m, h->mRootBoneIndex);
        ExpectNear(m, McFastMatrix::Identity());
    }
}

TEST_F(ModelHierarchyTest, ACycleInTheParentTableEnds)
{
    // 1 and 2 name each other; walking from either must stop.
    Write("loop.bhd", MrWriteBoneHierarchy({Bone(0, 0, 0), Bone(2, 0, 1), Bone(1, 0, 1)}));
    McAutoRefPtr<McModelHierarchy> h = McModelHierarchy::Create("Root/loop");
    std::vector<McFastMatrix> m(3, McFastMatrix::Identity());
    // The root, bone 0, does not lead to bones 1 and 2, so the walk is started inside the loop.
    // Only its end and a finite result are checked, not a particular product.
    h->RecurseConcatinateParentsToChildren(m.data(), 1);
    EXPECT_TRUE(std::isfinite(m[2]._41));
}
