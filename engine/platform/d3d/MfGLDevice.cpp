#include "platform/d3d/MfGLDevice.h"

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/d3d/MfDrawBounds.h"
#include "platform/d3d/MfGLProgramCache.h"
#include "platform/d3d/MfOpaqueOutput.h"
#include "platform/image/MfPixelFormat.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfSDLWindow.h"

namespace {

// Groups of uniforms, each with a generation the programs compare against.
enum MeUniformGroup : std::size_t {
    kUniformTransform,
    kUniformTextureMatrix,
    kUniformMaterial,
    kUniformLights,
    kUniformRenderStates,
    kUniformScreen,
    kUniformGroups
};

enum MeAttribute : GLuint {
    kPosition,
    kNormal,
    kDiffuse,
    kSpecular,
    kCoordinate0,
    kCoordinate1,
    kPointSize,
    kAttributes
};

// What GL holds of the render states it has been given.
struct MtAppliedState {
    bool mDepthTest = false, mDepthMask = true, mBlend = false, mCull = false, mStencil = false,
         mOffset = false;
    bool mDither = true;
    GLenum mDepthFunc = GL_LESS, mBlendSource = GL_ONE, mBlendDest = GL_ZERO, mBlendEquation = GL_FUNC_ADD;
    GLenum mCullFace = GL_BACK, mPolygonMode = GL_FILL, mShadeModel = GL_SMOOTH;
    GLenum mStencilFunc = GL_ALWAYS, mStencilFail = GL_KEEP, mStencilDepthFail = GL_KEEP,
           mStencilPass = GL_KEEP;
    GLint mStencilReference = 0;
    GLuint mStencilMask = ~0u, mStencilWriteMask = ~0u;
    DWORD mColourMask = 0xF;
    float mOffsetUnits = 0.0f;
};

struct MtSamplerState {
    GLint mMin = -1, mMag = -1, mWrapS = -1, mWrapT = -1, mBaseLevel = -1;
    float mAnisotropy = -1.0f, mLodBias = -1000.0f;
    DWORD mBorder = 0xFFFFFFFF;
};

float FloatOf(DWORD bits)
{
    return std::bit_cast<float>(bits);
}

void ColourToFloats(D3DCOLOR colour, float* out)
{
    out[0] = float((colour >> 16) & 0xFF) / 255.0f;
    out[1] = float((colour >> 8) & 0xFF) / 255.0f;
    out[2] = float(colour & 0xFF) / 255.0f;
    out[3] = float(colour >> 24) / 255.0f;
}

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

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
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
    default:
        return GL_TRIANGLES;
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

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// The matrix normals are multiplied by (as row vectors): the inverse transpose of the 3x3
// part, row by row.
void NormalMatrix(const D3DMATRIX& m, float* out)
{
    const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32,
                i = m._33;
    const float cofactors[9] = {e * i - f * h,    -(d * i - f * g), d * h - e * g,
                                -(b * i - c * h), a * i - c * g,    -(a * h - b * g),
                                b * f - c * e,    -(a * f - c * d), a * e - b * d};
    const float determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    const float scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    // The inverse is the transposed cofactor matrix over the determinant, so the inverse
    // transpose is the cofactor matrix itself over it.
    for (int k = 0; k < 9; ++k)
        out[k] = cofactors[k] * scale;
}

D3DVECTOR TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m)
{
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

D3DVECTOR TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m)
{
    D3DVECTOR r{v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                v.x * m._13 + v.y * m._23 + v.z * m._33};
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    if (length > 0.0f)
        r = {r.x / length, r.y / length, r.z / length};
    return r;
}

bool HasClipControl()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 4 || (major == 4 && minor >= 5)))
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "GL_ARB_clip_control") != nullptr;
}

// A clear not yet made: it waits for what follows, as a second clear over all it covers (the
// screen's, then its viewport's) makes it needless.
struct MtPendingClear {
    GLbitfield mMask = 0; // none pending when 0
    float mColour[4] = {};
    float mDepth = 1.0f;
    GLint mStencil = 0;
    std::vector<MtPixelRect> mRects;

    // Whether this clear rewrites every value the earlier one would write.
    bool Covers(const MtPendingClear& earlier) const
    {
        if ((mMask & earlier.mMask) != earlier.mMask)
            return false;
        return std::all_of(earlier.mRects.begin(), earlier.mRects.end(), [this](const MtPixelRect& inner) {
            return std::any_of(mRects.begin(), mRects.end(), [&inner](const MtPixelRect& outer) {
                return outer.mX1 <= inner.mX1 && outer.mY1 <= inner.mY1 && outer.mX2 >= inner.mX2 &&
                       outer.mY2 >= inner.mY2;
            });
        });
    }
};

} // namespace

struct MtGLDeviceContext {
    SDL_Window* mWindow = nullptr;
    bool mOwnsWindow = false;
    SDL_GLContext mContext = nullptr;
    // The back buffer is drawn off screen at its own size and stretched over the window's
    // drawable at each Present, as a device on a window larger than its back buffer shows it.
    GLuint mFramebuffer = 0, mColour = 0, mDepthStencil = 0;
    // Where frames are drawn: mFramebuffer, or 0 (the window's own back buffer) while the window's
    // drawable has the back buffer's size and format, where the stretch would only copy the whole
    // frame, a full-screen pass on a software renderer.
    GLuint mTarget = 0;
    int mDrawableWidth = 0;
    int mDrawableHeight = 0; // the back buffer's height: GL rows count from the bottom
    std::unique_ptr<McGLProgramCache> mPrograms = std::make_unique<McGLProgramCache>();
    MtGLProgram* mProgram = nullptr;
    MtGLProgramKey mKey{};
    bool mKeyValid = false;
    // The key mProgram was found for: mKey, less an alpha test that cannot fail.
    MtGLProgramKey mProgramKey{};
    bool mProgramValid = false;
    DWORD mKeyFVF = 0;
    bool mKeyPoints = false;
    // The largest point GL draws, and whether points are drawn as sized, textured sprites.
    float mMaxPointSize = 1.0f;
    bool mPointSprites = false;
    std::array<std::uint32_t, kUniformGroups> mGeneration{};
    MtAppliedState mApplied;
    bool mForceStates = true; // re-send every render state (after a clear or a reset)
    GLuint mWhite = 0;
    std::array<GLuint, 2> mBoundTextures{};
    std::unordered_map<GLuint, MtSamplerState> mSamplers;
    GLuint mArrayBuffer = 0, mElementBuffer = 0;
    std::array<bool, kAttributes> mAttributeOn{};
    std::uint64_t mUploadedBytes = 0;
    // While counted, the pixels of a frame that pass the depth and stencil tests gather in one
    // occlusion query from its first draw to its Present.
    bool mCountFills = false, mFillQueryRunning = false;
    GLuint mFillQuery = 0;
    std::uint64_t mFilledPixels = 0;
    // The pixels whose stencil may differ from the value the last clear of the whole back buffer
    // left: a draw that changes no stencil and fails the test on that value is kept inside them
    // (a darkening quad over the whole screen then fills only round the shadows).
    MtPixelRect mStencilMarks;
    DWORD mClearedStencil = 0;
    bool mScissor = false;
    MtPendingClear mPendingClear;

