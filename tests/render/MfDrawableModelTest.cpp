// Drawable models: loading the arm the tools write, the cache of masters and instances, the
// draw on the recording device, software skinning, and files that are missing or damaged.

#include "ModelTestSupport.h"

#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDxStates.h"

#include <array>
#include <cstring>

namespace {

McRecordingDevice* NewRecordingDevice()
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    auto* device = new McRecordingDevice(parameters);
    device->RecordCalls();
    return device;
}

class DrawableModelTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        mRecorder = NewRecordingDevice();
        UseDevice(mRecorder);
    }

    // The subsets drawn since the last call, each by its face count, and the render states set
    // on the way ("Z16" ZBIAS, "B1" alpha blending, "T1" alpha test), in order.
    std::vector<std::string> TakeDraws()
    {
        std::vector<std::string> out;
        const auto calls = mRecorder->Calls();
        for (std::size_t i = mSeen; i < calls.size(); ++i) {
            const MtDeviceCall& c = calls[i];
            if (c.mCall == MeDeviceCall::kDrawIndexedPrimitiveUP)
                out.push_back("draw" + std::to_string(c.mArgs[1]));
            if (c.mCall != MeDeviceCall::kSetRenderState)
                continue;
            const std::string value = std::to_string(c.mArgs[1]);
            if (c.mArgs[0] == D3DRS_ZBIAS)
                out.push_back("Z" + value);
            else if (c.mArgs[0] == D3DRS_ALPHABLENDENABLE)
                out.push_back("B" + value);
            else if (c.mArgs[0] == D3DRS_ALPHATESTENABLE)
                out.push_back("T" + value);
        }
        mSeen = calls.size();
        return out;
    }

    // Positions of the drawable mesh's vertices, in the mesh's order.
    std::vector<std::array<float, 3>> Positions(McDrawableModel& model)
    {
        BYTE* data = nullptr;
        EXPECT_EQ(model.GetMesh()->LockVertexBuffer(0, &data), D3D_OK);
        std::vector<std::array<float, 3>> out(model.GetMesh()->GetNumVertices());
        for (std::size_t v = 0; v < out.size(); ++v)
            std::memcpy(out[v].data(), data + v * model.GetMesh()->GetNumBytesPerVertex(), 12);
        return out;
    }

    McRecordingDevice* mRecorder = nullptr;
    std::size_t mSeen = 0;
};

void ExpectPosition(const std::array<float, 3>& p, float x, float y, float z)
{
    EXPECT_NEAR(p[0], x, 1e-5f);
    EXPECT_NEAR(p[1], y, 1e-5f);
    EXPECT_NEAR(p[2], z, 1e-5f);
}

} // namespace

TEST_F(DrawableModelTest, LoadsBonesSubsetsAndMaterialsOfTheArm)
{
    for (MeXFileForm form : {MeXFileForm::kText, MeXFileForm::kBinary, MeXFileForm::kBinaryZip}) {
        WriteArm(form);
        McDrawableModel::FlushCache();
        McAutoRefPtr<McDrawableModel> arm = McDrawableModel::Create(kArmModel);
        ASSERT_TRUE(arm);
        EXPECT_TRUE(arm->IsLoaded());
        EXPECT_FALSE(arm->mInstance);
        ASSERT_EQ(arm->GetNumDXBones(), 2u);
        EXPECT_STREQ(arm->GetBoneName(0), "root");
        EXPECT_STREQ(arm->GetBoneName(1), "tip");
        EXPECT_EQ(arm->GetBoneName(2), nullptr);
        EXPECT_FLOAT_EQ(arm->mpBoneTransforms[1]._41, -1.0f);
        ASSERT_TRUE(arm->GetModelHierarchy());
        EXPECT_EQ(arm->GetModelHierarchy()->GetNumBones(), 2u);

        // Ranges in material order, with no range for the unused material.
        ASSERT_EQ(arm->mAttributeCount, 3u);
        const MtULong ids[] = {0, 1, 3}, faces[] = {2, 1, 1};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(arm->mpAttrTable[r].AttribId, ids[r]);
            EXPECT_EQ(arm->mpAttrTable[r].FaceCount, faces[r]);
        }
        // Textures three folders up, names as the file gives them; no material for the unused
        // material or the one without a texture.
        ASSERT_EQ(arm->mNumTextures, 4u);
        ASSERT_TRUE(arm->mpModelTextures[0]);
        EXPECT_TRUE(arm->mpModelTextures[0]->HasTexture("Root/chars/textures/skin.tga"));
        ASSERT_TRUE(arm->mpModelTextures[1]);
        EXPECT_TRUE(arm->mpModelTextures[1]->HasTexture("Root/chars/textures/Leaf.TGA"));
        EXPECT_FALSE(arm->mpModelTextures[2]);
        EXPECT_FALSE(arm->mpModelTextures[3]);
        EXPECT_FALSE(arm->mpModelTextures[0]->IsAlphaOn());
        EXPECT_TRUE(arm->mpModelTextures[1]->IsAlphaOn());
        // The frame's matrix is not applied: the mesh stays in its own coordinates.
        const McFastVector top = arm->GetGreatestZ();
        EXPECT_FLOAT_EQ(top.y, 1.0f);
        EXPECT_FLOAT_EQ(top.x, 2.0f);
    }
}

