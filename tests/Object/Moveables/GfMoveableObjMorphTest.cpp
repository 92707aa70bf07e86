// Moveable objects' crush flags, the sides of their collision boxes, and their target morphs:
// the level's table, refused tables, and a blend drawn in place of the model.
#include "Character/Looks/GfMorphModel.h"
#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMorphTargetFiles.h"
#include "tests/support/MfRecordingContext.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <optional>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The parameter takes an array of exactly five characters, so only a four-letter literal with its
// terminator compiles.
McIdentifier Id(const char (&text)[5])
{
    return McIdentifier(MrFourCC(text));
}

const char* const kLevelDir = "Root/Data/Levels/lv01";

// Gives each test a level directory with five model files and a device whose state can be read
// back. rock and rk00 to rk02 hold one triangle shifted by 0, 0, 2 and 4, so that a blended vertex
// can be worked out by hand.
class MoveableMorph : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        mContext.emplace();
        Write("Data/Levels/lv01/Xs/rock.x", MrMorphTarget(0.0f));
        Write("Data/Levels/lv01/Xs/rk00.x", MrMorphTarget(0.0f));
        Write("Data/Levels/lv01/Xs/rk01.x", MrMorphTarget(2.0f));
        Write("Data/Levels/lv01/Xs/rk02.x", MrMorphTarget(4.0f));
        // true gives this target a different number of vertices, which the first refused table
        // needs.
        Write("Data/Levels/lv01/Xs/more.x", MrMorphTarget(6.0f, true));
    }
    void TearDown() override
    {
        mContext.reset();
        MfFileFixture::TearDown();
    }
    static McAutoRefPtr<GcMoveableObj> Rock()
    {
        return new GcMoveableObj("rock", Id("rock"), kNoIdentifier, kLevelDir);
    }
    // The table is looked up by the object's name, cut to four characters, followed by
    // _targets.slb, so name here is "rock" even where a test asks for "rock01".
    void WriteTable(const char* name, const std::vector<MtUInt8>& table)
    {
        Write(std::string("Data/Levels/lv01/") + name + "_targets.slb", table);
    }

    // Optional so that it can be built after the base fixture's SetUp and destroyed before its
    // TearDown.
    std::optional<McRecordingContext> mContext;
};

TEST_F(MoveableMorph, CrushFlagsReachTheMainSystemsMeshModelAsBitsInArgumentOrder)
{
    const McAutoRefPtr<GcMoveableObj> rock = Rock();
    rock->InitializeCollisionPhysics({-1, -1, -1}, {1, 1, 1}, Id("rock"), kNoIdentifier, kCreateSphere,
                                     kLevelDir);
    ASSERT_NE(rock->CollisionModel(), nullptr);
    // Argument n sets bit n, counted from 0: the first and last flags give 0x01 + 0x20 = 0x21, the
    // third to fifth give 0x04 + 0x08 + 0x10 = 0x1C.
    const struct {
        bool f[6];
        MtLong bits;
    } rows[] = {
        {{true, false, false, false, false, true}, 0x21},   {{false, true, false, false, false, false}, 0x02},
        {{false, false, true, true, true, false}, 0x1C},    {{true, true, true, true, true, true}, 0x3F},
        {{false, false, false, false, false, false}, 0x00},
    };
    // All rows use one object, so flags that piled up would show in the second row as 0x23 instead
    // of 0x02.
    for (const auto& row : rows) {
        rock->SetCrushFlags(row.f[0], row.f[1], row.f[2], row.f[3], row.f[4], row.f[5]);
        EXPECT_EQ(rock->CollisionModel()->mCrushFlags, row.bits) << "replaces, never adds";
    }

    // Without a mesh model, or without physics, nothing happens.
    const McAutoRefPtr<GcMoveableObj> bare = new GcMoveableObj("rock", Id("rock"));
    bare->SetCrushFlags(true, true, true, true, true, true);
    bare->MoveBBoxSides(1, 1, 1, 1, 1, 1);
    // With no directory to load from, the physics exists but has no mesh model, which is the
    // second case that SetCrushFlags must pass over.
    bare->InitializeCollisionPhysics({-1, -1, -1}, {1, 1, 1}, Id("rock"), kNoIdentifier, kCreateSphere,
                                     nullptr);
    EXPECT_EQ(bare->CollisionModel(), nullptr);
    bare->SetCrushFlags(true, true, true, true, true, true);
}