    float mWorldView[16], mNormal[9];
    std::vector<DWORD> mActiveLights;
    float mLightPosition[24], mLightDirection[24], mLightDiffuse[32], mLightSpecular[32], mLightAmbient[32];
    float mLightAttenuation[32], mLightSpot[24];
};

namespace {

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

// Blending is on as blend says, which may differ from the state's (see MfOpaqueOutput.h).
void ApplyRenderStates(MtGLDeviceContext& gl, const MtDeviceState& state, bool blend)
{
    const auto& rs = state.mRender;
    MtAppliedState& a = gl.mApplied;
    const bool force = gl.mForceStates;
    gl.mForceStates = false;

    Toggle(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE, a.mDepthTest, force);
    const bool depthMask = rs[D3DRS_ZWRITEENABLE] != FALSE;
    if (force || a.mDepthMask != depthMask)
        glDepthMask((a.mDepthMask = depthMask) ? GL_TRUE : GL_FALSE);
    const GLenum depthFunc = CompareFunction(rs[D3DRS_ZFUNC]);
    if (force || a.mDepthFunc != depthFunc)
        glDepthFunc(a.mDepthFunc = depthFunc);

    Toggle(GL_BLEND, blend, a.mBlend, force);
    const GLenum source = BlendFactor(rs[D3DRS_SRCBLEND]), dest = BlendFactor(rs[D3DRS_DESTBLEND]);
    if (force || a.mBlendSource != source || a.mBlendDest != dest)
        glBlendFunc(a.mBlendSource = source, a.mBlendDest = dest);
    const GLenum equation = BlendEquation(rs[D3DRS_BLENDOP]);
    if (force || a.mBlendEquation != equation)
        glBlendEquation(a.mBlendEquation = equation);

    // Front faces are clockwise, as Direct3D sees them.
    const DWORD cull = rs[D3DRS_CULLMODE];
    Toggle(GL_CULL_FACE, cull == D3DCULL_CW || cull == D3DCULL_CCW, a.mCull, force);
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
    const bool offset = units != 0.0f;
    if (force || a.mOffset != offset) {
        a.mOffset = offset;
        for (GLenum mode : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT})
            offset ? glEnable(mode) : glDisable(mode);
    }
    if (force || a.mOffsetUnits != units)
        glPolygonOffset(0.0f, a.mOffsetUnits = units);

    Toggle(GL_STENCIL_TEST, rs[D3DRS_STENCILENABLE] != FALSE, a.mStencil, force);
    const GLenum stencilFunc = CompareFunction(rs[D3DRS_STENCILFUNC]);
    const GLint reference = GLint(rs[D3DRS_STENCILREF]);
    const GLuint stencilMask = rs[D3DRS_STENCILMASK];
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

    const DWORD colourMask = rs[D3DRS_COLORWRITEENABLE] & 0xF;
    if (force || a.mColourMask != colourMask) {
        a.mColourMask = colourMask;
        glColorMask(colourMask & 4 ? GL_TRUE : GL_FALSE, colourMask & 2 ? GL_TRUE : GL_FALSE,
                    colourMask & 1 ? GL_TRUE : GL_FALSE, colourMask & 8 ? GL_TRUE : GL_FALSE);
    }
    Toggle(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE, a.mDither, force);
}

MtPixelRect WholeBackBuffer(const MtGLDeviceContext& gl)
{
    return {0, 0, gl.mDrawableWidth, gl.mDrawableHeight};
}

// The scissor test on and round rect, or off when rect is null.
void SetScissor(MtGLDeviceContext& gl, const MtPixelRect* rect)
{
    if (rect == nullptr) {
        if (gl.mScissor)
            glDisable(GL_SCISSOR_TEST);
        gl.mScissor = false;
        return;
    }
    if (!gl.mScissor)
        glEnable(GL_SCISSOR_TEST);
    gl.mScissor = true;
    glScissor(GLint(rect->mX1), GLint(gl.mDrawableHeight - rect->mY2), GLsizei(rect->mX2 - rect->mX1),
              GLsizei(rect->mY2 - rect->mY1));
}

// Ends the frame's count of filled pixels and adds it up; the frame is drawn by now.
void TakeFillCount(MtGLDeviceContext& gl)
{
    if (!gl.mFillQueryRunning)
        return;
    glEndQuery(GL_SAMPLES_PASSED);
    gl.mFillQueryRunning = false;
    GLuint samples = 0;
    glGetQueryObjectuiv(gl.mFillQuery, GL_QUERY_RESULT, &samples);
    gl.mFilledPixels += samples;
}

