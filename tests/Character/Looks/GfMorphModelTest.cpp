// Morph models: loading targets from a morph table (and refusing tables whose targets do not
// agree), the timed blends and their events, drawing the blend, and the character's side.
#include "Character/Looks/GfMorphModel.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMorphEvent.h"
#include "Character/Looks/GfMorphLoader.h"
#include "Object/Events/GfEventManager.h"
#include "platform/d3d/MfDirect3DIndexBuffer8.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "tests/Character/MoveScriptLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMorphTargetFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ties the tests together: the morph models are built with this id, MorphEvents registers under
// it, and the character test gives it to its character and expects it back in the script event.
// The recorder and the models must share it, or the expected start and end events would not reach
// the list.
const McIdentifier kOwner{MrFourCC("mrph")};
const char* const kDirectory = "Root/Data/characters/abcd";

// Records the morph events.
class MorphEvents : public GcEventHandler {
public:
    // The manager is initialised before the handler registers with it, and the destructor makes
    // the matching call with true, so the recorder's lifetime brackets the use of the event
    // manager.
    MorphEvents()
    {
        GrInitEventManager(false);
        GcEventManager::RegisterHandler(this, kMorphEventType, kOwner);
    }
    ~MorphEvents() { GrInitEventManager(true); }
    bool HandleEvent(GcEvent* event) override
    {
        // The cast is unchecked; it relies on the constructor registering for kMorphEventType
        // alone. A start is recorded as false and an end as true.
        mDone.push_back(static_cast<GcMorphEvent*>(event)->mMorphDone);
        return true;
    }
    std::vector<bool> mDone;
};

class MorphModel : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        // A raw pointer: the fixture keeps this reference until TearDown gives it up with Release.
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        // The number shifts the target's geometry and texture coordinates: vertex 1 has x 1 in
        // tgt0 and x 3 in tgt2, which the blend test counts on.
        Write("Data/characters/abcd/Xs/tgt0.x", MrMorphTarget(0.0f));
        Write("Data/characters/abcd/Xs/tgt1.x", MrMorphTarget(1.0f));
        Write("Data/characters/abcd/Xs/tgt2.x", MrMorphTarget(2.0f));
        // The extra argument gives this target a different vertex count from the other three, for
        // the table that must be refused.
        Write("Data/characters/abcd/Xs/more.x", MrMorphTarget(3.0f, true));
    }
    void TearDown() override
    {
        McDrawableModel::FlushCache();
        // A drawn morph model leaves its faces selected on the device.
        mDevice->SetIndices(nullptr, 0);
        // Cleared before the release, so the driver's static pointer does not outlast the device.
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        MfFileFixture::TearDown();
    }
    // The model filled from the table, or the error that refused it.
    McAutoRefPtr<GcMorphModel> Load(const std::vector<MtUInt8>& table, McError* error = nullptr)
    {
        // Each call overwrites the same path and fills a new model, so a test can load several
        // tables in turn.
        Write("Data/characters/abcd/abcd_targets.SLB", table);
        McAutoRefPtr<GcMorphModel> model = new GcMorphModel(kOwner);
        try {
            GcMorphLoader::GetSLKFile("Root/Data/characters/abcd/abcd_targets.SLB")
                ->LoadTargets(_McBaseString(kDirectory), _McBaseString("abcd"), *model);
        } catch (const McCatchMessage& e) {
            // A caller that passes no error gets no sign of a refusal here and has to check
            // IsLoaded on the returned model.
            if (error)
                *error = e.mError;
        }
        return model;
    }

    McRecordingDevice* mDevice = nullptr;
};