TEST_F(DrawableModelTest, LaterRequestsAreInstancesSharingTheMaster)
{
    McAutoRefPtr<McDrawableModel> master = McDrawableModel::Create(kArmModel);
    master->SetEvil(0.5f);
    master->Blink(true, 3.0f);
    McAutoRefPtr<McDrawableModel> instance = McDrawableModel::Create(kArmModel);
    ASSERT_TRUE(instance);
    EXPECT_NE(instance, master);
    EXPECT_TRUE(instance->mInstance);
    EXPECT_EQ(instance->GetMesh(), master->GetMesh());
    EXPECT_EQ(instance->mpModelTextures, master->mpModelTextures);
    EXPECT_EQ(instance->GetModelHierarchy(), master->GetModelHierarchy());
    EXPECT_TRUE(instance->mUseEvil);
    EXPECT_FLOAT_EQ(instance->mEvilAlpha, 0.5f);
    EXPECT_TRUE(instance->mBlink);
    EXPECT_EQ(instance->mBlinkTime, 0.0f);
    EXPECT_EQ(McDrawableModel::mModelMap.size(), 1u);
    // Names differ by case: a second master.
    EXPECT_FALSE(McDrawableModel::Create("Root/chars/hero/Xs/ARM")->mInstance);

    // Swapping materials on the instance shows on the master.
    EXPECT_EQ(instance->SwapTextures(0, 1), 0u);
    EXPECT_TRUE(master->mpModelTextures[0]->IsAlphaOn());
    EXPECT_EQ(instance->SwapTextures(0, 4), 0xFFFFFFFFu);
}

TEST_F(DrawableModelTest, InstancesSurviveTheirMasterAndACacheFlush)
{
    McAutoRefPtr<McDrawableModel> master = McDrawableModel::Create(kArmModel);
    McAutoRefPtr<McDrawableModel> instance = McDrawableModel::Create(kArmModel);
    master = nullptr;
    McDrawableModel::FlushCache();
    McModelHierarchy::FlushCache();
    McFastMatrix identity[2];
    D3DUtil_SetIdentityMatrix(identity[0].mMatrix);
    identity[1] = identity[0];
    EXPECT_EQ(instance->DrawX(McAutoRefPtr<McDrawableContext>(mContext), identity, 2, 1.0f), 0u);
    EXPECT_EQ(instance->GetNumDXBones(), 2u);
    EXPECT_TRUE(instance->GetTexture(0));
    // A new request reads the file again: a new master.
    McAutoRefPtr<McDrawableModel> again = McDrawableModel::Create(kArmModel);
    EXPECT_FALSE(again->mInstance);
    EXPECT_NE(again->GetMesh(), instance->GetMesh());
}

