// Drawable materials: effects chosen by the texture path, the per-subset set-up on the
// recording device (scrolling, transparency, emissive effects, caustics, animated frames),
// and the material list (".TNG") lookup.

#include "ModelTestSupport.h"

#include "platform/d3d/MfRecordingDevice.h"
#include "tools/formats/MfMaterialListWriter.h"

#include <fstream>
#include <string>

namespace {

// The colours differ from one another, so a test can tell which one reached the device. Ambient is
// left at zero, which shows that the 0.7 expected later does not come from here.
D3DMATERIAL8 FileMaterial()
{
    D3DMATERIAL8 m{};
    m.Diffuse = {0.8f, 0.6f, 0.4f, 1.0f};
    m.Specular = {0.1f, 0.2f, 0.3f, 1.0f};
    m.Emissive = {0.25f, 0.25f, 0.25f, 1.0f};
    m.Power = 12.0f;
    return m;
}

struct MtKeyCase {
    const char* mPath;
    bool mEye;
    // The colours expected in the material's record after creation, before any effect is switched
    // on.
    D3DCOLORVALUE mEmissive;
    D3DCOLORVALUE mDiffuse;
    int mWvri; // 0 none, else 1 to 3
    float mTrans;
};

// These two repeat the values in FileMaterial and stand for "unchanged by the path"; they have to
// be edited together.
const D3DCOLORVALUE kFileEmissive = {0.25f, 0.25f, 0.25f, 1.0f};
const D3DCOLORVALUE kFileDiffuse = {0.8f, 0.6f, 0.4f, 1.0f};
const D3DCOLORVALUE kBlack = {0, 0, 0, 1};
// Differs from kBlack in alpha as well: 0 here, 1 there.
const D3DCOLORVALUE kNone = {0, 0, 0, 0};
const float k202 = 202.0f / 255.0f;

// Which key wins matters: "vk_uv_eye" gets the result of "uv_eye", not that of "vk_eye". Case
// counts, so "Eye" matches nothing. "ze_eye" gets the black diffuse of an eye without becoming
// one. Effects can add up: "uv_eye_vlgr_torso" is an eye, but its emissive is cleared as for the
// other "vlgr" names. The last rows show that "ns_cha" and "vision" work only together.
const MtKeyCase kKeyCases[] = {
    {"t/uv_eye.tga", true, {0, 1, 0, 1}, kBlack, 0, 1},
    {"t/vk_uv_eye.tga", true, {0, 1, 0, 1}, kBlack, 0, 1},
    {"t/vk_eye.tga", true, {1, 1.0f / 255, 37.0f / 255, 1}, kBlack, 0, 1},
    {"t/eye.tga", true, {0, 0, 1, 1}, kBlack, 0, 1},
    {"t/ze_eye.tga", false, kFileEmissive, kBlack, 0, 1},
    {"t/Eye.tga", false, kFileEmissive, kFileDiffuse, 0, 1},
    {"t/door_glass.tga", false, kFileEmissive, kNone, 0, 0},
    {"t/x_wevari_head.tga", false, kNone, {k202, k202, k202, 1}, 0, 1},
    {"t/x_vlgr_arm2.tga", false, kNone, kFileDiffuse, 1, 1},
    {"t/x_vlgr_legs.tga", false, kNone, kFileDiffuse, 2, 1},
    {"t/x_wevari_hat.tga", false, kNone, kFileDiffuse, 0, 1},
    {"t/uv_eye_vlgr_torso.tga", true, kNone, kBlack, 1, 1},
    {"t/ns_cha_vision.tga", false, kNone, kFileDiffuse, 3, 1},
    {"t/ns_cha_x.tga", false, kFileEmissive, kFileDiffuse, 0, 1},
    {"t/x_vision.tga", false, kFileEmissive, kFileDiffuse, 0, 1},
};

void ExpectColour(const D3DCOLORVALUE& actual, const D3DCOLORVALUE& expected, const char* what)
{
    // Compared within float rounding, because some expected values are quotients such as 202 /
    // 255; the text names the failing case.
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

class DrawableMaterialTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        mRecorder = new McRecordingDevice(parameters);
        // Recording is switched on before the device is put to use, so the tests can ask for
        // single writes as well as for the final state.
        mRecorder->RecordCalls();
        UseDevice(mRecorder);
        // These switches are static and keep their value from test to test, so each test starts
        // from a known state.
        McDrawableSwitches::sPauseGame = false;
        McDrawableSwitches::sHeroTranslating = false;
    }

