#include "platform/d3d/MfOpaqueOutput.h"

namespace {

// What the pipeline knows of the alpha values a stage can read.
struct MtKnownAlpha {
    bool mDiffuse, mFactor;
    std::array<bool, 2> mTexture;
};

bool ArgumentIsOne(std::uint8_t argument, int stage, bool current, const MtKnownAlpha& known)
{
    // 1 - 1 is not 1; replicating alpha leaves alpha as it is.
    if (argument & D3DTA_COMPLEMENT)
        return false;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        return known.mDiffuse;
    case D3DTA_CURRENT:
        return current;
    case D3DTA_TEXTURE:
        return known.mTexture[stage];
    case D3DTA_TFACTOR:
        return known.mFactor;
    default:
        // The secondary colour's alpha is 0 lit and without one in the vertex, else the vertex's.
        return false;
    }
}

// Follows the operations the program generator writes: every argument lies in [0, 1] and each
// stage's result is clamped to it.
bool OperationIsOne(std::uint8_t op, bool a1, bool a2)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_ADD:
        // 1 plus a value not below 0 clamps to 1.
        return a1 || a2;
    case D3DTOP_SUBTRACT:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
        // Mixing by a weight need not round back to exactly 1.
        return false;
    default:
        // The products and sums of two ones reach 1 or more, and clamp to 1.
        return a1 && a2;
    }
}

bool BorderCanShow(const std::array<DWORD, kD3DTextureStateCount>& stage)
{
    return stage[D3DTSS_ADDRESSU] == D3DTADDRESS_BORDER || stage[D3DTSS_ADDRESSV] == D3DTADDRESS_BORDER;
}

} // namespace

bool MrOutputAlphaIsOne(const MtGLProgramKey& key, const MtDeviceState& state,
                        const std::array<bool, 2>& opaqueTextures)
{
    const auto& rs = state.mRender;
    MtKnownAlpha known{};
    if (key.mLighting)
        known.mDiffuse = key.mDiffuseSource == 0 && state.mMaterial.Diffuse.a >= 1.0f;
    else
        known.mDiffuse = !key.mDiffuse;
    known.mFactor = (rs[D3DRS_TEXTUREFACTOR] >> 24) == 0xFF;
    for (int s = 0; s < 2; ++s)
        known.mTexture[s] = opaqueTextures[s] && (!BorderCanShow(state.mStage[s]) ||
                                                  (state.mStage[s][D3DTSS_BORDERCOLOR] >> 24) == 0xFF);

    bool current = known.mDiffuse;
    for (int s = 0; s < 2; ++s) {
        const MtGLProgramKey::MtStage& stage = key.mStages[s];
        if (stage.mColourOp == 0)
            break;
        if (stage.mAlphaOp == D3DTOP_DISABLE)
            continue;
        current = OperationIsOne(stage.mAlphaOp, ArgumentIsOne(stage.mAlphaArg1, s, current, known),
                                 ArgumentIsOne(stage.mAlphaArg2, s, current, known));
    }
    return current;
}

bool MrBlendKeepsOpaqueSource(const MtDeviceState& state)
{
    // The back buffer's alpha is left out of this: factors that read it are not taken.
    const auto& rs = state.mRender;
    const DWORD source = rs[D3DRS_SRCBLEND], dest = rs[D3DRS_DESTBLEND], op = rs[D3DRS_BLENDOP];
    return (source == D3DBLEND_ONE || source == D3DBLEND_SRCALPHA) &&
           (dest == D3DBLEND_ZERO || dest == D3DBLEND_INVSRCALPHA) &&
           (op == D3DBLENDOP_ADD || op == D3DBLENDOP_SUBTRACT);
}

bool MrAlphaTestPassesOpaque(const MtGLProgramKey& key, const MtDeviceState& state)
{
    const DWORD reference = state.mRender[D3DRS_ALPHAREF] & 0xFF;
    switch (key.mAlphaFunc) {
    case 0:
        return true;
    case D3DCMP_NEVER:
    case D3DCMP_LESS:
        return false;
    case D3DCMP_EQUAL:
    case D3DCMP_LESSEQUAL:
        return reference == 0xFF;
    case D3DCMP_GREATER:
    case D3DCMP_NOTEQUAL:
        return reference != 0xFF;
    default:
        return true;
    }
}

bool MrTexelsOpaque(const BYTE* bgra, std::size_t texels)
{
    for (std::size_t i = 0; i < texels; ++i)
        if (bgra[4 * i + 3] != 0xFF)
            return false;
    return true;
}
