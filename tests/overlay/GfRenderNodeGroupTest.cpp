/*
 * Checks that a GcRenderNodeGroup applies its own render mode word to the current renderer each
 * time it draws and leaves that word in force for whatever is drawn next. The fixture installs a
 * renderer and a recording device, and the tests build small node trees on them. Render carries
 * the group's stored word, adjusted by the wire frame and water switches, through the renderer
 * into device states that can be read back. Probe and logging leaves write to the fixture's log,
 * so draw order and the word in force are compared as strings.
 */
#include "overlay/GfRenderNodeGroup.h"
#include "Area/GfDebugOptions.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/render/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game's words for its main groups.
constexpr MtULong kArea = 0x14634;
constexpr MtULong kBack = 0x10234;
// Has 0x10000 like kArea but not 0x200, the bit the device checks below tie to fog, so the water
// switch has to add it.
constexpr MtULong kTrans = 0x10034;
constexpr MtULong kShadow = 0x4400;
// The only one of the five words with 0x1, the lighting bit, already set.
constexpr MtULong kMain = 0x10635;

// Logs the current renderer's word whenever it is drawn.
class ModeProbe : public McRenderObject {
public:
    // The log is held by reference and must outlive the probe's last draw; the name is the probe's
    // own copy.
    ModeProbe(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    int Render(McRenderNode*) override
    {
        char word[16];
        // Hexadecimal without a prefix, so a probe named "before" under kMain logs "before:10635".
        std::snprintf(word, sizeof word, "%lx", static_cast<unsigned long>(gLastRenderMode));
        mLog.push_back(mName + ":" + word);
        // The probe does not ask for a later bucket, so one pass over the tree logs it once.
        return McRenderer::kDone;
    }
    std::vector<std::string>& mLog;
    std::string mName;
};

class RenderNodeGroupTest : public ::testing::Test {
protected:
    RenderNodeGroupTest() : mRenderer(new McRenderer())
    {
        // The group's Render is given no renderer; it reaches mRenderer through this static
        // pointer.
        McRendererDirector::sCurrentRenderer = mRenderer;
        McDeviceOptions::sFogTableCaps = true;
    }
    // This body runs before the members are destroyed, so the static pointer is cleared while
    // mRenderer still holds the renderer. The switches are static too: a wire frame or water
    // switch left on would change the words the next test expects.
    ~RenderNodeGroupTest() override
    {
        McRendererDirector::sCurrentRenderer = nullptr;
        McDeviceOptions::sFogTableCaps = false;
        McDeviceOptions::sFog = false;
        GcDebugOptions::sWireframe = false;
        McDrawableSwitches::sUseCaustics = false;
    }

    // Links both ways: the child learns its parent and goes to the end of the group, so the order
    // of Add calls is the draw order. The child is handed back for tests that compare it later.
    template <class Group> static McRenderNode* Add(Group& group, McRenderNode* child)
    {
        child->SetParentNode(&group);
        group.push_back(child);
        return child;
    }

