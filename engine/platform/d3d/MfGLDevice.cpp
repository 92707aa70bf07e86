#include "platform/d3d/MfGLDevice.h"

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/d3d/MfDrawBounds.h"
#include "platform/d3d/MfGLProgramCache.h"
#include "platform/d3d/MfGLProgramInputs.h"
#include "platform/d3d/MfGLRenderStates.h"
#include "platform/d3d/MfGLWindowTarget.h"
#include "platform/d3d/MfOpaqueOutput.h"
#include "platform/image/MfPixelFormat.h"
#include "platform/window/MfPictureFrame.h"
#include "platform/window/MfSDLWindow.h"

namespace {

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
    explicit MtGLDeviceContext(SDL_Window* window) : mTarget(window) {}

    bool mOwnsWindow = false;
    SDL_GLContext mContext = nullptr;
    McGLWindowTarget mTarget;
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
    McGLProgramInputs mInputs;
    MtGLAppliedStates mApplied;
    bool mForceStates = true; // re-send every render state (after a clear or a reset)
    GLuint mWhite = 0;
    std::array<GLuint, 2> mBoundTextures{};
    std::unordered_map<GLuint, MtGLSamplerState> mSamplers;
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
};

namespace {

MtPixelRect WholeBackBuffer(const MtGLDeviceContext& gl)
{
    return {0, 0, gl.mTarget.Width(), gl.mTarget.Height()};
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
    glScissor(GLint(rect->mX1), GLint(gl.mTarget.Height() - rect->mY2), GLsizei(rect->mX2 - rect->mX1),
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
    } else if (!MrStencilPasses(state, gl.mClearedStencil)) {
        SetScissor(gl, &gl.mStencilMarks);
    } else {
        SetScissor(gl, nullptr);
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
        MrApplySampler(gl.mSamplers[name], state.mStage[s]);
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
    auto gl = std::make_unique<MtGLDeviceContext>(window);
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
    gl->mTarget.MakeBackBuffer(obtained);
    return new McGLDevice(obtained, std::move(gl));
}

McGLDevice* McGLDevice::CreateHidden(UINT width, UINT height, MeWindowBuffer buffer)
{
    if (!MrStartSDLVideo())
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, buffer == MeWindowBuffer::kWithAlpha ? 8 : 0);
    SDL_Window* window = SDL_CreateWindow("Quarvine", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        return nullptr;
    }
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
    // The windows made after this one have no alpha again.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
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
    mGL->mTarget.Choose();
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
    SDL_GL_MakeCurrent(mGL->mTarget.Window(), mGL->mContext);
    // Bindings go first: releasing them may delete textures and buffers in this context.
    SetTexture(0, nullptr);
    SetTexture(1, nullptr);
    SetStreamSource(0, nullptr, 0);
    SetIndices(nullptr, 0);
    glDeleteTextures(1, &mGL->mWhite);
    TakeFillCount(*mGL);
    glDeleteQueries(1, &mGL->mFillQuery);
    mGL->mTarget.Delete();
    mGL->mPrograms.reset();
    SDL_GL_DeleteContext(mGL->mContext);
    // Its picture is shown no more: the pointer reads as it is.
    MrSetShownPicture({});
    if (mGL->mOwnsWindow)
        SDL_DestroyWindow(mGL->mTarget.Window());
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
    return mGL->mTarget.IntoWindow();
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
    MrColourToFloats(colour, clear.mColour);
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
            wholeBuffer || (x1 <= 0 && y1 <= 0 && x2 >= mGL->mTarget.Width() && y2 >= mGL->mTarget.Height());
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
        gl.mInputs.Touch(kUniformRenderStates);
        gl.mKeyValid = false;
    }
    if (dirty & kDirtyStageStates)
        gl.mKeyValid = false;
    if (dirty & (kDirtyWorld | kDirtyView | kDirtyProjection)) {
        gl.mInputs.UpdateTransforms(state);
        gl.mInputs.Touch(kUniformTransform);
    }
    if (dirty & (kDirtyLights | kDirtyView)) {
        gl.mInputs.UpdateLights(state);
        gl.mInputs.Touch(kUniformLights);
        if (dirty & kDirtyLights)
            gl.mKeyValid = false;
    }
    if (dirty & kDirtyMaterial)
        gl.mInputs.Touch(kUniformMaterial);
    if (dirty & kDirtyTextureTransforms)
        gl.mInputs.Touch(kUniformTextureMatrix);
    if (dirty & kDirtyViewport) {
        const D3DVIEWPORT8& v = state.mViewport;
        glViewport(GLint(v.X), GLint(gl.mTarget.Height() - std::int64_t(v.Y) - std::int64_t(v.Height)),
                   GLsizei(v.Width), GLsizei(v.Height));
        glDepthRange(v.MinZ, v.MaxZ);
        gl.mInputs.Touch(kUniformScreen);
    }
    const bool points = draw.mType == D3DPT_POINTLIST;
    if (!gl.mKeyValid || gl.mKeyFVF != draw.mFVF || gl.mKeyPoints != points) {
        gl.mKey = gl.mInputs.BuildKey(state, draw.mFVF, points);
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
    if (renderStates || blend != gl.mApplied.mBlend) {
        MrApplyRenderStates(gl.mApplied, gl.mForceStates, state, blend);
        gl.mForceStates = false;
    }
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
    gl.mInputs.Send(*gl.mProgram, state, gl.mMaxPointSize);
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

    const GLenum mode = MrGLPrimitiveMode(draw.mType);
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

void McGLDevice::ShowInWindow(int& windowWidth, int& windowHeight)
{
    FlushClear(*mGL);
    if (!mGL->mTarget.IntoWindow()) {
        SetScissor(*mGL, nullptr);
        // The bars are cleared with every colour written: the next draw sends its mask again.
        mGL->mForceStates = true;
    }
    const MtPictureFrame frame = mGL->mTarget.ShowInWindow();
    MrSetShownPicture(frame);
    windowWidth = frame.mWindowWidth;
    windowHeight = frame.mWindowHeight;
}

HRESULT McGLDevice::BackendPresent()
{
    int windowWidth = 0, windowHeight = 0;
    ShowInWindow(windowWidth, windowHeight);
    SDL_GL_SwapWindow(mGL->mTarget.Window());
    TakeFillCount(*mGL);
    // The window may have been resized: the next frame goes where its size now allows.
    if (mGL->mTarget.Choose())
        mGL->mStencilMarks = WholeBackBuffer(*mGL);
    return D3D_OK;
}

void McGLDevice::BackendReset(D3DPRESENT_PARAMETERS& parameters)
{
    // What the old back buffer was to be cleared to no longer matters.
    mGL->mPendingClear.mMask = 0;
    mGL->mTarget.MakeBackBuffer(parameters);
    mGL->mTarget.Choose();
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
    SDL_SetWindowGammaRamp(mGL->mTarget.Window(), ramp.red, ramp.green, ramp.blue);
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
    glReadPixels(0, mGL->mTarget.Height() - GLint(height), GLsizei(width), GLsizei(height), GL_RGBA,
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
    ShowInWindow(width, height);
    std::vector<BYTE> rows(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    if (mGL->mArrayBuffer != 0)
        glBindBuffer(GL_ARRAY_BUFFER, mGL->mArrayBuffer = 0);
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, mGL->mTarget.Framebuffer());
    return rows;
}
