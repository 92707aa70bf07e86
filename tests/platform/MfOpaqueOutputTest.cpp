// Which draws leave the pipeline with alpha exactly 1, so that the GL device may leave out a
// blend that keeps the source and an alpha test that 255 passes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d/MfOpaqueOutput.h"

namespace {

// The argument selectors at the byte width that Stage takes; some table rows or a modifier flag
// such as D3DTA_COMPLEMENT onto them.
constexpr std::uint8_t kTexture = D3DTA_TEXTURE, kDiffuse = D3DTA_DIFFUSE, kCurrent = D3DTA_CURRENT,
                       kFactor = D3DTA_TFACTOR, kSpecular = D3DTA_SPECULAR;

// Builds a stage from its alpha half alone. The second argument defaults to the current colour,
// which D3DTOP_SELECTARG1 does not read, so rows that select the first argument leave it out.
MtGLProgramKey::MtStage Stage(std::uint8_t alphaOp, std::uint8_t arg1, std::uint8_t arg2 = kCurrent)
{
    // The colour half is the same in each stage built here, so the rows differ through alpha
    // alone. Its operation must stay nonzero, as the first test takes a first stage with colour
    // operation 0 as off.
    return {D3DTOP_MODULATE, kTexture, kDiffuse, alphaOp, arg1, arg2, 0, 0};
}

// One draw and the answer expected for it. The test spreads the fields over the program key, the
// device state and the texture flags that MrOutputAlphaIsOne takes.
struct MtAlphaCase {
    const char* mName;
    bool mLit, mVertexColour;
    // In the lit rows 0 takes the diffuse alpha from the material, even with a vertex colour
    // present, and 1 takes it from the vertex, where nothing in the key or state tells its value.
    std::uint8_t mDiffuseSource;
    float mMaterialAlpha;
    // Packed with alpha in the top byte: 0xFF000000 is alpha 255, which is one, and 0xFE000000 is
    // 254, just short of it.
    DWORD mFactor;
    std::array<MtGLProgramKey::MtStage, 2> mStages;
    // One flag for each stage's own texture, and a flag must not count for another stage: the
    // first translucent row sets {false, true} to show that the second flag does not help the
    // first stage.
    std::array<bool, 2> mOpaqueTextures;
    DWORD mAddressU;
    // Matters with D3DTADDRESS_BORDER, where sampling outside the texture gives this colour:
    // 0x00FFFFFF has alpha 0 and spoils an opaque texture, 0xFF000000 has alpha 255 and does not.
    // The D3DTADDRESS_WRAP rows leave it at 0, and an opaque texture still proves one there.
    DWORD mBorder;
    // False means that one is not proven, not that alpha is below one. So "one less nothing", 1 -
    // 0, and "two ones mixed" expect false though both work out to 1: a missed proof only keeps a
    // blend that was not needed, while a wrong true would drop one that shows.
    bool mOne;
};

// All zero, so its colour operation is 0, which the first test reads as a stage that is off.
const MtGLProgramKey::MtStage kOff{};

const MtAlphaCase kAlphaCases[] = {
    // name, lit, vertex colour, diffuse source, material alpha, factor, stages, opaque textures,
    // address, border, alpha one
    {"the texture's alpha, opaque",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"the texture's alpha, translucent",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), kOff},
     {false, true},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"the second argument selected",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG2, kFactor, kTexture), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"no vertex colour reads white",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_MODULATE, kTexture, kDiffuse), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"the vertex colour's alpha is unknown",
     false,
     true,
     0,
     1,
     0,
     {Stage(D3DTOP_MODULATE, kTexture, kDiffuse), kOff},
     {true, true},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"no stage passes the diffuse colour",
     false,
     false,
     0,
     1,
     0,
     {kOff, kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"a disabled alpha operation passes it on",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_DISABLE, kTexture), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"lit by an opaque material",
     true,
     true,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kDiffuse), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"lit by a translucent material",
     true,
     false,
     0,
     0.5f,
     0,
     {Stage(D3DTOP_SELECTARG1, kDiffuse), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"lit, the diffuse colour from the vertex",
     true,
     true,
     1,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kDiffuse), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"the texture factor's alpha, 255",
     false,
     false,
     0,
     1,
     0xFF000000,
     {Stage(D3DTOP_SELECTARG1, kFactor), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"the texture factor's alpha, 254",
     false,
     false,
     0,
     1,
     0xFE000000,
     {Stage(D3DTOP_SELECTARG1, kFactor), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"the specular colour's alpha",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kSpecular), kOff},
     {true, true},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"a complemented opaque texture",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture | D3DTA_COMPLEMENT), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"an opaque texture's alpha replicated",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture | D3DTA_ALPHAREPLICATE), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"one added to anything",
     false,
     true,
     0,
     1,
     0,
     {Stage(D3DTOP_ADD, kDiffuse, kTexture), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"two unknowns added",
     false,
     true,
     0,
     1,
     0,
     {Stage(D3DTOP_ADD, kDiffuse, kTexture), kOff},
     {false, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"one times an unknown",
     false,
     true,
     0,
     1,
     0,
     {Stage(D3DTOP_MODULATE2X, kDiffuse, kTexture), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"one less nothing",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SUBTRACT, kTexture, kFactor), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"two ones mixed",
     false,
     false,
     0,
     1,
     0xFF000000,
     {Stage(D3DTOP_BLENDTEXTUREALPHA, kTexture, kFactor), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"two ones added less a half",
     false,
     false,
     0,
     1,
     0xFF000000,
     {Stage(D3DTOP_ADDSIGNED, kTexture, kFactor), kOff},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"the second stage keeps the first's one",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), Stage(D3DTOP_MODULATE, kTexture, kCurrent)},
     {true, true},
     D3DTADDRESS_WRAP,
     0,
     true},
    {"the second stage's own texture is translucent",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), Stage(D3DTOP_MODULATE, kTexture, kCurrent)},
     {true, false},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"the second stage reads the first's translucency",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), Stage(D3DTOP_SELECTARG1, kCurrent)},
     {false, true},
     D3DTADDRESS_WRAP,
     0,
     false},
    {"a transparent border can show",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), kOff},
     {true, false},
     D3DTADDRESS_BORDER,
     0x00FFFFFF,
     false},
    {"an opaque border",
     false,
     false,
     0,
     1,
     0,
     {Stage(D3DTOP_SELECTARG1, kTexture), kOff},
     {true, false},
     D3DTADDRESS_BORDER,
     0xFF000000,
     true},
};

} // namespace