    RecordingDeviceScope mDevice;
    McAutoRefPtr<McRenderer> mRenderer;
    std::vector<std::string> mLog;
};

// Reads the state back from the recording device; the result is 0 if the read writes nothing.
DWORD State(McRecordingDevice& device, D3DRENDERSTATETYPE state)
{
    DWORD value = 0;
    device.GetRenderState(state, &value);
    return value;
}

TEST_F(RenderNodeGroupTest, ConstructionTouchesNothingAndCreationByNameGivesAMainGroup)
{
    McAutoRefPtr<McRenderObject> object(new ModeProbe(mLog, "o"));
    McAutoRefPtr<GcRenderNodeGroup> group(
        new GcRenderNodeGroup(object, kArea, nullptr, McIdentifier(7), 0x11));
    EXPECT_EQ(group->GetRenderMode(), kArea);
    EXPECT_FALSE(group->mLighting);
    EXPECT_EQ(group->mColor.mColor.r, 1.0f);
    EXPECT_EQ(group->mColor.mColor.a, 1.0f);
    EXPECT_EQ(group->mRenderObject, object);
    EXPECT_EQ(group->mID, McIdentifier(7));
    EXPECT_EQ(group->mFlags, 0x11u);
    // The word is only stored by the constructor; no device call happens before Render.
    EXPECT_TRUE(mDevice->Calls().empty());

    const McTypeInfo* type = McTypeInfo::Find(MrHashString("GcRenderNodeGroup"));
    ASSERT_EQ(type, group->GetTypeInfo());
    // The registered parent is McRenderNode, even though a GcRenderNodeGroup can be passed as a
    // McRenderNodeGroup&, as the plain group comparison below does.
    EXPECT_EQ(type->mParentInfo, &McRenderNode::_rtti_node);
    McAutoRefPtr<McRenderNode> made(static_cast<McRenderNode*>(GcRenderNodeGroup::_rtti_node.New()));
    const auto* byName = McTypeUtils<GcRenderNodeGroup>::SafeCast(made);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetRenderMode(), 0u);
    EXPECT_EQ(byName->mRenderObject, nullptr);
    EXPECT_EQ(byName->mParent, nullptr);
    EXPECT_EQ(byName->mID, kNoIdentifier);
    // Creation by name sets the default flags 0x13, unlike the 0x11 passed by hand above.
    EXPECT_EQ(byName->mFlags, 0x13u);
}

TEST_F(RenderNodeGroupTest, RenderAppliesTheAdjustedWordAtOnceAndKeepsTheStoredOne)
{
    struct Case {
        MtULong word;
        bool wireframe;
        bool caustics;
        MtULong applied;
    };
    // Wire frame swaps 0x4000 for 0x2000: 0x14634 becomes 0x12634. Water adds 0x40000 to words
    // that have 0x200 or 0x1, so 0x14634 becomes 0x54634. kTrans has neither and only gains 0x200,
    // while kTrans | 0x1 gains both and becomes 0x50235. kShadow and a bare 0x40000 pass through
    // the water case unchanged.
    const Case cases[] = {
        {0, false, false, 0},
        {kArea, false, false, kArea},
        {kArea, true, false, 0x12634},
        {kArea, true, true, 0x12634}, // wire frame wins over the water
        {kShadow, true, true, 0x2400},
        {kArea, false, true, 0x54634},
        {kBack, false, true, 0x50234},
        {kTrans, false, true, 0x10234}, // fog only
        {kTrans | 0x1, false, true, 0x50235},
        {kShadow, false, true, kShadow},
        {kMain, false, true, 0x50635},
        {0x40000, false, true, 0x40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.word << " wire " << c.wireframe << " water " << c.caustics);
        GcDebugOptions::sWireframe = c.wireframe;
        McDrawableSwitches::sUseCaustics = c.caustics;
        McAutoRefPtr<GcRenderNodeGroup> group(new GcRenderNodeGroup(nullptr, c.word));
        EXPECT_EQ(group->Render(), McRenderer::kDone);
        EXPECT_EQ(mRenderer->GetRenderMode(), c.applied);
        EXPECT_EQ(gLastRenderMode, c.applied);
        // The adjustment must not be written back, or a switch turned off later would still show
        // in the group's word.
        EXPECT_EQ(group->GetRenderMode(), c.word);

        EXPECT_EQ(State(*mDevice, D3DRS_LIGHTING), (c.applied & 0x1) ? TRUE : FALSE);
        EXPECT_EQ(State(*mDevice, D3DRS_FOGENABLE), (c.applied & 0x200) ? TRUE : FALSE);
        // A word with neither 0x2000 nor 0x4000, such as kBack, makes no promise about the fill
        // mode, so nothing is checked for it.
        if (c.applied & 0x2000) {
            EXPECT_EQ(State(*mDevice, D3DRS_FILLMODE), DWORD(D3DFILL_WIREFRAME));
        } else if (c.applied & 0x4000) {
            EXPECT_EQ(State(*mDevice, D3DRS_FILLMODE), DWORD(D3DFILL_SOLID));
        }
        DWORD stage1 = 0;
        mDevice->GetTextureStageState(1, D3DTSS_COLOROP, &stage1);
        // 0x40000 shows up as a second texture stage that modulates; without the bit that stage
        // has to be disabled.
        EXPECT_EQ(stage1, (c.applied & 0x40000) ? DWORD(D3DTOP_MODULATE2X) : DWORD(D3DTOP_DISABLE));
    }
}