// Makes the clear that waits, if any.
void FlushClear(MtGLDeviceContext& gl)
{
    MtPendingClear& clear = gl.mPendingClear;
    if (clear.mMask == 0)
        return;
    // A clear is not affected by the write masks of the state: open them, and have the next
    // draw send every render state again.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    gl.mForceStates = true;
    glClearColor(clear.mColour[0], clear.mColour[1], clear.mColour[2], clear.mColour[3]);
    glClearDepth(clear.mDepth);
    glClearStencil(clear.mStencil);
    for (const MtPixelRect& rect : clear.mRects) {
        SetScissor(gl, &rect);
        glClear(clear.mMask);
    }
    SetScissor(gl, nullptr);
    clear.mMask = 0;
}

// Whether the stencil test passes on a pixel holding stencil, as GL decides it: the reference
// clamped to the 8 bits.
bool StencilPasses(const MtDeviceState& state, DWORD stencil)
{
    const auto& rs = state.mRender;
    const DWORD mask = rs[D3DRS_STENCILMASK] & 0xFF;
    const DWORD reference = DWORD(std::clamp<GLint>(GLint(rs[D3DRS_STENCILREF]), 0, 0xFF)) & mask;
    const DWORD value = stencil & mask;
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

// Grows the stencil marks by a draw that may write the stencil, and keeps inside them a draw
// that cannot show elsewhere.
void LimitToStencilMarks(MtGLDeviceContext& gl, const MtDeviceState& state, const MtDrawCall& draw)
{
    const auto& rs = state.mRender;
    if (rs[D3DRS_STENCILENABLE] == FALSE) {
        SetScissor(gl, nullptr);
        return;
    }
    const bool writes =
        (rs[D3DRS_STENCILWRITEMASK] & 0xFF) != 0 &&
        (rs[D3DRS_STENCILFAIL] != D3DSTENCILOP_KEEP || rs[D3DRS_STENCILZFAIL] != D3DSTENCILOP_KEEP ||
         rs[D3DRS_STENCILPASS] != D3DSTENCILOP_KEEP);
    if (writes) {
        gl.mStencilMarks.Add(MrDrawBounds(draw, state));
        SetScissor(gl, nullptr);
    } else if (!StencilPasses(state, gl.mClearedStencil)) {
        SetScissor(gl, &gl.mStencilMarks);
    } else {
        SetScissor(gl, nullptr);
    }
}

void UpdateTransforms(MtGLDeviceContext& gl, const MtDeviceState& state)
{
    const D3DMATRIX worldView = Multiply(state.mWorld, state.mView);
    std::memcpy(gl.mWorldView, &worldView, sizeof gl.mWorldView);
    NormalMatrix(worldView, gl.mNormal);
}

// The first eight enabled lights, in view space, in the layout of the program uniforms.
void UpdateLights(MtGLDeviceContext& gl, const MtDeviceState& state)
{
    gl.mActiveLights.clear();
    for (DWORD i = 0; i < kD3DLightIndices && gl.mActiveLights.size() < kD3DMaxLights; ++i)
        if (state.mLightEnabled[i])
            gl.mActiveLights.push_back(i);
    for (std::size_t k = 0; k < gl.mActiveLights.size(); ++k) {
        const D3DLIGHT8& light = state.mLights[gl.mActiveLights[k]];
        const D3DVECTOR position = TransformPoint(light.Position, state.mView);
        const D3DVECTOR direction = TransformDirection(light.Direction, state.mView);
        std::memcpy(&gl.mLightPosition[3 * k], &position, 12);
        std::memcpy(&gl.mLightDirection[3 * k], &direction, 12);
        std::memcpy(&gl.mLightDiffuse[4 * k], &light.Diffuse, 16);
        std::memcpy(&gl.mLightSpecular[4 * k], &light.Specular, 16);
        std::memcpy(&gl.mLightAmbient[4 * k], &light.Ambient, 16);
        const float attenuation[4] = {light.Attenuation0, light.Attenuation1, light.Attenuation2,
                                      light.Range};
        std::memcpy(&gl.mLightAttenuation[4 * k], attenuation, 16);
        gl.mLightSpot[3 * k] = std::cos(light.Theta / 2.0f);
        gl.mLightSpot[3 * k + 1] = std::cos(light.Phi / 2.0f);
        gl.mLightSpot[3 * k + 2] = light.Falloff;
    }
}

std::uint8_t ColourSource(DWORD source, bool colourVertex, bool diffuse, bool specular)
{
    if (colourVertex && source == D3DMCS_COLOR1 && diffuse)
        return 1;
    if (colourVertex && source == D3DMCS_COLOR2 && specular)
        return 2;
    return 0;
}

MtGLProgramKey BuildKey(const MtGLDeviceContext& gl, const MtDeviceState& state, DWORD fvf, bool points)
{
    const auto& rs = state.mRender;
    MtGLProgramKey key{};
    if (points && rs[D3DRS_POINTSPRITEENABLE] != FALSE)
        key.mPointSprite = (fvf & D3DFVF_PSIZE) ? 2 : 1;
    key.mPretransformed = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    key.mNormal = (fvf & D3DFVF_NORMAL) != 0;
    key.mDiffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    key.mSpecular = (fvf & D3DFVF_SPECULAR) != 0;
    key.mCoordinateSets = std::uint8_t((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    key.mLighting = rs[D3DRS_LIGHTING] != FALSE && !key.mPretransformed;
    if (key.mLighting) {
        key.mLightCount = std::uint8_t(gl.mActiveLights.size());
        for (std::size_t k = 0; k < gl.mActiveLights.size(); ++k)
            key.mLightTypes[k] = std::uint8_t(state.mLights[gl.mActiveLights[k]].Type);
        const bool colourVertex = rs[D3DRS_COLORVERTEX] != FALSE;
        key.mDiffuseSource =
            ColourSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mAmbientSource =
            ColourSource(rs[D3DRS_AMBIENTMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mSpecularSource =
            ColourSource(rs[D3DRS_SPECULARMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mEmissiveSource =
            ColourSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mLocalViewer = rs[D3DRS_LOCALVIEWER] != FALSE;
        key.mNormalize = rs[D3DRS_NORMALIZENORMALS] != FALSE;
    }
    key.mSpecularEnable = rs[D3DRS_SPECULARENABLE] != FALSE;
    if (rs[D3DRS_FOGENABLE] != FALSE) {
        if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
            key.mFog = 2;
            key.mFogFormula = std::uint8_t(rs[D3DRS_FOGTABLEMODE]);
        } else if (rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE && !key.mPretransformed) {
            key.mFog = 1;
            key.mFogFormula = std::uint8_t(rs[D3DRS_FOGVERTEXMODE]);
            key.mRangeFog = rs[D3DRS_RANGEFOGENABLE] != FALSE;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const auto& ts = state.mStage[s];
        if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        MtGLProgramKey::MtStage& stage = key.mStages[s];
        stage.mColourOp = std::uint8_t(ts[D3DTSS_COLOROP]);
        stage.mColourArg1 = std::uint8_t(ts[D3DTSS_COLORARG1] & 0x3F);
        stage.mColourArg2 = std::uint8_t(ts[D3DTSS_COLORARG2] & 0x3F);
        stage.mAlphaOp = std::uint8_t(ts[D3DTSS_ALPHAOP]);
        stage.mAlphaArg1 = std::uint8_t(ts[D3DTSS_ALPHAARG1] & 0x3F);
        stage.mAlphaArg2 = std::uint8_t(ts[D3DTSS_ALPHAARG2] & 0x3F);
        const DWORD set = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        stage.mCoordinateSet = set < key.mCoordinateSets && set < 2 ? std::uint8_t(set) : 0xFF;
        stage.mTransform = (ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) != D3DTTFF_DISABLE;
    }
    if (rs[D3DRS_ALPHATESTENABLE] != FALSE && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
        key.mAlphaFunc = std::uint8_t(std::clamp<DWORD>(rs[D3DRS_ALPHAFUNC], D3DCMP_NEVER, D3DCMP_ALWAYS));
    return key;
}

void SendUniforms(MtGLDeviceContext& gl, MtGLProgram& program, const MtDeviceState& state)
{
    const auto stale = [&](MeUniformGroup group) {
        if (program.mSent[group] == gl.mGeneration[group])
            return false;
        program.mSent[group] = gl.mGeneration[group];
        return true;
    };
    if (stale(kUniformTransform)) {
        glUniformMatrix4fv(program.mWorldView, 1, GL_FALSE, gl.mWorldView);
        glUniformMatrix4fv(program.mProjection, 1, GL_FALSE, &state.mProjection._11);
        glUniformMatrix3fv(program.mNormalMatrix, 1, GL_FALSE, gl.mNormal);
    }
    if (stale(kUniformTextureMatrix))
        for (int s = 0; s < 2; ++s)
            glUniformMatrix4fv(program.mTextureMatrix[s], 1, GL_FALSE, &state.mTextureTransform[s]._11);
    if (stale(kUniformMaterial)) {
        const D3DMATERIAL8& m = state.mMaterial;
        glUniform4fv(program.mMaterialDiffuse, 1, &m.Diffuse.r);
        glUniform4fv(program.mMaterialAmbient, 1, &m.Ambient.r);
        glUniform4fv(program.mMaterialSpecular, 1, &m.Specular.r);
        glUniform4fv(program.mMaterialEmissive, 1, &m.Emissive.r);
        glUniform1f(program.mMaterialPower, m.Power);
    }
    if (stale(kUniformLights) && !gl.mActiveLights.empty()) {
        const GLsizei n = GLsizei(gl.mActiveLights.size());
        glUniform3fv(program.mLightPosition, n, gl.mLightPosition);
        glUniform3fv(program.mLightDirection, n, gl.mLightDirection);
        glUniform4fv(program.mLightDiffuse, n, gl.mLightDiffuse);
        glUniform4fv(program.mLightSpecular, n, gl.mLightSpecular);
        glUniform4fv(program.mLightAmbient, n, gl.mLightAmbient);
        glUniform4fv(program.mLightAttenuation, n, gl.mLightAttenuation);
        glUniform3fv(program.mLightSpot, n, gl.mLightSpot);
    }
    if (stale(kUniformRenderStates)) {
        const auto& rs = state.mRender;
        float colour[4];
        ColourToFloats(rs[D3DRS_AMBIENT], colour);
        glUniform4fv(program.mGlobalAmbient, 1, colour);
        ColourToFloats(rs[D3DRS_TEXTUREFACTOR], colour);
        glUniform4fv(program.mTextureFactor, 1, colour);
        ColourToFloats(rs[D3DRS_FOGCOLOR], colour);
        glUniform4fv(program.mFogColour, 1, colour);
        glUniform4f(program.mFogParameters, FloatOf(rs[D3DRS_FOGSTART]), FloatOf(rs[D3DRS_FOGEND]),
                    FloatOf(rs[D3DRS_FOGDENSITY]), 0.0f);
        glUniform1f(program.mAlphaReference, float(rs[D3DRS_ALPHAREF] & 0xFF));
        glUniform4f(program.mPointScale, FloatOf(rs[D3DRS_POINTSCALE_A]), FloatOf(rs[D3DRS_POINTSCALE_B]),
                    FloatOf(rs[D3DRS_POINTSCALE_C]), rs[D3DRS_POINTSCALEENABLE] != FALSE ? 1.0f : 0.0f);
        glUniform4f(program.mPointSize, FloatOf(rs[D3DRS_POINTSIZE]), FloatOf(rs[D3DRS_POINTSIZE_MIN]),
                    std::min(FloatOf(rs[D3DRS_POINTSIZE_MAX]), gl.mMaxPointSize), 0.0f);
    }
    if (stale(kUniformScreen)) {
        const D3DVIEWPORT8& v = state.mViewport;
        glUniform4f(program.mScreen, float(v.X), float(v.Y), float(v.Width), float(v.Height));
    }
}

// The bytes handed to GL.
std::uint64_t UploadTexture(IDirect3DTexture8& texture)
{
    std::uint64_t bytes = 0;
    MtBackendHandle& handle = texture.Backend();
    if (handle.mName == 0) {
        glGenTextures(1, &handle.mName);
        handle.mTexture = true;
    }
    glBindTexture(GL_TEXTURE_2D, handle.mName);
    std::vector<BYTE> bgra;
    handle.mOpaque = true;
    for (UINT level = 0; level < texture.GetLevelCount(); ++level) {
        const UINT w = texture.Width(level), h = texture.Height(level);
        const BYTE* texels = texture.Bits(level);
        if (texture.Format() != D3DFMT_A8R8G8B8) {
            bgra.resize(std::size_t(w) * h * 4);
            MrFormatToBGRA8(texture.Format(), texels, texture.Pitch(level), w, h, bgra.data());
            texels = bgra.data();
        }
        handle.mOpaque = handle.mOpaque && MrTexelsOpaque(texels, std::size_t(w) * h);
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, texels);
        bytes += std::uint64_t(w) * h * 4;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture.GetLevelCount()) - 1);
    handle.mStale = false;
    return bytes;
}

void ApplySampler(MtGLDeviceContext& gl, GLuint name, const std::array<DWORD, kD3DTextureStateCount>& ts)
{
    MtSamplerState wanted;
    const DWORD min = ts[D3DTSS_MINFILTER], mip = ts[D3DTSS_MIPFILTER];
    const bool linear = min == D3DTEXF_LINEAR || min == D3DTEXF_ANISOTROPIC;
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
    wanted.mBaseLevel = GLint(ts[D3DTSS_MAXMIPLEVEL]);
    wanted.mAnisotropy =
        min == D3DTEXF_ANISOTROPIC ? float(std::clamp<DWORD>(ts[D3DTSS_MAXANISOTROPY], 1, 16)) : 1.0f;
    wanted.mLodBias = FloatOf(ts[D3DTSS_MIPMAPLODBIAS]);
    wanted.mBorder = ts[D3DTSS_BORDERCOLOR];

    MtSamplerState& held = gl.mSamplers[name];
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
    if (held.mBorder != wanted.mBorder) {
        float colour[4];
        ColourToFloats(held.mBorder = wanted.mBorder, colour);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
    }
}

void BindTextures(MtGLDeviceContext& gl, const MtDeviceState& state, const MtGLProgramKey& key)
{
    for (int s = 0; s < 2; ++s) {
        if (key.mStages[s].mColourOp == 0)
            break;
        IDirect3DTexture8* texture = state.mTextures[s];
        glActiveTexture(GL_TEXTURE0 + GLenum(s));
        if (texture == nullptr) {
            if (gl.mBoundTextures[s] != gl.mWhite)
                glBindTexture(GL_TEXTURE_2D, gl.mBoundTextures[s] = gl.mWhite);
            continue;
        }
        if (texture->Backend().mStale)
            gl.mUploadedBytes += UploadTexture(*texture);
        const GLuint name = texture->Backend().mName;
        if (gl.mBoundTextures[s] != name)
            glBindTexture(GL_TEXTURE_2D, gl.mBoundTextures[s] = name);
        ApplySampler(gl, name, state.mStage[s]);
    }
}

void UploadBuffer(MtGLDeviceContext& gl, GLenum target, MtBackendHandle& handle, const BYTE* data, UINT size)
{
    gl.mUploadedBytes += size;
    if (handle.mName == 0) {
        glGenBuffers(1, &handle.mName);
        glBindBuffer(target, handle.mName);
        glBufferData(target, size, data, GL_STATIC_DRAW);
    } else {
        // A buffer rewritten after its first upload (a blend redone every draw) is streamed:
        // the old storage is orphaned so the driver need not wait for draws that still read it.
        glBindBuffer(target, handle.mName);
        glBufferData(target, size, nullptr, GL_STREAM_DRAW);
        glBufferSubData(target, 0, size, data);
    }
    handle.mStale = false;
}

void SetAttribute(MtGLDeviceContext& gl, MeAttribute attribute, bool on, GLint size, GLenum type,
                  bool normalised, UINT stride, const BYTE* pointer)
{
    if (gl.mAttributeOn[attribute] != on) {
        gl.mAttributeOn[attribute] = on;
        if (on)
            glEnableVertexAttribArray(attribute);
        else
            glDisableVertexAttribArray(attribute);
    }
    if (on)
        glVertexAttribPointer(attribute, size, type, normalised ? GL_TRUE : GL_FALSE, GLsizei(stride),
                              pointer);
}

void BindVertices(MtGLDeviceContext& gl, const MtDrawCall& draw)
{
    // With a buffer bound the attribute "pointers" are offsets into it, starting from 0: kept as
    // integers, since arithmetic on a null pointer is undefined.
    std::uintptr_t base = reinterpret_cast<std::uintptr_t>(draw.mVertices);
    GLuint buffer = 0;
    if (draw.mVertexBuffer != nullptr) {
        MtBackendHandle& handle = draw.mVertexBuffer->Backend();
        if (handle.mStale) {
            UploadBuffer(gl, GL_ARRAY_BUFFER, handle, draw.mVertexBuffer->Data(), draw.mVertexBuffer->Size());
            gl.mArrayBuffer = handle.mName;
        }
        buffer = handle.mName;
        base = std::uintptr_t(draw.mFirstVertex) * draw.mStride;
    } else {
        // Read from memory at the draw: counted as a vertex per vertex or index drawn.
        gl.mUploadedBytes += std::uint64_t(draw.mVertexCount) * (draw.mStride + draw.mIndexSize);
    }
    if (gl.mArrayBuffer != buffer)
        glBindBuffer(GL_ARRAY_BUFFER, gl.mArrayBuffer = buffer);

    const DWORD fvf = draw.mFVF;
    const UINT stride = draw.mStride;
    const bool rhw = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const BYTE*>(base + offset); };
    SetAttribute(gl, kPosition, true, rhw ? 4 : 3, GL_FLOAT, false, stride, at(0));
    std::size_t offset = rhw ? 16 : 12;
    SetAttribute(gl, kNormal, fvf & D3DFVF_NORMAL, 3, GL_FLOAT, false, stride, at(offset));
    offset += (fvf & D3DFVF_NORMAL) ? 12 : 0;
    SetAttribute(gl, kPointSize, fvf & D3DFVF_PSIZE, 1, GL_FLOAT, false, stride, at(offset));
    offset += (fvf & D3DFVF_PSIZE) ? 4 : 0;
    SetAttribute(gl, kDiffuse, fvf & D3DFVF_DIFFUSE, GL_BGRA, GL_UNSIGNED_BYTE, true, stride, at(offset));
    offset += (fvf & D3DFVF_DIFFUSE) ? 4 : 0;
    SetAttribute(gl, kSpecular, fvf & D3DFVF_SPECULAR, GL_BGRA, GL_UNSIGNED_BYTE, true, stride, at(offset));
    offset += (fvf & D3DFVF_SPECULAR) ? 4 : 0;
    const DWORD sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    SetAttribute(gl, kCoordinate0, sets >= 1, 2, GL_FLOAT, false, stride, at(offset));
    SetAttribute(gl, kCoordinate1, sets >= 2, 2, GL_FLOAT, false, stride, at(offset + 8));
}

void MakeBackBuffer(MtGLDeviceContext& gl, const D3DPRESENT_PARAMETERS& parameters)
{
    const GLsizei width = GLsizei(std::max<UINT>(parameters.BackBufferWidth, 1));
    const GLsizei height = GLsizei(std::max<UINT>(parameters.BackBufferHeight, 1));
    if (gl.mFramebuffer == 0) {
        glGenFramebuffers(1, &gl.mFramebuffer);
        glGenRenderbuffers(1, &gl.mColour);
        glGenRenderbuffers(1, &gl.mDepthStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gl.mFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.mColour);
    // No alpha, as the window's own buffer had none: it reads as opaque and blends as before.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.mColour);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.mDepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl.mDepthStencil);
    gl.mDrawableWidth = int(width);
    gl.mDrawableHeight = int(height);
}

// Whether the window's own back buffer is the off-screen one's like: double-buffered, one sample,
// 8-bit red, green and blue, no alpha (which would blend and read back otherwise), 24-bit depth
// and 8-bit stencil.
bool WindowBufferMatches()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLboolean doubled = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
    const auto bits = [](GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    };
    return doubled == GL_TRUE && bits(GL_SAMPLE_BUFFERS) == 0 && bits(GL_RED_BITS) == 8 &&
           bits(GL_GREEN_BITS) == 8 && bits(GL_BLUE_BITS) == 8 && bits(GL_ALPHA_BITS) == 0 &&
           bits(GL_DEPTH_BITS) == 24 && bits(GL_STENCIL_BITS) == 8;
}

// Binds where the next frame is drawn; returns true when that changed, and with it what the
// stencil holds.
bool ChooseTarget(MtGLDeviceContext& gl)
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(gl.mWindow, &windowWidth, &windowHeight);
    const bool direct =
        windowWidth == gl.mDrawableWidth && windowHeight == gl.mDrawableHeight && WindowBufferMatches();
    const GLuint target = direct ? 0 : gl.mFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const bool changed = target != gl.mTarget;
    gl.mTarget = target;
    return changed;
}

} // namespace

McGLDevice* McGLDevice::Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
{
    if (window == nullptr)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
        return nullptr;
    if (SDL_GL_MakeCurrent(window, context) != 0 || !HasClipControl()) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    auto gl = std::make_unique<MtGLDeviceContext>();
    gl->mWindow = window;
    gl->mContext = context;
    GLfloat pointSizes[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    gl->mMaxPointSize = pointSizes[1];
    // A context without the stencil bits asked for reports a depth buffer without stencil, so
    // the stencil's users fall back.
    D3DPRESENT_PARAMETERS obtained = parameters;
    int stencilBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits) != 0 || stencilBits < 1)
        if (obtained.AutoDepthStencilFormat == D3DFMT_D24S8 ||
            obtained.AutoDepthStencilFormat == D3DFMT_D24X4S4 ||
            obtained.AutoDepthStencilFormat == D3DFMT_D15S1)
            obtained.AutoDepthStencilFormat = D3DFMT_D24X8;
    return new McGLDevice(obtained, std::move(gl));
}

McGLDevice* McGLDevice::CreateHidden(UINT width, UINT height)
{
    if (!MrStartSDLVideo())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("Quarvine", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr)
        return nullptr;
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    McGLDevice* device = Create(window, parameters);
    if (device == nullptr) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    device->mGL->mOwnsWindow = true;
    return device;
}

McGLDevice::McGLDevice(const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<MtGLDeviceContext> context)
    : IDirect3DDevice8(parameters), mGL(std::move(context))
{
    MakeBackBuffer(*mGL, parameters);
    ChooseTarget(*mGL);
    mGL->mStencilMarks = WholeBackBuffer(*mGL);
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Stages without a texture read opaque white.
    const BYTE white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mGL->mWhite);
    glBindTexture(GL_TEXTURE_2D, mGL->mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, mGL->mWhite);
    }
    mGL->mBoundTextures = {mGL->mWhite, mGL->mWhite};
}