TEST_F(DrawableModelTest, DrawsOpaqueSubsetsFirstThenAlphaTestedOnes)
{
    McAutoRefPtr<McDrawableModel> arm = McDrawableModel::Create(kArmModel);
    McFastMatrix bones[2];
    D3DUtil_SetIdentityMatrix(bones[0].mMatrix);
    bones[1] = bones[0];
    const McAutoRefPtr<McDrawableContext> context(mContext);
    TakeDraws();
    // Opaque: skin (2 faces), then the plain triangle (material 3: ids 2 and 3 drawn under it);
    // then the leaf (1 face) under the alpha test. States at their defaults are not sent.
    EXPECT_EQ(arm->DrawX(context, bones, 2, 1.0f), 0u);
    EXPECT_EQ(TakeDraws(),
              (std::vector<std::string>{"draw2", "draw1", "B1", "T1", "draw1", "Z16", "T0", "B0"}));
    EXPECT_EQ(mContext->mErrors, 0);
    // The textures of both stages are unset at the end.
    EXPECT_EQ(mRecorder->State().mTextures[0], nullptr);

    // A faded model blends everything with the factor's alpha.
    arm->SetTransparency(0.5f);
    arm->DrawX(context, bones, 2, 2.0f);
    EXPECT_EQ(TakeDraws(),
              (std::vector<std::string>{"B1", "draw2", "draw1", "Z0", "T1", "draw1", "Z16", "T0", "B0"}));
    EXPECT_EQ(mRecorder->RenderStateWrites(D3DRS_TEXTUREFACTOR).back() >> 24, 127u);
    EXPECT_EQ(mRecorder->State().mRender[D3DRS_ALPHABLENDENABLE], DWORD(FALSE));

    // A range whose caustic stage is refused is not drawn: the plain triangle has no
    // material and is drawn, the skin's black diffuse is refused.
    arm->SetTransparency(1.0f);
    McDrawableSwitches::sUseCaustics = true;
    arm->mpModelTextures[0]->SetDiffuse(0, McFastColor(0.0f, 0.0f, 0.0f, 1.0f));
    arm->DrawX(context, bones, 2, 3.0f);
    const std::vector<std::string> underwater = TakeDraws();
    EXPECT_EQ(std::count(underwater.begin(), underwater.end(), "draw2"), 0);
    EXPECT_EQ(std::count(underwater.begin(), underwater.end(), "draw1"), 2);
}

TEST_F(DrawableModelTest, SkinsTheSharedMeshIntoTheBentPoseOnEveryDraw)
{
    McAutoRefPtr<McDrawableModel> arm = McDrawableModel::Create(kArmModel);
    McAutoRefPtr<McDrawableModel> second = McDrawableModel::Create(kArmModel);
    std::vector<McFastMatrix> bent = BentArm(*arm->GetModelHierarchy());
    const McAutoRefPtr<McDrawableContext> context(mContext);
    arm->DrawX(context, bent.data(), 2, 1.0f);
    // Mesh vertices follow the file's order: tip vertices swing up about x = 1.
    std::vector<std::array<float, 3>> p = Positions(*arm);
    ASSERT_EQ(p.size(), 6u);
    ExpectPosition(p[0], 0, 0, 0);
    ExpectPosition(p[2], 1, 0, 0);
    ExpectPosition(p[4], 1, 1, 0);
    ExpectPosition(p[5], 0, 1, 0);
    // x = 1, y = 1: half the root's (1, 1), half the tip's turn of it, (0, 0).
    ExpectPosition(p[3], 0.5f, 0.5f, 0);
    // The instance drawn with count 0 shows the bind pose in the same mesh.
    second->DrawX(context, nullptr, 0, 1.0f);
    p = Positions(*arm);
    ExpectPosition(p[4], 2, 0, 0);
    ExpectPosition(p[5], 2, 1, 0);
    // Without a hierarchy the world matrix is the one matrix given; with it, the identity.
    EXPECT_EQ(mRecorder->State().mWorld._41, 0.0f);
    arm->SetModelHierarchy(nullptr);
    McFastMatrix world;
    D3DUtil_SetIdentityMatrix(world.mMatrix);
    world._41 = 7.0f;
    arm->DrawX(context, &world, 1, 1.0f);
    EXPECT_EQ(mRecorder->State().mWorld._41, 7.0f);
}