TEST_F(RenderNodeGroupTest, EachRenderAppliesTheWordAsItIsThen)
{
    McAutoRefPtr<GcRenderNodeGroup> group(new GcRenderNodeGroup(nullptr, kShadow));
    group->Render();
    EXPECT_EQ(gLastRenderMode, kShadow);
    group->SetRenderMode(kBack);
    EXPECT_EQ(gLastRenderMode, kShadow); // only Render reaches the device
    group->Render();
    EXPECT_EQ(gLastRenderMode, kBack);
    // Something else applies a word; the group's next pass puts its own back.
    mRenderer->SetRenderMode(kArea, true);
    // The group's own word has not changed since its last pass, so it cannot skip applying it on
    // that ground: the renderer may have been given another word in between.
    group->Render();
    EXPECT_EQ(mRenderer->GetRenderMode(), kBack);
    EXPECT_EQ(gLastRenderMode, kBack);
}

TEST_F(RenderNodeGroupTest, SetLightingSetsOrClearsTheLightingBit)
{
    struct Case {
        MtULong word;
        bool on;
        MtULong result;
    };
    // Setting a bit that is set and clearing one that is clear must both leave the word alone;
    // kMain without 0x1 is 0x10634.
    const Case cases[] = {
        {kArea, true, kArea | 0x1},
        {kArea | 0x1, true, kArea | 0x1},
        {kMain, false, kMain & ~0x1u},
        {kTrans, false, kTrans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.word << " " << c.on);
        GcRenderNodeGroup group(nullptr, c.word);
        group.SetLighting(c.on);
        EXPECT_EQ(group.GetRenderMode(), c.result);
        EXPECT_EQ(group.mLighting, c.on);
    }
    // The bit has to reach the device in both directions, so lighting is turned on and off again
    // on the same group.
    McAutoRefPtr<GcRenderNodeGroup> group(new GcRenderNodeGroup(nullptr, kTrans));
    group->SetLighting(true);
    group->Render();
    EXPECT_EQ(State(*mDevice, D3DRS_LIGHTING), DWORD(TRUE));
    group->SetLighting(false);
    group->Render();
    EXPECT_EQ(State(*mDevice, D3DRS_LIGHTING), DWORD(FALSE));
}