McGLDevice::~McGLDevice()
{
    // The names below are this context's: another device's context may be current now, and
    // stays current afterwards.
    SDL_Window* otherWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext other = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(mGL->mWindow, mGL->mContext);
    // Bindings go first: releasing them may delete textures and buffers in this context.
    SetTexture(0, nullptr);
    SetTexture(1, nullptr);
    SetStreamSource(0, nullptr, 0);
    SetIndices(nullptr, 0);
    glDeleteTextures(1, &mGL->mWhite);
    TakeFillCount(*mGL);
    glDeleteQueries(1, &mGL->mFillQuery);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mGL->mFramebuffer);
    glDeleteRenderbuffers(1, &mGL->mColour);
    glDeleteRenderbuffers(1, &mGL->mDepthStencil);
    mGL->mPrograms.reset();
    SDL_GL_DeleteContext(mGL->mContext);
    if (mGL->mOwnsWindow)
        SDL_DestroyWindow(mGL->mWindow);
    if (other && other != mGL->mContext)
        SDL_GL_MakeCurrent(otherWindow, other);
}

std::size_t McGLDevice::ProgramCount() const
{
    return mGL->mPrograms->Size();
}

std::uint64_t McGLDevice::UploadedBytes() const
{
    return mGL->mUploadedBytes;
}