TEST(OpaqueOutputTest, AlphaIsOneOnlyWhereEveryStageProvesIt)
{
    for (const MtAlphaCase& test : kAlphaCases) {
        MtGLProgramKey key{};
        key.mLighting = test.mLit;
        key.mDiffuse = test.mVertexColour;
        key.mDiffuseSource = test.mDiffuseSource;
        key.mStages = test.mStages;
        // A first stage that is off ends the chain, so the second is off with it.
        if (test.mStages[0].mColourOp == 0)
            key.mStages[1] = kOff;
        MtDeviceState state{};
        state.mMaterial.Diffuse.a = test.mMaterialAlpha;
        state.mRender[D3DRS_TEXTUREFACTOR] = test.mFactor;
        // Only the first stage's U axis is set: one axis that can reach the border is enough to
        // lose the proof.
        state.mStage[0][D3DTSS_ADDRESSU] = test.mAddressU;
        state.mStage[0][D3DTSS_BORDERCOLOR] = test.mBorder;
        EXPECT_EQ(MrOutputAlphaIsOne(key, state, test.mOpaqueTextures), test.mOne) << test.mName;
    }
}

// With a source alpha of one, D3DBLEND_SRCALPHA is 1 and D3DBLEND_INVSRCALPHA is 0, so the blend
// gives source * 1 + back buffer * 0. The function is handed the state and no alpha, so its answer
// holds only for a draw already shown to have alpha one.
TEST(OpaqueOutputTest, OnlyABlendThatKeepsTheSourceAndDropsTheBackBufferIsLeftOut)
{
    struct MtBlendCase {
        DWORD mSource, mDest, mOp;
        bool mKeeps;
    };
    // Subtracting nothing keeps the source, but D3DBLENDOP_REVSUBTRACT gives 0 - source, and
    // D3DBLENDOP_MAX ignores the factors and compares with the back buffer. A factor of
    // destination alpha is unknown here, and D3DBLEND_SRCCOLOR squares the source: 0.5 becomes
    // 0.25.
    const MtBlendCase cases[] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, true},
        {D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, true},
        {D3DBLEND_SRCALPHA, D3DBLEND_ZERO, D3DBLENDOP_SUBTRACT, true},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, false},
        {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, false},
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_REVSUBTRACT, false},
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_MAX, false},
        {D3DBLEND_DESTALPHA, D3DBLEND_ZERO, D3DBLENDOP_ADD, false},
        {D3DBLEND_SRCALPHA, D3DBLEND_INVDESTALPHA, D3DBLENDOP_ADD, false},
        {D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, false},
    };
    for (const MtBlendCase& test : cases) {
        MtDeviceState state{};
        state.mRender[D3DRS_SRCBLEND] = test.mSource;
        state.mRender[D3DRS_DESTBLEND] = test.mDest;
        state.mRender[D3DRS_BLENDOP] = test.mOp;
        EXPECT_EQ(MrBlendKeepsOpaqueSource(state), test.mKeeps)
            << test.mSource << " " << test.mDest << " " << test.mOp;
    }
}