TEST_F(MorphModel, LoadsTargetsIntoTheirSlotsWithTarget0sFaces)
{
    // The rows are out of order on purpose: a loader filling slots in row order would put tgt2
    // into slot 0.
    const McAutoRefPtr<GcMorphModel> model = Load(MrMorphTable({{"tgt2", 2}, {"tgt0", 0}, {"tgt1", 1}}));
    ASSERT_TRUE(model->IsLoaded());
    ASSERT_EQ(model->morphGroup.size(), 3u);
    EXPECT_EQ(model->morphGroup[0]->GetMesh()->Vertices()[0], 0);
    EXPECT_EQ(model->mFVF, GcMorphModel::kPlainFVF);
    // Three vertices of 32 bytes each; the drawing test reads x at byte 0 and the texture
    // coordinates at bytes 24 and 28.
    EXPECT_EQ(model->mDrawBuffer->Size(), 3u * 32u);
    // Six bytes are three 16-bit indices, a single triangle.
    ASSERT_EQ(model->morphIB->Size(), 6u);
    const MtUInt16* faces = reinterpret_cast<const MtUInt16*>(model->morphIB->Data());
    EXPECT_EQ(std::vector<MtUInt16>(faces, faces + 3), (std::vector<MtUInt16>{0, 1, 2}));
    // A target named in two tables is loaded once and shared.
    const McAutoRefPtr<GcMorphModel> other = Load(MrMorphTable({{"tgt0", 0}}));
    EXPECT_EQ(other->morphGroup[0]->GetMesh(), model->morphGroup[0]->GetMesh());
}

TEST_F(MorphModel, RefusesTablesWhoseTargetsDoNotAgree)
{
    struct Case {
        const char* what;
        std::vector<MtUInt8> table;
    };
    std::vector<MtUInt8> truncated = MrMorphTable({{"tgt0", 0}, {"tgt1", 1}});
    // Cuts an otherwise valid two-row table short, so the refusal comes from the damaged file and
    // not from its rows.
    truncated.resize(16);
    const Case cases[] = {
        {"no target", MrMorphTable({})},
        {"number past the count", MrMorphTable({{"tgt0", 0}, {"tgt1", 2}})},
        {"negative number", MrMorphTable({{"tgt0", -1}})},
        {"slot given twice", MrMorphTable({{"tgt0", 0}, {"tgt1", 0}})},
        {"model missing", MrMorphTable({{"tgt0", 0}, {"none", 1}})},
        {"vertex counts differ", MrMorphTable({{"tgt0", 0}, {"more", 1}})},
        {"truncated", truncated},
    };
    for (const Case& c : cases) {
        McError error = kNoError;
        const McAutoRefPtr<GcMorphModel> model = Load(c.table, &error);
        EXPECT_FALSE(error == kNoError) << c.what;
        EXPECT_FALSE(model->IsLoaded()) << c.what;
        // Several cases begin with a valid tgt0, so an empty group shows that targets accepted
        // before the error are not left behind.
        EXPECT_TRUE(model->morphGroup.empty()) << c.what;
        // Render returns 0 for a refused model just as for a drawn one; the draw count after the
        // loop is what shows that nothing was drawn.
        EXPECT_EQ(model->Render(), 0) << c.what;
    }
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kDrawIndexedPrimitive), 0u);
}