bool McGLDevice::DrawsIntoWindow() const
{
    return mGL->mTarget == 0;
}

void McGLDevice::CountFilledPixels(bool on)
{
    if (!on)
        TakeFillCount(*mGL);
    else if (mGL->mFillQuery == 0)
        glGenQueries(1, &mGL->mFillQuery);
    mGL->mCountFills = on;
}

std::uint64_t McGLDevice::FilledPixels() const
{
    return mGL->mFilledPixels;
}

void McGLDevice::ForgetBackendHandle(MtBackendHandle& handle)
{
    const GLuint name = handle.mName;
    if (handle.mTexture) {
        glDeleteTextures(1, &name);
        for (GLuint& bound : mGL->mBoundTextures)
            if (bound == name)
                bound = 0;
        mGL->mSamplers.erase(name);
    } else {
        glDeleteBuffers(1, &name);
        if (mGL->mArrayBuffer == name)
            mGL->mArrayBuffer = 0;
        if (mGL->mElementBuffer == name)
            mGL->mElementBuffer = 0;
    }
    handle = {};
}

void McGLDevice::BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                              DWORD stencil)
{
    MtPendingClear clear;
    ColourToFloats(colour, clear.mColour);
    clear.mDepth = std::clamp(z, 0.0f, 1.0f);
    clear.mStencil = GLint(stencil);
    clear.mMask = ((flags & D3DCLEAR_TARGET) ? GL_COLOR_BUFFER_BIT : 0) |
                  ((flags & D3DCLEAR_ZBUFFER) ? GL_DEPTH_BUFFER_BIT : 0) |
                  ((flags & D3DCLEAR_STENCIL) ? GL_STENCIL_BUFFER_BIT : 0);
    // Direct3D clears only inside the viewport.
    const D3DVIEWPORT8& viewport = State().mViewport;
    const std::int64_t vx1 = viewport.X, vy1 = viewport.Y;
    const std::int64_t vx2 = vx1 + viewport.Width, vy2 = vy1 + viewport.Height;
    const D3DRECT whole{std::int32_t(vx1), std::int32_t(vy1), std::int32_t(vx2), std::int32_t(vy2)};
    bool wholeBuffer = false;
    for (DWORD i = 0; i < (count == 0 ? 1 : count); ++i) {
        const D3DRECT& r = count == 0 ? whole : rects[i];
        const std::int64_t x1 = std::max<std::int64_t>(r.x1, vx1), y1 = std::max<std::int64_t>(r.y1, vy1);
        const std::int64_t x2 = std::min<std::int64_t>(r.x2, vx2), y2 = std::min<std::int64_t>(r.y2, vy2);
        if (x1 >= x2 || y1 >= y2)
            continue;
        wholeBuffer =
            wholeBuffer || (x1 <= 0 && y1 <= 0 && x2 >= mGL->mDrawableWidth && y2 >= mGL->mDrawableHeight);
        clear.mRects.push_back({x1, y1, x2, y2});
    }
    if (!clear.Covers(mGL->mPendingClear))
        FlushClear(*mGL);
    mGL->mPendingClear = std::move(clear);
    if (flags & D3DCLEAR_STENCIL) {
        if (wholeBuffer) {
            mGL->mStencilMarks = {};
            mGL->mClearedStencil = stencil & 0xFF;
        } else if ((stencil & 0xFF) != mGL->mClearedStencil) {
            mGL->mStencilMarks.Add(WholeBackBuffer(*mGL));
        }
    }
}