    McAutoRefPtr<McDrawableMaterial> Skin()
    {
        const D3DMATERIAL8 file = FileMaterial();
        return McDrawableMaterial::Create("Root/chars/textures/skin.tga", &file, 0);
    }

    // Sets the material up at a time and gives the emissive colour the device received.
    D3DCOLORVALUE EmissiveAt(McDrawableMaterial& m,
                             McFastColor emissive = McFastColor(0.0f, 0.0f, 0.0f, 0.0f))
    {
        // The time is the same in each call, so no time-driven effect moves between two checks. A
        // return of 0 means that the set-up went through.
        EXPECT_EQ(m.SetTexture(mContext, 1.0f, emissive, 1.0f, 0), 0u);
        // Read from the device, because the material's own record is put back after an effect and
        // would not show it.
        return mRecorder->State().mMaterial.Emissive;
    }

    McRecordingDevice* mRecorder = nullptr;
};

} // namespace

TEST_F(DrawableMaterialTest, TexturePathKeysChooseTheEffects)
{
    const D3DMATERIAL8 file = FileMaterial();
    for (const MtKeyCase& c : kKeyCases) {
        // A texture that cannot be found still gives a loaded material, so these paths need no
        // files behind them.
        McAutoRefPtr<McDrawableMaterial> m = McDrawableMaterial::Create(c.mPath, &file, 0);
        ASSERT_EQ(m->GetNumTextures(), 1u);
        const McDrawableMaterial::MtTextureData& record = m->mTextures[0];
        EXPECT_TRUE(m->IsLoaded()) << c.mPath;
        EXPECT_EQ(m->mIsEye, c.mEye) << c.mPath;
        ExpectColour(record.mMaterial.Emissive, c.mEmissive, c.mPath);
        // The original emissive is stored after the path's effect was applied, so undoing a later
        // effect returns to the key's colour and not to the file's.
        ExpectColour(record.mOrigEmissive, c.mEmissive, c.mPath);
        ExpectColour(record.mMaterial.Diffuse, c.mDiffuse, c.mPath);
        ExpectColour(record.mMaterial.Ambient, {0.7f, 0.7f, 0.7f, 1.0f}, c.mPath);
        EXPECT_EQ(m->IsWvri1(), c.mWvri == 1) << c.mPath;
        EXPECT_EQ(m->IsWvri2(), c.mWvri == 2) << c.mPath;
        EXPECT_EQ(m->IsWvri3(), c.mWvri == 3) << c.mPath;
        EXPECT_EQ(record.mTrans, c.mTrans) << c.mPath;
        EXPECT_FALSE(m->IsAlphaOn()) << c.mPath;
    }
    // Blink and evil act on eye materials only.
    McAutoRefPtr<McDrawableMaterial> ze = McDrawableMaterial::Create("ze_eye", &file, 0);
    // "ze_eye" looks like an eye by its name but is not marked as one, so the setters themselves
    // ignore the call and the flags stay false.
    ze->SetEvil(true, 0.5f);
    ze->Blink(true);
    EXPECT_FALSE(ze->mUseEvil);
    EXPECT_FALSE(ze->mBlink);
}

TEST_F(DrawableMaterialTest, AlphaFollowsTheTextureFormatByLoadKind)
{
    const D3DMATERIAL8 file = FileMaterial();
    // The same alpha texture is loaded with and without a file material; both kinds of load have
    // to find its alpha.
    EXPECT_TRUE(McDrawableMaterial::Create("Root/chars/textures/Leaf.TGA", &file, 0)->IsAlphaOn());
    EXPECT_FALSE(McDrawableMaterial::Create("Root/chars/textures/skin.tga", &file, 0)->IsAlphaOn());
    EXPECT_TRUE(McDrawableMaterial::Create("Root/chars/textures/Leaf.TGA", 0)->IsAlphaOn());
    // A missing texture loads a material that shows nothing and has no alpha.
    McAutoRefPtr<McDrawableMaterial> missing = McDrawableMaterial::Create("Root/none.tga", 0);
    EXPECT_TRUE(missing->IsLoaded());
    EXPECT_FALSE(missing->IsAlphaOn());
    EXPECT_EQ(missing->GetWidth(), 0u);
    // A material that was never loaded answers with an error code instead of drawing with an empty
    // record.
    McDrawableMaterial fresh;
    EXPECT_EQ(fresh.SetTexture(mContext, 1.0f, McFastColor(), 0.0f, 0), McDrawableMaterial::kNotLoaded);
}