TEST_F(MorphModel, TimedBlendsAndTheirEvents)
{
    MorphEvents events;
    struct Step {
        double step;
        bool running;
        MtULong first, end;
        float firstPercent, endPercent;
    };
    struct Case {
        MtLong middle;
        std::vector<Step> steps;
    };
    // Without a middle target (-1), 0.5 s of 2 s gives weights 0.75 and 0.25. With middle target 3
    // each half lasts 1 s: 0.5 s is halfway from 1 to 3, 1 s switches to 3 and 2 at weights 1 and
    // 0, and 2 s ends the blend. A finished blend reads 1 and 0 with its last pair of targets
    // kept.
    const Case cases[] = {
        {-1, {{0.5, true, 1, 2, 0.75f, 0.25f}, {1.5, false, 1, 2, 1.0f, 0.0f}}},
        {3,
         {{0.5, true, 1, 3, 0.5f, 0.5f},
          {0.5, true, 3, 2, 1.0f, 0.0f},
          {0.5, true, 3, 2, 0.5f, 0.5f},
          {0.5, false, 3, 2, 1.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        events.mDone.clear();
        GcMorphModel model(kOwner);
        model.Start(1, c.middle, 2, 2.0f);
        model.Start(1, c.middle, 2, 2.0f);
        for (const Step& s : c.steps) {
            // The first argument stays 0.0 throughout, so progress comes from the step alone.
            EXPECT_EQ(model.Process(0.0, s.step), s.running);
            EXPECT_EQ(model.mFirstTarget, s.first);
            EXPECT_EQ(model.mEndTarget, s.end);
            // Exact comparison works because these quarters and halves have exact float values.
            EXPECT_EQ(model.mFirstPercent, s.firstPercent);
            EXPECT_EQ(model.mEndPercent, s.endPercent);
        }
        EXPECT_EQ(events.mDone, (std::vector<bool>{false, true})) << "a restart raises no second start";
    }
    GcMorphModel instant(kOwner);
    events.mDone.clear();
    instant.Start(0, -1, 1, 0.0f);
    // A blend of no length is over at the first Process, even with a step of 0. After the
    // SetMorphOn call as well, the list still holds one start and one end.
    EXPECT_FALSE(instant.Process(0.0, 0.0));
    instant.SetMorphOn(false);
    EXPECT_EQ(events.mDone, (std::vector<bool>{false, true}));
    // Only a registered character with an animation player shows a target still.
    instant.SetDisplayModel(1);
    EXPECT_EQ(instant.mDisplayModel, -1);
}

TEST_F(MorphModel, DrawsTheWeightedBlendWithTheTextureShift)
{
    // Slots follow the table's numbers and not the file names: target 1 here is tgt2.
    const McAutoRefPtr<GcMorphModel> model = Load(MrMorphTable({{"tgt0", 0}, {"tgt2", 1}}));
    ASSERT_TRUE(model->IsLoaded());
    model->Start(0, -1, 1, 2.0f);
    model->Process(0.0, 0.5);
    model->SetSpecialTextureDelta(0.25f, 0.5f);
    // Both passes expect x 1.5 and texture coordinates (1.25, 1.0); a shift that piled up in the
    // buffer would give (1.5, 1.5) on the second.
    for (int draw = 0; draw < 2; ++draw) {
        EXPECT_EQ(model->Render(), 0);
        // Vertex 1 is at x 1 in target 0 and x 3 in target 1; its texture coordinates are
        // (1, 0) and (1, 2). The shift is added afresh on every draw.
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(model->mDrawBuffer, 1, 0), 0.75f * 1.0f + 0.25f * 3.0f);
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(model->mDrawBuffer, 1, 24), 1.0f + 0.25f);
        EXPECT_FLOAT_EQ(MrMorphVertexFloat(model->mDrawBuffer, 1, 28), 0.25f * 2.0f + 0.5f);
    }
    EXPECT_EQ(mDevice->CallCount(MeDeviceCall::kDrawIndexedPrimitive), 2u);
    EXPECT_EQ(mDevice->State().mVertexShader, GcMorphModel::kPlainFVF);
    EXPECT_EQ(mDevice->State().mIndices, model->morphIB) << "the faces stay selected";
    // The vertex stream is deselected after drawing, unlike the faces, which is why TearDown
    // clears only the indices.
    EXPECT_EQ(mDevice->State().mStream, nullptr);
}

TEST_F(MorphModel, ACharacterLoadsItsTableAndTellsTheScriptWhenAMorphEnds)
{
    MoveScriptLog log;
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mName = "abcd";
    character->mCharacterID = kOwner;
    // With no table on disk the call still creates a model, but an empty one, and lets no error
    // out.
    character->InitTargetMorph(_McBaseString("abcd"));
    ASSERT_TRUE(character->mMorphModel);
    EXPECT_FALSE(character->mHasTargetMorph) << "no table";
    EXPECT_FALSE(character->mMorphModel->IsLoaded());

    Write("Data/characters/abcd/abcd_targets.SLB", MrMorphTable({{"tgt0", 0}, {"tgt1", 1}}));
    character->InitTargetMorph(_McBaseString("abcd"));
    EXPECT_TRUE(character->mHasTargetMorph);
    EXPECT_TRUE(character->mMorphModel->IsLoaded());
    character->MorphCharacter(0, 1, 1.0f, false);
    character->ProcessMorph(0.5);
    // The script hears nothing at the start or midway, whereas the morph event handler also gets a
    // start event.
    EXPECT_TRUE(log.Events().empty());
    // The two steps of 0.5 s add up to the duration of 1 s, which raises event 13 with the
    // character's id.
    character->ProcessMorph(0.5);
    EXPECT_EQ(log.Events(), (std::vector<std::pair<MtLong, MtLong>>{{13, MtLong(kOwner.mIdentifier)}}));
    character->ProcessMorph(0.5);
    EXPECT_EQ(log.Events().size(), 1u) << "a finished morph is left alone";
}

} // namespace