TEST_F(MoveableMorph, BoxSidesMoveByOffsetsWhateverTheShapeAndAccumulate)
{
    struct Box {
        McPoint3d min, max;
    };
    // made is the starting box; the offsets are added to min x, y, z and then max x, y, z; once
    // and twice are the boxes after one and two equal moves. For the sphere, the second move
    // widens (-3, -3, -3)..(3, 3, 3) to a side of 8 in x, and half of that is the new radius, 4.
    const struct {
        const char* what;
        MtULong flags;
        Box made;
        float offsets[6];
        Box once, twice;
    } rows[] = {
        // The box (-3, -2, -2)..(3, 2, 2) makes a sphere of half its largest side.
        {"sphere",
         kCreateSphere,
         {{-2, -2, -2}, {2, 2, 2}},
         {-1, 0, 0, 1, 0, 0},
         {{-3, -3, -3}, {3, 3, 3}},
         {{-4, -4, -4}, {4, 4, 4}}},
        // A cylinder's radius follows the z sides; the y sides are its bottom and top.
        {"cylinder",
         kCreateCylinder,
         {{-1, 0, -1}, {1, 4, 1}},
         {0, 0, -1, 0, 2, 1},
         {{-2, 0, -2}, {2, 6, 2}},
         {{-3, 0, -3}, {3, 8, 3}}},
        {"poly box",
         kCreatePolyBox,
         {{-1, 0, -1}, {1, 2, 1}},
         {-1, 0.5f, -1, 1, 0, 1},
         {{-2, 0.5f, -2}, {2, 2, 2}},
         {{-3, 1, -3}, {3, 2, 3}}},
    };
    for (const auto& row : rows) {
        const McAutoRefPtr<GcMoveableObj> rock = new GcMoveableObj("rock", Id("rock"));
        rock->InitializeCollisionPhysics(row.made.min, row.made.max, Id("rock"), kNoIdentifier, row.flags,
                                         nullptr);
        GcCollisionObject* volume = rock->mCollisionPhysics->mSystemArray[0]->mCollisionObject;
        // A poly keeps its corners as fields, while the sphere and the cylinder work theirs out on
        // request, so the box is read in the way that suits the shape.
        const auto box = [volume] {
            Box b;
            if (auto* poly = dynamic_cast<GcBoundingPoly*>(volume)) {
                b = {poly->mMin, poly->mMax};
            } else if (auto* sphere = dynamic_cast<GcBoundingSphere*>(volume)) {
                sphere->GetMinMaxPoints(b.min, b.max);
            } else {
                dynamic_cast<GcBoundingCylinder*>(volume)->GetMinMaxPoints(b.min, b.max);
            }
            return b;
        };
        const float* o = row.offsets;
        // The second pass starts from the volume the first one left, so twice checks that the
        // moves add up.
        for (const Box& expected : {row.once, row.twice}) {
            rock->MoveBBoxSides(o[0], o[1], o[2], o[3], o[4], o[5]);
            const Box got = box();
            for (const auto& [a, b] : {std::pair{got.min, expected.min}, std::pair{got.max, expected.max}}) {
                EXPECT_FLOAT_EQ(a.mX, b.mX) << row.what;
                EXPECT_FLOAT_EQ(a.mY, b.mY) << row.what;
                EXPECT_FLOAT_EQ(a.mZ, b.mZ) << row.what;
            }
        }
    }
}

