/*
 * Checks transforms that are built from other transforms, one with fixed slots and one with a list
 * of any length. GetLocalMatrix multiplies the parts in order and skips empty entries. Process is
 * passed down to the parts, and the composite reports ready only when they are; parts that have
 * finished are not run again until RunFrame starts another frame. The second half searches and
 * edits a small tree by identifier, where depth limits, duplicates and reference counts matter.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfContainerTransform.h"
#include "render/MfRotateTransform.h"
#include "render/MfSOOPTransform.h"
#include "render/MfScaleTransform.h"
#include "render/MfTranslateTransform.h"

#include <cmath>

namespace {

// Sine and cosine of 45 degrees: a quaternion holds half the angle, so a quarter turn has this
// value in both z and the scalar.
constexpr float kRootHalf = 0.70710678f;

// Not ready for the first mNotReady calls; counts its calls.
class CountingTransformation : public McTranslateTransform {
public:
    explicit CountingTransformation(McIdentifier id = kNoIdentifier) { mID = id; }
    bool Process(double, double) override
    {
        ++mCalls;
        // Compares first and then counts down. With mNotReady at 1 the first call sees 1 and
        // fails, the second sees 0 and succeeds; from then on the value is negative and each call
        // succeeds.
        return mNotReady-- <= 0;
    }
    int mCalls = 0;
    int mNotReady = 0;
};

const McQuaternion kQuarterZ(McVector(0, 0, kRootHalf), kRootHalf); // +x to +y

using CompositeTest = RenderFrameTest;

TEST_F(CompositeTest, EmptyCompositesAreTheIdentity)
{
    McAutoRefPtr<McSOOPTransform> soop(new McSOOPTransform());
    McAutoRefPtr<McContainerTransform> list(new McContainerTransform());
    McMatrix m;
    ExpectMatrixNear(soop->GetLocalMatrix(m), kIdentityMatrix);
    ExpectMatrixNear(list->GetLocalMatrix(m), kIdentityMatrix);
    RunFrame();
    // With no parts there is nothing to wait for, so an empty composite is ready at once.
    EXPECT_TRUE(soop->Process(0, 0));
    EXPECT_TRUE(list->Process(0, 0));
}

TEST_F(CompositeTest, PartsApplyInOrder)
{
    // Scale 2, turn a quarter about z, move by (10, 0, 0): (1, 0, 0) -> (2, 0, 0) -> (0, 2, 0) -> (10, 2, 0).
    McAutoRefPtr<McContainerTransform> list(new McContainerTransform());
    list->Append(new McScaleTransform(McPoint3d(2, 2, 2)));
    list->Append(new McRotateTransform(kQuarterZ));
    list->Append(new McTranslateTransform(McPoint3d(10, 0, 0)));
    McAutoRefPtr<McSOOPTransform> soop(new McSOOPTransform());
    // The slots not set here add nothing to the product, so the result has to equal that of the
    // list.
    soop->SetSlot(0, new McScaleTransform(McPoint3d(2, 2, 2)));
    soop->SetRotation(new McRotateTransform(kQuarterZ));
    soop->SetSlot(3, new McTranslateTransform(McPoint3d(10, 0, 0)));
    // Both composites are cast to the base class because the braces need elements of one type.
    for (McTransformation* t : {static_cast<McTransformation*>(list), static_cast<McTransformation*>(soop)}) {
        McMatrix m;
        McPoint3d p(1, 0, 0);
        // The order shows in the result: the reverse order would give (11, 0, 0), then (0, 11, 0),
        // then (0, 22, 0).
        ExpectPointNear(MrPointXMatrix(p, t->GetLocalMatrix(m)), 10, 2, 0);
    }
}

TEST_F(CompositeTest, EmptyFirstEntryIsSkipped)
{
    McAutoRefPtr<McContainerTransform> list(new McContainerTransform());
    // A null entry keeps its place in the list. Being first, it also checks that the product does
    // not start from an entry that is not there.
    list->Append(nullptr);
    list->Append(new McTranslateTransform(McPoint3d(1, 2, 3)));
    McMatrix m;
    ExpectMatrixNear(list->GetLocalMatrix(m), Translation(1, 2, 3));
}

TEST_F(CompositeTest, RotationSlotIsNormalisedInPlace)
{
    McAutoRefPtr<McRotateTransform> rotation(new McRotateTransform(McQuaternion(McVector(0, 0, 0), 2)));
    McAutoRefPtr<McSOOPTransform> soop(new McSOOPTransform());
    soop->SetRotation(rotation);
    McMatrix m;
    // Called for its effect on the rotation part: the quaternion of length 2 is divided by its
    // length and written back, so other holders of the part see scalar 1 too.
    soop->GetLocalMatrix(m);
    EXPECT_EQ(rotation->mRotation.mScalar, 1.0f);

    // A zero quaternion stays zero (its matrix is the identity) instead of becoming NaNs
    // that every later frame and every other holder would inherit.
    rotation->mRotation = McQuaternion(McVector(0, 0, 0), 0);
    ExpectMatrixNear(soop->GetLocalMatrix(m), kIdentityMatrix);
    EXPECT_EQ(rotation->mRotation.mScalar, 0.0f);
    EXPECT_EQ(rotation->mRotation.mVector.mX, 0.0f);
    EXPECT_FALSE(std::isnan(m[0][0]));
}

TEST_F(CompositeTest, PartNotReadyKeepsTheCompositeDue)
{
    McAutoRefPtr<CountingTransformation> ready(new CountingTransformation());
    McAutoRefPtr<CountingTransformation> late(new CountingTransformation());
    late->mNotReady = 1;
    McAutoRefPtr<McContainerTransform> list(new McContainerTransform());
    // The late part comes first, so a loop that stopped at the first failure would leave the ready
    // part at 0 calls.
    list->Append(late);
    list->Append(ready);
    McAutoRefPtr<McSOOPTransform> soop(new McSOOPTransform());
    // Nesting the list in a slot checks that "not ready" travels up through two composites.
    soop->SetSlot(1, list);
    RunFrame();
    EXPECT_FALSE(soop->Process(0, 0));
    EXPECT_EQ(late->mCalls, 1);
    EXPECT_EQ(ready->mCalls, 1); // still ran after the failure
    // Same frame, second try: only the part that failed is called again, and now it succeeds.
    EXPECT_TRUE(soop->Process(0, 0));
    EXPECT_EQ(late->mCalls, 2);
    EXPECT_EQ(ready->mCalls, 1); // done for the frame
    // A new frame makes each part due again, so the ready part goes from 1 call to 2.
    RunFrame();
    EXPECT_TRUE(soop->Process(0, 0));
    EXPECT_EQ(ready->mCalls, 2);
}

class ContainerSearch : public RenderFrameTest {
protected:
    // root 'root': [ 'arm1' (a), group 'grp1': [ 'hand' (h) ], 'arm1' (b) ]
    ContainerSearch()
        : mRoot(new McContainerTransform(MrFourCC("root"))),
          mGroup(new McContainerTransform(MrFourCC("grp1"))),
          mArmA(new CountingTransformation(MrFourCC("arm1"))),
          mArmB(new CountingTransformation(MrFourCC("arm1"))),
          mHand(new CountingTransformation(MrFourCC("hand")))
    {
        // The order of the calls fixes the indices the tests use: in the root, 0 is the first
        // 'arm1', 1 the group and 2 the second 'arm1'.
        mGroup->Append(mHand);
        mRoot->Append(mArmA);
        mRoot->Append(mGroup);
        mRoot->Append(mArmB);
    }

    McAutoRefPtr<McContainerTransform> mRoot, mGroup;
    // Holding the children here as well keeps them alive after they leave the tree, so their
    // counts can still be read.
    McAutoRefPtr<McTransformation> mArmA, mArmB, mHand;
};

TEST_F(ContainerSearch, FindChildByDepth)
{
    // Depths 0 and 1 both reach only the direct children; 'hand' lies in the nested group and
    // needs 2. The largest depth must work as well: adding one to it would wrap to 0 and miss
    // 'hand'. Of the two 'arm1' the first is found.
    struct Case {
        McIdentifier id;
        MtULong depth;
        bool excludeSelf;
        McTransformation* expected;
    } cases[] = {
        {MrFourCC("root"), 0, false, mRoot},         {MrFourCC("root"), 3, true, nullptr},
        {MrFourCC("arm1"), 0, true, mArmA},          {MrFourCC("hand"), 0, true, nullptr},
        {MrFourCC("hand"), 1, true, nullptr},        {MrFourCC("hand"), 2, true, mHand},
        {MrFourCC("hand"), 0xFFFFFFFF, true, mHand}, {MrFourCC("none"), 9, false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mRoot->FindChild(c.id, c.depth, c.excludeSelf), c.expected) << c.depth;

    // The container's own identifier wins over a child's unless it is excluded.
    McAutoRefPtr<McTransformation> twin(new CountingTransformation(MrFourCC("grp1")));
    // A child with the group's own identifier, so that only the last argument decides which of the
    // two is found.
    mGroup->Append(twin);
    EXPECT_EQ(mGroup->FindChild(MrFourCC("grp1"), 1, false), mGroup);
    EXPECT_EQ(mGroup->FindChild(MrFourCC("grp1"), 1, true), twin);
}

TEST_F(ContainerSearch, ReplaceChild)
{
    McAutoRefPtr<McTransformation> other(new McTranslateTransform(McPoint3d(0, 1, 0)));
    EXPECT_FALSE(mRoot->ReplaceChild(MrFourCC("none"), other, 9));
    EXPECT_FALSE(mRoot->ReplaceChild(MrFourCC("root"), other, 9)); // never itself

    // The same object again: true and no change of count.
    const MtLong count = mArmA->mRefCount;
    EXPECT_TRUE(mRoot->ReplaceChild(MrFourCC("arm1"), mArmA, 1));
    EXPECT_EQ(mArmA->mRefCount, count);

    // The first of two matching children, in place.
    EXPECT_TRUE(mRoot->ReplaceChild(MrFourCC("arm1"), other, 1));
    // The new child takes index 0 and the second 'arm1' stays at index 2, so nothing moves and
    // only one match is replaced.
    EXPECT_EQ(mRoot->GetChild(0), other);
    EXPECT_EQ(mRoot->GetChild(2), mArmB);
    // The tree has let go of its reference; the fixture's is the one left.
    EXPECT_EQ(mArmA->mRefCount, 1);

    EXPECT_FALSE(mRoot->ReplaceChild(MrFourCC("hand"), other, 1));
    // Null empties the entry without removing it: the count stays 1, and the matrix skips the
    // hole.
    EXPECT_TRUE(mRoot->ReplaceChild(MrFourCC("hand"), nullptr, 2));
    EXPECT_EQ(mGroup->GetCount(), 1u);
    EXPECT_EQ(mGroup->GetChild(0), nullptr);
    McMatrix m;
    ExpectMatrixNear(mGroup->GetLocalMatrix(m), kIdentityMatrix);
}

} // namespace