void McGLDevice::BackendDraw(const MtDrawCall& draw)
{
    MtGLDeviceContext& gl = *mGL;
    FlushClear(gl);
    const MtDeviceState& state = State();
    const DWORD dirty = TakeDirty();
    const bool renderStates = (dirty & kDirtyRenderStates) || gl.mForceStates;
    if (renderStates) {
        gl.mGeneration[kUniformRenderStates]++;
        gl.mKeyValid = false;
    }
    if (dirty & kDirtyStageStates)
        gl.mKeyValid = false;
    if (dirty & (kDirtyWorld | kDirtyView | kDirtyProjection)) {
        UpdateTransforms(gl, state);
        gl.mGeneration[kUniformTransform]++;
    }
    if (dirty & (kDirtyLights | kDirtyView)) {
        UpdateLights(gl, state);
        gl.mGeneration[kUniformLights]++;
        if (dirty & kDirtyLights)
            gl.mKeyValid = false;
    }
    if (dirty & kDirtyMaterial)
        gl.mGeneration[kUniformMaterial]++;
    if (dirty & kDirtyTextureTransforms)
        gl.mGeneration[kUniformTextureMatrix]++;
    if (dirty & kDirtyViewport) {
        const D3DVIEWPORT8& v = state.mViewport;
        glViewport(GLint(v.X), GLint(gl.mDrawableHeight - std::int64_t(v.Y) - std::int64_t(v.Height)),
                   GLsizei(v.Width), GLsizei(v.Height));
        glDepthRange(v.MinZ, v.MaxZ);
        gl.mGeneration[kUniformScreen]++;
    }
    const bool points = draw.mType == D3DPT_POINTLIST;
    if (!gl.mKeyValid || gl.mKeyFVF != draw.mFVF || gl.mKeyPoints != points) {
        gl.mKey = BuildKey(gl, state, draw.mFVF, points);
        gl.mKeyValid = true;
        gl.mKeyFVF = draw.mFVF;
        gl.mKeyPoints = points;
    }
    BindTextures(gl, state, gl.mKey);

    // Alpha 1 out of every pixel makes a blend that keeps the source and a test 255 passes
    // needless: left out, the picture is the same.
    std::array<bool, 2> opaque{};
    for (int s = 0; s < 2; ++s)
        opaque[s] = state.mTextures[s] == nullptr || state.mTextures[s]->Backend().mOpaque;
    const bool alphaOne = MrOutputAlphaIsOne(gl.mKey, state, opaque);
    const bool blend =
        state.mRender[D3DRS_ALPHABLENDENABLE] != FALSE && !(alphaOne && MrBlendKeepsOpaqueSource(state));
    if (renderStates || blend != gl.mApplied.mBlend)
        ApplyRenderStates(gl, state, blend);
    MtGLProgramKey key = gl.mKey;
    if (alphaOne && MrAlphaTestPassesOpaque(key, state))
        key.mAlphaFunc = 0;
    if (!gl.mProgramValid || !(key == gl.mProgramKey)) {
        MtGLProgram* program = gl.mPrograms->Find(key);
        if (program != gl.mProgram && program != nullptr)
            glUseProgram(program->mName);
        gl.mProgram = program;
        gl.mProgramKey = key;
        gl.mProgramValid = true;
    }
    if (gl.mProgram == nullptr)
        return;
    SendUniforms(gl, *gl.mProgram, state);
    BindVertices(gl, draw);
    if (gl.mPointSprites != (gl.mKey.mPointSprite != 0)) {
        gl.mPointSprites = gl.mKey.mPointSprite != 0;
        for (GLenum capability : {GLenum(GL_VERTEX_PROGRAM_POINT_SIZE), GLenum(GL_POINT_SPRITE)})
            gl.mPointSprites ? glEnable(capability) : glDisable(capability);
    }

    LimitToStencilMarks(gl, state, draw);
    if (gl.mCountFills && !gl.mFillQueryRunning) {
        glBeginQuery(GL_SAMPLES_PASSED, gl.mFillQuery);
        gl.mFillQueryRunning = true;
    }

    const GLenum mode = PrimitiveMode(draw.mType);
    if (draw.mIndices == nullptr) {
        glDrawArrays(mode, 0, GLsizei(draw.mVertexCount));
        return;
    }
    const GLenum type = draw.mIndexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const BYTE* indices = draw.mIndices;
    GLuint buffer = 0;
    if (draw.mIndexBuffer != nullptr) {
        MtBackendHandle& handle = draw.mIndexBuffer->Backend();
        if (handle.mStale) {
            UploadBuffer(gl, GL_ELEMENT_ARRAY_BUFFER, handle, draw.mIndexBuffer->Data(),
                         draw.mIndexBuffer->Size());
            gl.mElementBuffer = handle.mName;
        }
        buffer = handle.mName;
        indices = reinterpret_cast<const BYTE*>(std::uintptr_t(draw.mFirstIndex) * draw.mIndexSize);
    }
    if (gl.mElementBuffer != buffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.mElementBuffer = buffer);
    glDrawElements(mode, GLsizei(draw.mVertexCount), type, indices);
}