TEST_F(DrawableModelTest, EyesAreShutInTheLastThreeTenthsOfEveryTenSeconds)
{
    // The arm with every face on one eye material, which glows blue.
    McXModelData model = MrArmModel();
    McXMeshData& mesh = model.mFrames[0].mMeshes[0];
    mesh.mFaceMaterials = {0, 0, 0, 0};
    mesh.mMaterials[0].mTexture = "eye.tga";
    Write("chars/hero/Xs/eyes.x", MrXWriteModel(model, MeXFileForm::kBinary));
    Write("chars/textures/eye.tga", MrTestTga(4, 4, 24, {1, 2, 3, 0xFF}));
    McAutoRefPtr<McDrawableModel> eyes = McDrawableModel::Create("Root/chars/hero/Xs/eyes");
    ASSERT_TRUE(eyes->mpModelTextures[0]);
    const McAutoRefPtr<McDrawableContext> context(mContext);
    McFastMatrix world;
    D3DUtil_SetIdentityMatrix(world.mMatrix);
    const auto emissiveAt = [&](float time) {
        eyes->Draw(context, &world, 1, time, 0);
        const D3DCOLORVALUE e = mRecorder->State().mMaterial.Emissive;
        return std::array<float, 4>{e.r, e.g, e.b, e.a};
    };
    using Colour = std::array<float, 4>;
    const Colour open{0, 0, 1, 1}, shut{0, 0, 0, 1}, evil{0.5f, 0, 0, 1};

    eyes->Blink(true, 0.0f);
    EXPECT_EQ(emissiveAt(100.0f), open) << "the first draw starts the cycle";
    EXPECT_EQ(eyes->mBlinkTime, 100.0f);
    EXPECT_EQ(emissiveAt(109.6f), open);
    EXPECT_EQ(emissiveAt(109.8f), shut);
    EXPECT_EQ(emissiveAt(110.0f), shut);
    EXPECT_EQ(emissiveAt(110.5f), open) << "a new cycle";
    EXPECT_EQ(eyes->mBlinkTime, 110.5f);
    // Blinking wins over the evil glow.
    eyes->SetEvil(0.5f);
    EXPECT_EQ(emissiveAt(120.3f), shut);
    EXPECT_EQ(emissiveAt(120.6f), evil);
    eyes->Blink(false, 0.0f);
    EXPECT_EQ(emissiveAt(130.3f), evil);
}