TEST_F(DrawableMaterialTest, EmissiveEffectsTakeTurnsAndAreUndone)
{
    // The file names carry the keys that choose the effects, so these tests need textures of
    // exactly these names.
    Write("chars/textures/uv_eye.tga", MrTestTga(2, 2, 24, {1, 2, 3, 255}));
    Write("chars/textures/x_vlgr_legs.tga", MrTestTga(2, 2, 24, {1, 2, 3, 255}));
    const D3DMATERIAL8 file = FileMaterial();
    McAutoRefPtr<McDrawableMaterial> eye =
        McDrawableMaterial::Create("Root/chars/textures/uv_eye.tga", &file, 0);
    // Three effects are on at once and are then taken away one by one, which shows their rank:
    // blink before evil, evil before the blend colour, and the blend colour before the material's
    // own green.
    eye->SetEvil(true, 0.75f);
    eye->Blink(true);
    eye->BlendWithColor(true, 5);
    ExpectColour(EmissiveAt(*eye), {0, 0, 0, 1}, "blink");
    eye->Blink(false);
    ExpectColour(EmissiveAt(*eye), {0.75f, 0, 0, 1}, "evil");
    eye->SetEvil(false, 0.0f);
    ExpectColour(EmissiveAt(*eye), {0, 0.5f, 0, 1}, "night vision");
    eye->BlendWithColor(false, 5);
    // -1 stands for no blend colour, so index 0 remains free to be a real one.
    EXPECT_EQ(eye->mBlendColor, -1);
    // The override is judged per channel, not by the sum: three times 0.003 is ignored, while
    // 0.004 in red alone is enough to replace the colour.
    ExpectColour(EmissiveAt(*eye, McFastColor(0.003f, 0.003f, 0.003f, 1.0f)), {0, 1, 0, 1}, "no override");
    ExpectColour(EmissiveAt(*eye, McFastColor(0.004f, 0.0f, 0.0f, 1.0f)), {0.004f, 0, 0, 1}, "override");
    // The record still holds the key's green after all these set-ups, so effects do not pile up
    // from frame to frame.
    ExpectColour(eye->mTextures[0].mMaterial.Emissive, {0, 1, 0, 1}, "restored");

    McAutoRefPtr<McDrawableMaterial> villager =
        McDrawableMaterial::Create("Root/chars/textures/x_vlgr_legs.tga", &file, 0);
    villager->SetSpecialDiffuse(McFastColor(0.1f, 0.2f, 0.3f, 1.0f));
    // Called only to send the material to the device; the emissive it returns is not needed here.
    EmissiveAt(*villager);
    ExpectColour(mRecorder->State().mMaterial.Diffuse, {0.1f, 0.2f, 0.3f, 1.0f}, "special diffuse");
}

TEST_F(DrawableMaterialTest, ScrollingAdvancesWithTheTimeBetweenSetUps)
{
    McAutoRefPtr<McDrawableMaterial> skin = Skin();
    // The offset is the step for one thirtieth of a second, not for one call or one second.
    skin->SetUVOffset(0.25f, 0.0f);
    const McAutoRefPtr<McDrawableContext> context(mContext);
    skin->SetTexture(context, 1.0f, McFastColor(), 10.0f, 0);
    // The first set-up has no earlier time to measure from, so it stores the time and does not
    // move the texture.
    EXPECT_EQ(skin->mTextures[0].mUVMatrix._31, 0.0f);
    EXPECT_EQ(mRecorder->State().mStage[0][D3DTSS_TEXTURETRANSFORMFLAGS], DWORD(D3DTTFF_COUNT2));
    skin->SetTexture(context, 1.0f, McFastColor(), 10.0f + 1.0f / 30.0f, 0);
    // One thirtieth of a second has passed, which is one step: 0 + 0.25. The same value must reach
    // the device's texture matrix.
    EXPECT_NEAR(skin->mTextures[0].mUVMatrix._31, 0.25f, 1e-5f);
    EXPECT_NEAR(mRecorder->State().mTextureTransform[0]._31, 0.25f, 1e-5f);
    McDrawableSwitches::sPauseGame = true;
    skin->SetTexture(context, 1.0f, McFastColor(), 11.0f, 0);
    // While the game is paused the offset stays put although nearly a second has gone by.
    EXPECT_NEAR(skin->mTextures[0].mUVMatrix._31, 0.25f, 1e-5f);
    McDrawableSwitches::sPauseGame = false;
    // Three more steps reach a whole texture width: the offset starts again at 0.
    skin->SetTexture(context, 1.0f, McFastColor(), 11.1f, 0);
    // From 11.0 to 11.1 are three steps: 0.25 + 3 * 0.25 = 1.0.
    EXPECT_EQ(skin->mTextures[0].mUVMatrix._31, 0.0f);
}

