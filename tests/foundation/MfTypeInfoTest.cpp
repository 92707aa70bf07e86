/*
 * Checks the type records that the macros attach to classes: their identifiers, parent links,
 * lookup by name hash and creation of objects. Each record points to its parent's, and a
 * membership test follows these links upwards until it finds the target or runs out. McTypeUtils
 * applies the same test to an object through its dynamic type.
 */
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfMemory.h"
#include "foundation/MfTypeUtils.h"

#include <gtest/gtest.h>

namespace {

class TestShape : public MxTypedBase {
    MR_DECLARE_TYPE_INFO(TestShape)
};

class TestBox : public TestShape {
    MR_DECLARE_TYPE_INFO(TestBox)
public:
    // The initial value lets a test see that New really ran the constructor.
    int mSide = 3;
};

// The pure virtual function makes this class impossible to construct, yet it still has a record,
// whose New must raise.
class TestAbstract : public MxTypedBase {
    MR_DECLARE_TYPE_INFO(TestAbstract)
public:
    virtual void Draw() = 0;
};

// Typed and counted at once: both bases bring the arena's new and delete.
class TestSharedNode : public MxReferenceCountable, public TestShape {
    MR_DECLARE_TYPE_INFO(TestSharedNode)
};

} // namespace

// The second argument names the parent record. TestSharedNode has two bases but gives TestShape,
// so its chain runs through TestShape to MxTypedBase.
MR_DEFINE_TYPE_INFO(TestShape, MxTypedBase)
MR_DEFINE_TYPE_INFO(TestBox, TestShape)
MR_DEFINE_TYPE_INFO(TestAbstract, MxTypedBase)
MR_DEFINE_TYPE_INFO(TestSharedNode, TestShape)

TEST(TypeInfo, IdentifiersAreNameHashesAndMembershipWalksUp)
{
    EXPECT_EQ(TestBox::_rtti_node.mTypeId, McIdentifier(MrHashString("TestBox")));
    EXPECT_EQ(MxTypedBase::_rtti_node.mParentInfo, nullptr);
    EXPECT_EQ(TestBox::_rtti_node.mParentInfo, &TestShape::_rtti_node);

    struct Case {
        const McTypeInfo& record;
        const McTypeInfo& target;
        bool member;
    };
    // A class is a member of itself and of its ancestors, but not of a derived class or of a class
    // on another branch.
    const Case cases[] = {
        {TestBox::_rtti_node, TestShape::_rtti_node, true},
        {TestBox::_rtti_node, MxTypedBase::_rtti_node, true},
        {TestBox::_rtti_node, TestBox::_rtti_node, true},
        {TestShape::_rtti_node, TestBox::_rtti_node, false},
        {TestAbstract::_rtti_node, TestShape::_rtti_node, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.record.IsMember(c.target.mTypeId), c.member);
    EXPECT_FALSE(TestBox::_rtti_node.IsMember(kNoIdentifier));
}

TEST(TypeInfo, RegistryFindsRecordsAndKeepsTheFirstOfAName)
{
    EXPECT_EQ(McTypeInfo::Find(MrHashString("TestBox")), &TestBox::_rtti_node);
    EXPECT_EQ(McTypeInfo::Find(MrHashString("MxTypedBase")), &MxTypedBase::_rtti_node);
    EXPECT_EQ(McTypeInfo::Find(MrHashString("NoSuchClass")), nullptr);

    // Same name, so the same hash and identifier; the lookup must go on returning the record that
    // was there first.
    McTypeInfo second("TestBox", nullptr);
    EXPECT_EQ(second.mTypeId, TestBox::_rtti_node.mTypeId);
    EXPECT_EQ(McTypeInfo::Find(second.mTypeId), &TestBox::_rtti_node);
}

TEST(TypeInfo, NewMakesObjectsOfTheRecordsClass)
{
    // Find returns the general record type, while New is called on McClassTypeInfo, hence the
    // cast. It gives null if the record is of another kind.
    auto* record =
        dynamic_cast<const MxTypedBase::McClassTypeInfo*>(McTypeInfo::Find(MrHashString("TestBox")));
    ASSERT_NE(record, nullptr);
    MxTypedBase* object = record->New();
    ASSERT_TRUE(McTypeUtils<TestBox>::IsMember(object));
    EXPECT_EQ(McTypeUtils<TestBox>::SafeCast(object)->mSide, 3);
    EXPECT_GE(MrGetBlockSize(object), sizeof(TestBox)); // typed objects live in the arena
    // The caller owns what New returns and has to delete it.
    delete object;

    MxTypedBase* bare = MxTypedBase::_rtti_node.New();
    EXPECT_EQ(bare->GetTypeInfo(), &MxTypedBase::_rtti_node);
    delete bare;

    try {
        TestAbstract::_rtti_node.New();
        FAIL() << "an abstract class was constructed";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message, (McCatchMessage{kCantConstructPureVirtualClass, kNoQualifier}));
    }
}

TEST(TypeInfo, TypeUtilsTestObjectsByTheirDynamicType)
{
    TestBox box;
    TestShape shape;
    EXPECT_TRUE(McTypeUtils<TestShape>::IsMember(&box));
    EXPECT_FALSE(McTypeUtils<TestBox>::IsMember(&shape));
    // A null object is a member of nothing, and SafeCast passes null through.
    EXPECT_FALSE(McTypeUtils<TestShape>::IsMember(nullptr));
    EXPECT_EQ(McTypeUtils<TestBox>::SafeCast(nullptr), nullptr);

    McAutoRefPtr<TestSharedNode> node(new TestSharedNode);
    EXPECT_TRUE(McTypeUtils<TestShape>::IsMember(node));
    EXPECT_GE(MrGetBlockSize(static_cast<MxReferenceCountable*>(node)), sizeof(TestSharedNode));
}