TEST_F(MoveableMorph, TheLevelsTableNamedByFourCharactersLoadsAndDamagedTablesAreRefused)
{
    const McAutoRefPtr<GcMoveableObj> rock = Rock();
    rock->MorphObject(0, 1, 1.0f, false);
    EXPECT_FALSE(rock->mMorphModel) << "no morph before InitTargetMorph";

    // No table: a new, empty model.
    rock->InitTargetMorph(_McBaseString("lv01"), _McBaseString("rock01"));
    ASSERT_TRUE(rock->mMorphModel);
    EXPECT_FALSE(rock->mMorphModel->IsLoaded());
    EXPECT_FALSE(rock->mHasTargetMorph);

    std::vector<MtUInt8> truncated = MrMorphTable({{"rk00", 0}, {"rk01", 1}});
    // Cutting the image to 16 bytes ends the file before its contents do.
    truncated.resize(16);
    const struct {
        const char* what;
        std::vector<MtUInt8> table;
    } refused[] = {
        {"vertex counts differ", MrMorphTable({{"rk00", 0}, {"more", 1}})},
        {"target model missing", MrMorphTable({{"rk00", 0}, {"none", 1}})},
        {"slot outside the table", MrMorphTable({{"rk00", 0}, {"rk01", 5}})},
        {"truncated", truncated},
    };
    // In the first three tables rk00 is a good record, so an empty morphGroup also shows that
    // targets read before the failure are not kept.
    for (const auto& c : refused) {
        WriteTable("rock", c.table);
        rock->InitTargetMorph(_McBaseString("lv01"), _McBaseString("rock01"));
        EXPECT_FALSE(rock->mMorphModel->IsLoaded()) << c.what;
        EXPECT_TRUE(rock->mMorphModel->morphGroup.empty()) << c.what;
        EXPECT_FALSE(rock->mHasTargetMorph) << c.what;
    }

    // The records, not the name, decide which model fills which slot.
    WriteTable("rock", MrMorphTable({{"rk02", 2}, {"rk00", 0}, {"rk01", 1}}));
    rock->InitTargetMorph(_McBaseString("lv01"), _McBaseString("rock01"));
    EXPECT_TRUE(rock->mHasTargetMorph);
    ASSERT_TRUE(rock->mMorphModel->IsLoaded());
    ASSERT_EQ(rock->mMorphModel->morphGroup.size(), 3u);
    EXPECT_EQ(rock->mMorphModel->morphGroup[2]->GetMesh()->GetNumVertices(), 3u);
    EXPECT_EQ(rock->mMorphModel->mCharacterID, Id("rock"));

    // A later refused table leaves a new empty model but keeps the flag.
    WriteTable("rock", truncated);
    rock->InitTargetMorph(_McBaseString("lv01"), _McBaseString("rock01"));
    EXPECT_FALSE(rock->mMorphModel->IsLoaded());
    EXPECT_TRUE(rock->mHasTargetMorph);

    // A name shorter than four characters is taken whole.
    const McAutoRefPtr<GcMoveableObj> pebble = Rock();
    WriteTable("ro", MrMorphTable({{"rk00", 0}}));
    pebble->InitTargetMorph(_McBaseString("lv01"), _McBaseString("ro"));
    EXPECT_TRUE(pebble->mHasTargetMorph);

    // A table path too long for its string changes nothing.
    GcMorphModel* before = rock->mMorphModel;
    // 240 characters for the level alone overrun the path string. The error must come before the
    // old model is let go, which the pointer comparison below confirms.
    const std::string longLevel(240, 'l');
    EXPECT_EQ(
        MrRaised([&] { rock->InitTargetMorph(_McBaseString(longLevel.c_str()), _McBaseString("rock01")); }),
        kLenTooLong);
    EXPECT_EQ(static_cast<GcMorphModel*>(rock->mMorphModel), before);
}