TEST_F(DrawableModelTest, StripModelDrawsItsStripsAndNeverItsMesh)
{
    Write("chars/hero/Xs/strip.x", MrXWriteModel(MrArmModel(), MeXFileForm::kBinary));
    Write("chars/hero/Xs/strip.bsd", std::vector<MtUInt8>{1, 2, 3});
    McAutoRefPtr<McDrawableModel> strip = McDrawableModel::Create("Root/chars/hero/Xs/strip");
    ASSERT_TRUE(strip->mDrawStrip);
    const McAutoRefPtr<McDrawableContext> context(mContext);
    McFastMatrix world;
    D3DUtil_SetIdentityMatrix(world.mMatrix);
    world._41 = 3.0f;
    // The draws since the last call, each as its primitive type, start index, count and vertices.
    const auto stripDraws = [&] {
        std::vector<std::array<DWORD, 4>> draws;
        const auto calls = mRecorder->Calls();
        for (std::size_t i = mSeen; i < calls.size(); ++i) {
            const MtDeviceCall& c = calls[i];
            EXPECT_NE(c.mCall, MeDeviceCall::kDrawIndexedPrimitiveUP) << "the mesh pass drew";
            if (c.mCall == MeDeviceCall::kDrawIndexedPrimitive)
                draws.push_back({c.mArgs[0], c.mArgs[1], c.mArgs[2], c.mArgs[3]});
        }
        mSeen = calls.size();
        return draws;
    };

    // With its strip lists empty it draws nothing at all.
    TakeDraws();
    EXPECT_EQ(strip->Draw(context, &world, 1, 1.0f, 0), 0u);
    EXPECT_TRUE(stripDraws().empty());

    // Two strips of 4 and 3 indices, the first with the skin, the second with the leaf.
    IDirect3DIndexBuffer8* indices = nullptr;
    IDirect3DVertexBuffer8* vertices = nullptr;
    ASSERT_EQ(mRecorder->CreateIndexBuffer(7 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
    ASSERT_EQ(mRecorder->CreateVertexBuffer(6 * 36, 0, 0, D3DPOOL_MANAGED, &vertices), D3D_OK);
    MtUInt16 counts[] = {4, 3};
    strip->mNumStrips = 2;
    strip->mStripIndicesNum = counts;
    strip->mIndexBuffer = indices;
    strip->mVertexBuffer = vertices;
    strip->SetTransparency(0.5f);
    EXPECT_EQ(strip->Draw(context, &world, 1, 2.0f, 0), 0u);
    EXPECT_EQ(stripDraws(), (std::vector<std::array<DWORD, 4>>{{D3DPT_TRIANGLESTRIP, 0, 2, 4},
                                                               {D3DPT_TRIANGLESTRIP, 4, 1, 3}}));
    const MtDeviceState& state = mRecorder->State();
    EXPECT_EQ(state.mWorld._41, 3.0f);
    EXPECT_EQ(state.mRender[D3DRS_ZBIAS], 16u);
    EXPECT_EQ(state.mRender[D3DRS_ALPHABLENDENABLE], DWORD(TRUE));
    EXPECT_EQ(state.mRender[D3DRS_TEXTUREFACTOR], 127u << 24);
    EXPECT_EQ(mRecorder->StageStateWrites(0, D3DTSS_ALPHAOP).back(), DWORD(D3DTOP_SELECTARG2));
    EXPECT_EQ(mRecorder->StageStateWrites(0, D3DTSS_ALPHAARG2).back(), DWORD(D3DTA_TFACTOR));
    // Each strip's material went to stage 1, which is left empty afterwards with no stream.
    for (int material : {0, 1})
        EXPECT_EQ(strip->mpModelTextures[material]->mStartTime, 2.0f) << material;
    EXPECT_EQ(state.mTextures[1], nullptr);
    EXPECT_EQ(state.mStream, nullptr);

    strip->mNumStrips = 0;
    strip->mStripIndicesNum = nullptr;
    strip->mIndexBuffer = nullptr;
    strip->mVertexBuffer = nullptr;
    strip->Draw(context, &world, 1, 3.0f, 0);
    indices->Release();
    vertices->Release();
}

TEST_F(DrawableModelTest, MissingOrDamagedFilesGiveLoadedModelsThatDrawNothing)
{
    Write("chars/hero/Xs/bad.x", std::vector<MtUInt8>{'x', 'o', 'f', ' ', '0', '3', '0', '3', 'b', 'i', 'n'});
    std::vector<MtUInt8> cut = MrXWriteModel(MrArmModel(), MeXFileForm::kBinary);
    cut.resize(cut.size() / 2);
    Write("chars/hero/Xs/cut.x", cut);
    for (const char* name : {"Root/chars/hero/Xs/none", "Root/chars/hero/Xs/bad", "Root/chars/hero/Xs/cut"}) {
        McAutoRefPtr<McDrawableModel> model = McDrawableModel::Create(name);
        ASSERT_TRUE(model) << name;
        EXPECT_TRUE(model->IsLoaded()) << name;
        EXPECT_EQ(model->GetNumDXBones(), 0u) << name;
        EXPECT_EQ(model->mNumTextures, 0u) << name;
        const std::size_t before = mRecorder->Calls().size();
        EXPECT_EQ(model->DrawX(McAutoRefPtr<McDrawableContext>(mContext), nullptr, 0, 1.0f), 1u) << name;
        EXPECT_EQ(model->Draw(McAutoRefPtr<McDrawableContext>(mContext), nullptr, 0, 1.0f, 0), 0u) << name;
        EXPECT_EQ(mRecorder->Calls().size(), before) << name;
        EXPECT_EQ(model->Optimize(McAutoRefPtr<McDrawableContext>(mContext)), 0u) << name;
        EXPECT_EQ(model->GetGreatestZ().y, 0.0f) << name;
    }
}

TEST_F(DrawableModelTest, TextureNamesStayInsideTheTextureFolder)
{
    McXModelData model = MrArmModel();
    McXMeshData& mesh = model.mFrames[0].mMeshes[0];
    mesh.mMaterials[0].mTexture = "../../secret.tga";
    mesh.mMaterials[1].mTexture = "sub\\Leaf.TGA";
    Write("chars/hero/Xs/odd.x", MrXWriteModel(model, MeXFileForm::kText));
    Write("chars/textures/sub/Leaf.TGA", MrTestTga(2, 2, 32, {1, 2, 3, 4}));
    Write("a/b.x", MrXWriteModel(MrArmModel(), MeXFileForm::kText));
    Write("textures/skin.tga", MrTestTga(2, 2, 24, {1, 2, 3, 4}));
    McAutoRefPtr<McDrawableModel> odd = McDrawableModel::Create("Root/chars/hero/Xs/odd");
    EXPECT_FALSE(odd->mpModelTextures[0]);
    ASSERT_TRUE(odd->mpModelTextures[1]);
    EXPECT_TRUE(odd->mpModelTextures[1]->HasTexture("Root/chars/textures/sub/Leaf.TGA"));
    // Fewer than three folders: the "textures" folder beside the topmost one.
    McAutoRefPtr<McDrawableModel> shallow = McDrawableModel::Create("Root/a/b");
    ASSERT_TRUE(shallow->mpModelTextures[0]);
    EXPECT_TRUE(shallow->mpModelTextures[0]->HasTexture("Root/textures/skin.tga"));
}

TEST_F(DrawableModelTest, MaterialSettingsReachTheMasterAndEveryInstance)
{
    McAutoRefPtr<McDrawableModel> master = McDrawableModel::Create(kArmModel);
    McAutoRefPtr<McDrawableModel> instance = McDrawableModel::Create(kArmModel);
    instance->SetSpecialTexture("Root/chars/textures/skin.tga", 1.0f, 0.0f, 0.0f);
    float t = -1.0f, u = -1.0f, v = -1.0f;
    master->GetSpecialTexture(0, &t, &u, &v);
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(u, 0.0f);
    instance->SetSpecialTexture("Root/chars/textures/skin.tga", 0.5f, 0.1f, 0.0f);
    master->GetSpecialTexture(0, &t, &u, &v);
    EXPECT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(u, 0.1f);
    // Material numbers outside the file's leave the outputs alone.
    t = -1.0f;
    master->GetSpecialTexture(-1, &t, &u, &v);
    master->GetSpecialTexture(4, &t, &u, &v);
    master->GetSpecialTexture(3, &t, &u, &v);
    EXPECT_EQ(t, -1.0f);

    // An animated texture goes to the material showing its swap-from texture, and each draw
    // moves the model's frame on once per such material.
    Write("chars/textures/fire0000.tga", MrTestTga(2, 2, 24, {1, 1, 1, 255}));
    McAutoRefPtr<McAnimTexture> fire =
        new McAnimTexture(McFixedStringTemplate<255>("Root/chars/textures/Leaf.TGA"),
                          McFixedStringTemplate<255>("Root/chars/textures/fire"), 3);
    instance->SetAnimTexture(fire, 1);
    EXPECT_EQ(instance->mAnimFrame, 1);
    EXPECT_TRUE(master->mpModelTextures[1]->HasAnimTexture());
    EXPECT_FALSE(master->mpModelTextures[0]->HasAnimTexture());
    McFastMatrix bones[2];
    D3DUtil_SetIdentityMatrix(bones[0].mMatrix);
    bones[1] = bones[0];
    instance->DrawX(McAutoRefPtr<McDrawableContext>(mContext), bones, 2, 1.0f);
    EXPECT_EQ(instance->mAnimFrame, 2);
    instance->DrawX(McAutoRefPtr<McDrawableContext>(mContext), bones, 2, 1.0f);
    EXPECT_EQ(instance->mAnimFrame, 0);
    instance->SetAnimTexture(nullptr, 2);
    EXPECT_EQ(instance->mAnimFrame, 0);
    EXPECT_FALSE(master->mpModelTextures[1]->HasAnimTexture());
}