TEST_F(DrawableMaterialTest, RecordTransparencyAndCausticStage)
{
    McAutoRefPtr<McDrawableMaterial> skin = Skin();
    const McAutoRefPtr<McDrawableContext> context(mContext);
    skin->SetTransparency(0.5f);
    skin->SetTexture(context, 0.99f, McFastColor(), 1.0f, 0);
    // The material's own transparency is left out when the caller asks for less than full opacity,
    // even for 0.99.
    EXPECT_TRUE(mRecorder->RenderStateWrites(D3DRS_TEXTUREFACTOR).empty());
    skin->SetTexture(context, 1.0f, McFastColor(), 1.0f, 0);
    // 0.5 * 255 = 127.5 is cut to 127 and goes into the top byte, which is the alpha.
    EXPECT_EQ(mRecorder->State().mRender[D3DRS_TEXTUREFACTOR], 127u << 24);
    EXPECT_EQ(mRecorder->State().mRender[D3DRS_ALPHABLENDENABLE], DWORD(TRUE));

    // Stage 1 under water shows the caustic frame; a black diffuse is refused.
    McDrawableSwitches::sUseCaustics = true;
    // A single frame, so index 0 is valid and 30 lies past the end.
    McDrawableSwitches::sCausticTextures = {McDrawableTexture::Create("Root/chars/textures/unused.tga")};
    McDrawableSwitches::sCausticFrame = 0;
    EXPECT_EQ(skin->SetTexture(context, 1.0f, McFastColor(), 1.0f, 1), 0u);
    EXPECT_NE(mRecorder->State().mTextures[1], nullptr);
    McDrawableSwitches::sCausticFrame = 30; // past the frames there are: nothing bound
    EXPECT_EQ(skin->SetTexture(context, 1.0f, McFastColor(), 1.0f, 1), 0u);
    skin->SetDiffuse(0, McFastColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(skin->SetTexture(context, 1.0f, McFastColor(), 2.0f, 1), McDrawableMaterial::kCausticSkipped);
    // The refused call passed time 2 but the stored time is still 1, so a skipped stage does not
    // disturb the scrolling.
    EXPECT_EQ(skin->mStartTime, 1.0f);
    // SetUp does not reset the caustic switches, so the test has to do it for those that follow.
    McDrawableSwitches::sUseCaustics = false;
    McDrawableSwitches::sCausticTextures.clear();
}

TEST_F(DrawableMaterialTest, AnimatedFramesCycleOrStopAtTheLast)
{
    // Frames are looked up under the texture's name with a four-digit number added.
    Write("chars/textures/horn_directions0000.tga", MrTestTga(2, 2, 24, {9, 9, 9, 255}));
    Write("chars/textures/horn_directions.tga", MrTestTga(2, 2, 24, {9, 9, 9, 255}));
    const D3DMATERIAL8 file = FileMaterial();
    McAutoRefPtr<McDrawableMaterial> horn =
        McDrawableMaterial::Create("Root/chars/textures/horn_directions.tga", &file, 0);
    ASSERT_TRUE(horn->HasAnimTexture());
    EXPECT_TRUE(horn->mIsTranslation);
    // The list has ten places although only frame 0 exists on disk; the missing ones do not
    // shorten it.
    ASSERT_EQ(horn->mAnimTexture->mTextures.size(), 10u);
    EXPECT_TRUE(horn->mAnimTexture->mTextures[0]);
    EXPECT_EQ(horn->SetAnimFrame(9), horn->mAnimFrame);
    // The argument is the frame shown before and the result is the one to show next, so 3 gives 4.
    EXPECT_EQ(horn->SetAnimFrame(3), 4);
    // For this translation texture the step past the last frame, 9, is not taken and the stored
    // frame 4 stays. The skin further down starts again at 0 instead.
    EXPECT_EQ(horn->SetAnimFrame(9), 4);
    // The hero not translating shows frame 0.
    horn->SetTexture(mContext, 1.0f, McFastColor(), 1.0f, 0);
    EXPECT_EQ(horn->mAnimFrame, 0);

    McAutoRefPtr<McDrawableMaterial> skin = Skin();
    EXPECT_EQ(skin->SetAnimFrame(5), 0); // nothing attached
    // The skin shares the horn's frames, but its frame number is its own and starts at 0.
    skin->SetAnimTexture(horn->mAnimTexture);
    EXPECT_EQ(skin->SetAnimFrame(9), 0);
    EXPECT_EQ(skin->SetAnimFrame(2), 3);
}

TEST_F(DrawableMaterialTest, MaterialListsNameTheGroupOrFallBackToTheFolder)
{
    // The list's name is the texture path with ".TNG" added. The empty group in the middle must be
    // stepped over to reach the third.
    Write("chars/textures/skin.tga.TNG", MrWriteMaterialList({{"bark", "moss"}, {}, {"skin", "scales"}}));
    McDrawableMaterial listed;
    EXPECT_EQ(listed.LoadMaterial("Root/chars/textures/skin.tga", "scales"), 0u);
    // The texture held is that of the given path, although the name asked for was "scales".
    EXPECT_TRUE(listed.HasTexture("Root/chars/textures/skin.tga"));
    McDrawableMaterial absent;
    // Once a list exists, a name it lacks is an error; the folder is not tried, as it is when
    // there is no list.
    EXPECT_EQ(absent.LoadMaterial("Root/chars/textures/skin.tga", "fur"), McDrawableMaterial::kNotLoaded);
    EXPECT_FALSE(absent.IsLoaded());
    // A damaged list leaves the model untextured, and says so.
    const std::vector<MtUInt8> whole = MrWriteMaterialList({{"bark", "moss"}, {"skin"}});
    // Cutting 40 bytes off the end damages the last group, which is the one holding "skin".
    Write("chars/textures/cut.tga.TNG", std::vector<MtUInt8>(whole.begin(), whole.end() - 40));
    // Counts matching lines in the log. The log may hold lines from before, so the test compares
    // the count before and after the load and expects exactly one more.
    const auto named = [] {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count +=
                line.find("Material list Root/chars/textures/cut.tga.TNG holds no complete group for skin") !=
                std::string::npos;
        return count;
    };
    const int before = named();
    McDrawableMaterial damaged;
    EXPECT_EQ(damaged.LoadMaterial("Root/chars/textures/cut.tga", "skin"), McDrawableMaterial::kNotLoaded);
    EXPECT_EQ(named(), before + 1);
    // Without a list: the name in the path's folder.
    McDrawableMaterial folder;
    // The wanted name takes the place of "none.tga" in the path, which gives
    // Root/chars/textures/Leaf.TGA.
    EXPECT_EQ(folder.LoadMaterial("Root/chars/textures/none.tga", "Leaf.TGA"), 0u);
    EXPECT_TRUE(folder.HasTexture("Root/chars/textures/Leaf.TGA"));

    const std::vector<MtUInt8> list = MrWriteMaterialList({{"bark"}, {"moss", "skin"}});
    // The result is the index of the group: "bark" is in group 0, so "skin" is found in group 1.
    // -1 means not found.
    EXPECT_EQ(MrFindMaterialListGroup(list, "skin"), 1);
    // Cut anywhere, the walk stops at the end of the bytes; a count too large for them too.
    for (std::size_t size = 0; size < list.size(); ++size)
        EXPECT_EQ(MrFindMaterialListGroup(std::span(list.data(), size), "skin"), -1) << size;
    std::vector<MtUInt8> huge = list;
    // Past the 16 bytes of the header and 112 of the first group lies its four-byte count, lowest
    // byte first. Setting the top byte turns 1 into 0xFF000001, far more names than the bytes can
    // hold.
    huge[16 + 112 + 3] = 0xFF;
    EXPECT_EQ(MrFindMaterialListGroup(huge, "skin"), -1);
    // A name that fills its 32 bytes without a terminator compares within them.
    std::vector<MtUInt8> full = MrWriteMaterialList({{std::string(31, 'a')}});
    // The 31 letters leave the last byte of the name for the terminator, and this overwrites it. A
    // plain string comparison would read on past the field. Neither the 32-letter name nor the
    // 31-letter one may match.
    full[16 + 116 + 112 + 31] = 'a';
    EXPECT_EQ(MrFindMaterialListGroup(full, std::string(32, 'a').c_str()), -1);
    EXPECT_EQ(MrFindMaterialListGroup(full, std::string(31, 'a').c_str()), -1);
}