// The same tree under a plain group and under a render node group draws the same nodes in the
// same order, with the same deferrals.
TEST_F(RenderNodeGroupTest, ChildrenDrawAsUnderAPlainGroup)
{
    // Builds the tree anew for each root, because a node has a single parent. Each leaf logs its
    // name and the bucket it is drawn in.
    auto build = [&](McRenderNodeGroup& root) {
        auto leaf = [&](const char* name, MtULong flags, std::function<int(int)> answer = {}) {
            return new McRenderNode(new LoggingObject(mLog, name, std::move(answer)), nullptr, kNoIdentifier,
                                    flags);
        };
        Add(root, leaf("first", 0x11));
        // This leaf and the next have just one of the two flags each; neither may appear in the
        // log, so drawing needs both.
        Add(root, leaf("hidden", McRenderNode::kEnabled));
        Add(root, leaf("disabled", McRenderNode::kVisible));
        // Answers 100 in the first walk, which defers it to bucket 100, and -1 once it is drawn
        // there. It is therefore logged twice, in its place at 0 and after "last" at 100.
        Add(root, leaf("transparent", 0x13, [](int priority) { return priority == 100 ? -1 : 100; }));
        auto* inner = new McRenderNodeGroup(new LoggingObject(mLog, "inner", {}));
        Add(root, inner);
        Add(*inner, leaf("nested", 0x11));
        Add(root, leaf("last", 0x11));
    };
    McAutoRefPtr<McRenderNodeGroup> plain(new McRenderNodeGroup(new LoggingObject(mLog, "self", {})));
    build(*plain);
    mRenderer->Render(plain);
    // A copy, since the log is cleared for the second tree. The literal list below keeps the
    // comparison from passing on two equally wrong logs.
    const std::vector<std::string> expected = mLog;
    ASSERT_EQ(expected, (std::vector<std::string>{"self@0", "first@0", "transparent@0", "inner@0", "nested@0",
                                                  "last@0", "transparent@100"}));

    mLog.clear();
    McAutoRefPtr<GcRenderNodeGroup> group(new GcRenderNodeGroup(new LoggingObject(mLog, "self", {}), kArea));
    build(*group);
    mRenderer->Render(group);
    EXPECT_EQ(mLog, expected);

    // The group answers with its own object's answer.
    GcRenderNodeGroup deferring(new LoggingObject(mLog, "own", [](int) { return 5; }), kArea);
    EXPECT_EQ(deferring.Render(), 5);
}

// A group's word governs what is drawn under it up to the next group; nothing restores it, so a
// later sibling and a deferred node draw under the last word applied.
TEST_F(RenderNodeGroupTest, TheLastWordAppliedGovernsWhatFollows)
{
    McAutoRefPtr<GcRenderNodeGroup> main(new GcRenderNodeGroup(nullptr, kMain));
    auto* area = new GcRenderNodeGroup(nullptr, kArea);
    auto* shadow = new GcRenderNodeGroup(nullptr, kShadow);
    // Added ahead of the area group, so it still draws under main's word.
    Add(*main, new McRenderNode(new ModeProbe(mLog, "before")));
    Add(*main, area);
    Add(*area, new McRenderNode(new ModeProbe(mLog, "area")));
    Add(*area, shadow);
    Add(*shadow, new McRenderNode(new ModeProbe(mLog, "shadow")));
    // A child of area, but placed after shadow: it logs 4400 and not area's 14634.
    Add(*area, new McRenderNode(new ModeProbe(mLog, "after")));
    mRenderer->Render(main);
    EXPECT_EQ(mLog, (std::vector<std::string>{"before:10635", "area:14634", "shadow:4400", "after:4400"}));
}

TEST_F(RenderNodeGroupTest, CloneCopiesTheWordAndTheSubtree)
{
    McAutoRefPtr<GcRenderNodeGroup> source(
        new GcRenderNodeGroup(nullptr, kTrans, nullptr, McIdentifier(3), 0x13));
    source->SetLighting(true);
    McRenderNode* child = Add(*source, new McRenderNode(new ModeProbe(mLog, "child")));

    McAutoRefPtr<McRenderNode> copy(source->Clone());
    auto* clone = McTypeUtils<GcRenderNodeGroup>::SafeCast(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRenderMode(), kTrans | 0x1);
    EXPECT_TRUE(clone->mLighting);
    EXPECT_EQ(clone->mID, McIdentifier(3));
    ASSERT_EQ(clone->size(), 1u);
    // The child node is a new one whose parent is the clone, but both nodes share one render
    // object, so the cloned probe writes to the same log.
    EXPECT_NE((*clone)[0], child);
    EXPECT_EQ((*clone)[0]->mParent, clone);
    EXPECT_EQ((*clone)[0]->mRenderObject, child->mRenderObject);

    // Changing the clone must leave the source's word at 0x10035.
    clone->SetRenderMode(kShadow);
    EXPECT_EQ(source->GetRenderMode(), kTrans | 0x1);
    clone->Render();
    // A single entry: Render on the clone draws its own child, and the source's child is not
    // touched.
    EXPECT_EQ(mLog, (std::vector<std::string>{"child:4400"}));
}

} // namespace