void McGLDevice::StretchToWindow(int& windowWidth, int& windowHeight)
{
    const int width = int(PresentParameters().BackBufferWidth), height = mGL->mDrawableHeight;
    SDL_GL_GetDrawableSize(mGL->mWindow, &windowWidth, &windowHeight);
    FlushClear(*mGL);
    if (mGL->mTarget != 0) {
        SetScissor(*mGL, nullptr);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mGL->mFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // One to one (a window whose own buffer differs), nearest is the same copy as linear, and
        // a quarter cheaper on a software renderer.
        const GLenum filter = width == windowWidth && height == windowHeight ? GL_NEAREST : GL_LINEAR;
        glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
    }
    if (windowWidth > 0 && windowHeight > 0)
        MrSetCursorScale(float(width) / float(windowWidth), float(height) / float(windowHeight));
}

HRESULT McGLDevice::BackendPresent()
{
    int windowWidth = 0, windowHeight = 0;
    StretchToWindow(windowWidth, windowHeight);
    SDL_GL_SwapWindow(mGL->mWindow);
    TakeFillCount(*mGL);
    // The window may have been resized: the next frame goes where its size now allows.
    if (ChooseTarget(*mGL))
        mGL->mStencilMarks = WholeBackBuffer(*mGL);
    return D3D_OK;
}