TEST_F(MoveableMorph, TheBlendRunsWithTheObjectAndDrawsInPlaceOfTheModelFromTheFirstStep)
{
    WriteTable("rock", MrMorphTable({{"rk00", 0}, {"rk01", 1}, {"rk02", 2}}));
    // The trailing flag makes no difference.
    for (bool flag : {false, true}) {
        const McAutoRefPtr<GcMoveableObj> rock = Rock();
        rock->InitTargetMorph(_McBaseString("lv01"), _McBaseString("rock"));
        ASSERT_TRUE(rock->mHasTargetMorph);
        GcMorphModel& morph = *rock->mMorphModel;
        rock->mMoveInterpreter->SetPosition({10, 0, 0}, false);
        // Animate turns the position into mMatrix, which the world transform is compared with
        // after the drawing.
        rock->Animate(0.0, 0.0);

        // Targets 1 and 2 are the triangle shifted by 2 and by 4; a quarter of the way:
        // weights 0.75 and 0.25.
        rock->MorphObject(1, 2, 1.0f, flag);
        // A step of 0.25 in a duration of 1.0 leaves 1 - 0.25 = 0.75 for the first target.
        rock->Process(0.0, 0.25);
        EXPECT_EQ(morph.mFirstPercent, 0.75f);

        // Before the first step the ordinary model is drawn.
        rock->Render();
        // The index buffer left on the device tells which of the two was drawn last.
        EXPECT_NE(mContext->mDevice->State().mIndices, morph.morphIB);
        // Setting mMorphID by hand is the only change between the two Render calls, and it is what
        // makes the second one draw the morph.
        rock->mMorphID = 0;
        rock->Render();
        EXPECT_EQ(mContext->mDevice->State().mIndices, morph.morphIB);
        D3DMATRIX world;
        mContext->mDevice->GetTransform(D3DTS_WORLD, &world);
        EXPECT_EQ(std::memcmp(&world, &rock->mMatrix.mMatrix, sizeof world), 0);

        const IDirect3DVertexBuffer8* drawn = morph.mDrawBuffer;
        // The last two arguments are the vertex and the byte offset in it: 0 is x, 4 is y. Vertex
        // 1 has x = 1 in the unshifted triangle, so it blends 3 and 5 into 0.75 * 3 + 0.25 * 5 =
        // 3.5.
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(drawn, 0, 0), 0.75f * 2 + 0.25f * 4); // 2.5
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(drawn, 1, 0), 0.75f * 3 + 0.25f * 5); // 3.5
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(drawn, 2, 4), 0.75f * 3 + 0.25f * 5); // 3.5
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(drawn, 1, 28), 0.75f * 2 + 0.25f * 4) << "texture v blends too";

        // The step that reaches the duration ends the blend; later steps leave it alone.
        rock->Process(0.25, 0.75);
        // The two steps add up to 0.25 + 0.75 = 1.0, the whole duration.
        EXPECT_FALSE(morph.morphOn);
        rock->Process(1.0, 0.5);
        // The time would be 1.5 if the finished blend still counted the last step.
        EXPECT_EQ(morph.mCurrentTime, 1.0f);
    }
}

TEST_F(MoveableMorph, AScriptGivesAnObjectItsTargetMorph)
{
    // Registers the natives under "GcMoveableObj"; without this CallGameFunction could not find
    // InitTargetMorph.
    GrLinkMoveableObjScript();
    WriteTable("rock", MrMorphTable({{"rk00", 0}, {"rk01", 1}}));
    // The count 3 after the name includes the object, which is the function's only argument and is
    // pushed first.
    MtOSIAssembly assembly = MrOSIAssemble(R"(
.function Morph 1
    GetVariableValue 0
    PushConstantString "lv01"
    PushConstantString "rock01"
    CallGameFunction "GcMoveableObj" "InitTargetMorph" 3
    Return
)");
    ASSERT_EQ(assembly.mError, "");
    const McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    const McAutoRefPtr<GcMoveableObj> rock = Rock();
    vm->Call("Morph", CreateVariant(static_cast<GcMoveableObj*>(rock)));
    EXPECT_TRUE(rock->mHasTargetMorph);
    EXPECT_TRUE(rock->mMorphModel->IsLoaded());
}

} // namespace
