/*
 * Turns Direct3D 8 render, sampler and primitive values into GL ones and issues a GL call only
 * where the result differs from a record of what was last sent. The small mapping functions
 * translate first, so comparisons are made on GL values and two Direct3D values with the same
 * translation cost no call. Render states share one record per caller, while sampler states are
 * recorded per texture, because GL stores them in the texture object. The stencil predicate at the
 * end reuses the same compare mapping on the CPU, so its answer follows the function GL was given.
 */
#include "platform/d3d/MfGLRenderStates.h"

#include <algorithm>
#include <bit>

namespace {

// Serves the depth test, the stencil test and MrStencilPasses alike. D3DCMP_ALWAYS and any value
// outside the enumeration reach the default and pass everything.
GLenum CompareFunction(DWORD function)
{
    switch (function) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// D3DBLEND_ONE has no case of its own: it and every unlisted value come out as GL_ONE.
GLenum BlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLenum BlendEquation(DWORD op)
{
    switch (op) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// The names cross over between the APIs: GL_INCR saturates, while Direct3D's plain INCR wraps. At
// a stored 255, INCRSAT stays at 255 but INCR goes to 0, so pairing them by name would change
// results.
GLenum StencilOperation(DWORD op)
{
    switch (op) {
    case D3DSTENCILOP_ZERO:
        return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
        return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
        return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
        return GL_DECR;
    case D3DSTENCILOP_INVERT:
        return GL_INVERT;
    case D3DSTENCILOP_INCR:
        return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

GLint AddressMode(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Takes the record's field by reference and updates it before the GL call, so the next call
// compares against what was really sent.
void Toggle(GLenum capability, bool on, bool& applied, bool force)
{
    if (!force && applied == on)
        return;
    applied = on;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

// Most assignments sit inside the GL call's argument, so a field changes only when its call is
// made. Force is for when GL may no longer match the record: McGLWindowTarget::ShowInWindow, for
// one, turns all colour writes on when it clears bars, without touching this record.
void MrApplyRenderStates(MtGLAppliedStates& a, bool force, const MtDeviceState& state, bool blend)
{
    const auto& rs = state.mRender;

    // Any depth buffer mode but D3DZB_FALSE counts as on, D3DZB_USEW included.
    Toggle(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE, a.mDepthTest, force);
    const bool depthMask = rs[D3DRS_ZWRITEENABLE] != FALSE;
    if (force || a.mDepthMask != depthMask)
        glDepthMask((a.mDepthMask = depthMask) ? GL_TRUE : GL_FALSE);
    const GLenum depthFunc = CompareFunction(rs[D3DRS_ZFUNC]);
    if (force || a.mDepthFunc != depthFunc)
        glDepthFunc(a.mDepthFunc = depthFunc);

    // The factors and equation below are kept current even while blending is off, so turning it on
    // later needs no other call.
    Toggle(GL_BLEND, blend, a.mBlend, force);
    // GL takes both factors in one call, so a change in either sends the pair.
    const GLenum source = BlendFactor(rs[D3DRS_SRCBLEND]), dest = BlendFactor(rs[D3DRS_DESTBLEND]);
    if (force || a.mBlendSource != source || a.mBlendDest != dest)
        glBlendFunc(a.mBlendSource = source, a.mBlendDest = dest);
    const GLenum equation = BlendEquation(rs[D3DRS_BLENDOP]);
    if (force || a.mBlendEquation != equation)
        glBlendEquation(a.mBlendEquation = equation);

    // Front faces are clockwise, as Direct3D sees them.
    const DWORD cull = rs[D3DRS_CULLMODE];
    Toggle(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW, a.mCull, force);
    // With culling off this picks GL_BACK, which has no effect until the capability is enabled.
    const GLenum face = cull == D3DCULL_CW ? GL_FRONT : GL_BACK;
    if (force || a.mCullFace != face)
        glCullFace(a.mCullFace = face);

    const GLenum polygon = rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                           : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                     : GL_FILL;
    if (force || a.mPolygonMode != polygon)
        glPolygonMode(GL_FRONT_AND_BACK, a.mPolygonMode = polygon);
    const GLenum shade = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH;
    if (force || a.mShadeModel != shade)
        glShadeModel(a.mShadeModel = shade);

    // Depth bias: each step of ZBIAS pulls the surface one depth unit nearer.
    const float units = -float(rs[D3DRS_ZBIAS] & 0xFF);
    // A ZBIAS of 0 gives -0.0, which compares equal to 0.0, so the offset stays off; a ZBIAS of 3
    // gives -3 units and turns it on.
    const bool offset = units != 0.0f;
    if (force || a.mOffset != offset) {
        a.mOffset = offset;
        // GL has a separate switch for each polygon mode, so all three move together and the bias
        // holds in wireframe and point fill too.
        for (GLenum mode : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT})
            offset ? glEnable(mode) : glDisable(mode);
    }
    if (force || a.mOffsetUnits != units)
        glPolygonOffset(0.0f, a.mOffsetUnits = units);

    Toggle(GL_STENCIL_TEST, rs[D3DRS_STENCILENABLE] != FALSE, a.mStencil, force);
    const GLenum stencilFunc = CompareFunction(rs[D3DRS_STENCILFUNC]);
    const GLint reference = GLint(rs[D3DRS_STENCILREF]);
    const GLuint stencilMask = rs[D3DRS_STENCILMASK];
    // Function, reference and mask share one GL call, so a change in any of them resends all
    // three.
    if (force || a.mStencilFunc != stencilFunc || a.mStencilReference != reference ||
        a.mStencilMask != stencilMask)
        glStencilFunc(a.mStencilFunc = stencilFunc, a.mStencilReference = reference,
                      a.mStencilMask = stencilMask);
    const GLenum fail = StencilOperation(rs[D3DRS_STENCILFAIL]),
                 depthFail = StencilOperation(rs[D3DRS_STENCILZFAIL]),
                 pass = StencilOperation(rs[D3DRS_STENCILPASS]);
    if (force || a.mStencilFail != fail || a.mStencilDepthFail != depthFail || a.mStencilPass != pass)
        glStencilOp(a.mStencilFail = fail, a.mStencilDepthFail = depthFail, a.mStencilPass = pass);
    if (force || a.mStencilWriteMask != rs[D3DRS_STENCILWRITEMASK])
        glStencilMask(a.mStencilWriteMask = rs[D3DRS_STENCILWRITEMASK]);

    // Direct3D's bits: 1 red, 2 green, 4 blue, 8 alpha.
    const DWORD colourMask = rs[D3DRS_COLORWRITEENABLE] & 0xF;
    if (force || a.mColourMask != colourMask) {
        a.mColourMask = colourMask;
        glColorMask(colourMask & 1 ? GL_TRUE : GL_FALSE, colourMask & 2 ? GL_TRUE : GL_FALSE,
                    colourMask & 4 ? GL_TRUE : GL_FALSE, colourMask & 8 ? GL_TRUE : GL_FALSE);
    }
    Toggle(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE, a.mDither, force);
}

// Reinterprets the bits rather than converting the number: 0x3F800000 gives 1.0, not 1065353216.0.
float MrFloatOf(DWORD bits)
{
    return std::bit_cast<float>(bits);
}

void MrColourToFloats(D3DCOLOR colour, float* out)
{
    // Alpha sits in the top byte but goes last in out, which must hold four floats: 0x80FF0000
    // becomes 1, 0, 0 and about 0.502.
    out[0] = float((colour >> 16) & 0xFF) / 255.0f;
    out[1] = float((colour >> 8) & 0xFF) / 255.0f;
    out[2] = float(colour & 0xFF) / 255.0f;
    out[3] = float(colour >> 24) / 255.0f;
}

GLenum MrGLPrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    // Triangle lists arrive here, as does any unlisted type.
    default:
        return GL_TRIANGLES;
    }
}

// The calls act on the active texture unit's 2D binding, so held must belong to the texture bound
// there; another texture's record would suppress calls this one needs.
void MrApplySampler(MtGLSamplerState& held, const std::array<DWORD, kD3DTextureStateCount>& ts)
{
    MtGLSamplerState wanted;
    const DWORD min = ts[D3DTSS_MINFILTER], mip = ts[D3DTSS_MIPFILTER];
    // GL has no anisotropic filter value: it counts as linear here, and its degree is sent
    // separately below.
    const bool linear = min == D3DTEXF_LINEAR || min == D3DTEXF_ANISOTROPIC;
    // GL folds both Direct3D filters into one value: linear MINFILTER with point MIPFILTER gives
    // GL_LINEAR_MIPMAP_NEAREST. Without a mip filter the plain values are used, and only the base
    // level is sampled.
    if (mip == D3DTEXF_POINT)
        wanted.mMin = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (mip == D3DTEXF_LINEAR || mip == D3DTEXF_ANISOTROPIC)
        wanted.mMin = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    else
        wanted.mMin = linear ? GL_LINEAR : GL_NEAREST;
    wanted.mMag = ts[D3DTSS_MAGFILTER] == D3DTEXF_POINT || ts[D3DTSS_MAGFILTER] == D3DTEXF_NONE ? GL_NEAREST
                                                                                                : GL_LINEAR;
    wanted.mWrapS = AddressMode(ts[D3DTSS_ADDRESSU]);
    wanted.mWrapT = AddressMode(ts[D3DTSS_ADDRESSV]);
    // Direct3D counts levels from the largest, as GL does, so 1 skips the full-size image.
    wanted.mBaseLevel = GLint(ts[D3DTSS_MAXMIPLEVEL]);
    // The degree is held to 1 to 16, so a state of 0 becomes 1. Other minification filters send 1,
    // which switches anisotropy off for a texture that had it before.
    wanted.mAnisotropy =
        min == D3DTEXF_ANISOTROPIC ? float(std::clamp<DWORD>(ts[D3DTSS_MAXANISOTROPY], 1, 16)) : 1.0f;
    wanted.mLodBias = MrFloatOf(ts[D3DTSS_MIPMAPLODBIAS]);
    wanted.mBorder = ts[D3DTSS_BORDERCOLOR];

    if (held.mMin != wanted.mMin)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, held.mMin = wanted.mMin);
    if (held.mMag != wanted.mMag)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, held.mMag = wanted.mMag);
    if (held.mWrapS != wanted.mWrapS)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, held.mWrapS = wanted.mWrapS);
    if (held.mWrapT != wanted.mWrapT)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, held.mWrapT = wanted.mWrapT);
    if (held.mBaseLevel != wanted.mBaseLevel)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, held.mBaseLevel = wanted.mBaseLevel);
    if (held.mAnisotropy != wanted.mAnisotropy)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, held.mAnisotropy = wanted.mAnisotropy);
    if (held.mLodBias != wanted.mLodBias)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, held.mLodBias = wanted.mLodBias);
    // Compared as the packed colour, so the conversion to floats runs only on a change.
    if (held.mBorder != wanted.mBorder) {
        float colour[4];
        MrColourToFloats(held.mBorder = wanted.mBorder, colour);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
    }
}

bool MrStencilPasses(const MtDeviceState& state, DWORD stencil)
{
    const auto& rs = state.mRender;
    const DWORD mask = rs[D3DRS_STENCILMASK] & 0xFF;
    // The clamp comes before the mask, and the order matters: a reference of 0x100 with mask 0x0F
    // clamps to 0xFF and gives 15, where masking first would give 0. A reference with the top bit
    // set is negative as a GLint and clamps to 0.
    const DWORD reference = DWORD(std::clamp<GLint>(GLint(rs[D3DRS_STENCILREF]), 0, 0xFF)) & mask;
    const DWORD value = stencil & mask;
    // The reference is the left operand, as in GL: with LESS, reference 1 passes on a stored 2 and
    // fails on a stored 1.
    switch (CompareFunction(rs[D3DRS_STENCILFUNC])) {
    case GL_NEVER:
        return false;
    case GL_LESS:
        return reference < value;
    case GL_EQUAL:
        return reference == value;
    case GL_LEQUAL:
        return reference <= value;
    case GL_GREATER:
        return reference > value;
    case GL_NOTEQUAL:
        return reference != value;
    case GL_GEQUAL:
        return reference >= value;
    default:
        return true;
    }
}