void McGLDevice::BackendReset(const D3DPRESENT_PARAMETERS& parameters)
{
    // What the old back buffer was to be cleared to no longer matters.
    mGL->mPendingClear.mMask = 0;
    MakeBackBuffer(*mGL, parameters);
    ChooseTarget(*mGL);
    mGL->mStencilMarks = WholeBackBuffer(*mGL);
    mGL->mForceStates = true;
    mGL->mKeyValid = false;
}

float McGLDevice::BackendMaxPointSize() const
{
    return mGL->mMaxPointSize;
}

void McGLDevice::BackendGammaRamp(const D3DGAMMARAMP& ramp)
{
    // A display without gamma control keeps its own; Direct3D ignores the ramp there too.
    SDL_SetWindowGammaRamp(mGL->mWindow, ramp.red, ramp.green, ramp.blue);
}

void McGLDevice::Finish()
{
    FlushClear(*mGL);
    glFinish();
}

std::vector<BYTE> McGLDevice::ReadBackBuffer()
{
    const UINT width = PresentParameters().BackBufferWidth, height = PresentParameters().BackBufferHeight;
    std::vector<BYTE> rows(std::size_t(width) * height * 4);
    FlushClear(*mGL);
    glFinish();
    if (mGL->mArrayBuffer != 0)
        glBindBuffer(GL_ARRAY_BUFFER, mGL->mArrayBuffer = 0);
    glReadPixels(0, mGL->mDrawableHeight - GLint(height), GLsizei(width), GLsizei(height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first.
    std::vector<BYTE> top(rows.size());
    const std::size_t stride = std::size_t(width) * 4;
    for (UINT y = 0; y < height; ++y)
        std::memcpy(&top[y * stride], &rows[(height - 1 - y) * stride], stride);
    return top;
}

std::vector<BYTE> McGLDevice::ReadWindow(int& width, int& height)
{
    StretchToWindow(width, height);
    std::vector<BYTE> rows(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    if (mGL->mArrayBuffer != 0)
        glBindBuffer(GL_ARRAY_BUFFER, mGL->mArrayBuffer = 0);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, mGL->mTarget);
    return rows;
}