TEST(OpaqueOutputTest, AnAlphaTestIsLeftOutOnlyWhere255PassesIt)
{
    struct MtTestCase {
        // The D3DCMP values start at 1, so 0 is none of them; its row expects a pass, as there is
        // no comparison to fail.
        std::uint8_t mFunction;
        DWORD mReference;
        bool mPasses;
    };
    // The references sit at the edge of 255: D3DCMP_GREATER passes against 254 but not against
    // 255, and D3DCMP_LESSEQUAL the other way round.
    const MtTestCase cases[] = {
        {0, 0xFF, true},
        {D3DCMP_NEVER, 0, false},
        {D3DCMP_LESS, 0xFF, false},
        {D3DCMP_EQUAL, 0xFF, true},
        {D3DCMP_EQUAL, 0xFE, false},
        {D3DCMP_LESSEQUAL, 0xFF, true},
        {D3DCMP_LESSEQUAL, 0xFE, false},
        {D3DCMP_GREATER, 0xFE, true},
        {D3DCMP_GREATER, 0xFF, false},
        {D3DCMP_GREATER, 0x1FF, false}, // the reference's low byte counts
        {D3DCMP_NOTEQUAL, 0x01, true},
        {D3DCMP_NOTEQUAL, 0xFF, false},
        {D3DCMP_GREATEREQUAL, 0xFF, true},
        {D3DCMP_ALWAYS, 0xFF, true},
    };
    for (const MtTestCase& test : cases) {
        MtGLProgramKey key{};
        // The comparison comes from the key but its reference from the device state, so a row has
        // to fill both.
        key.mAlphaFunc = test.mFunction;
        MtDeviceState state{};
        state.mRender[D3DRS_ALPHAREF] = test.mReference;
        // The function is printed through int because a std::uint8_t would print as a character.
        EXPECT_EQ(MrAlphaTestPassesOpaque(key, state), test.mPasses)
            << int(test.mFunction) << " against " << test.mReference;
    }
}

TEST(OpaqueOutputTest, TexelsAreOpaqueOnlyWhenEveryAlphaIs255)
{
    // Three texels of four bytes with alpha last. Their colours differ, black and white among
    // them, because only the alpha bytes may decide.
    std::vector<BYTE> texels = {0, 0, 0, 0xFF, 0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(MrTexelsOpaque(texels.data(), 3));
    // Byte 2 * 4 + 3 = 11 is the third texel's alpha; 254 is already too little.
    texels[11] = 0xFE;
    EXPECT_FALSE(MrTexelsOpaque(texels.data(), 3));
    EXPECT_TRUE(MrTexelsOpaque(texels.data(), 2)) << "only the texels counted are read";
    texels[3] = 0;
    EXPECT_FALSE(MrTexelsOpaque(texels.data(), 1));
}
