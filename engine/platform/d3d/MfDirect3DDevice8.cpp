/*
 * Implements the backend-neutral half of a Direct3D 8 device: it checks API calls, keeps the
 * fixed-function state and bindings in mState, and hands accepted work to Backend hooks, whose
 * bodies here do nothing or return plain defaults. The API methods log the call before checking
 * it, so refused calls are logged too. Setters for transforms, lighting, textures and render
 * states skip a value that is already held, and otherwise mark its group in mDirty. The draw
 * methods check that vertices and indices stay within bounds, fill an MtDrawCall and pass it to
 * Draw, which reaches the backend only while mStatus is kWorking. Reset is the step that returns a
 * device to kWorking, and it drops bindings and restores default state on the way.
 */
#include "platform/d3d/MfDirect3DDevice8.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/image/MfPixelFormat.h"
#include "platform/win32/MfPlatformLog.h"

namespace {

// Render states are held as DWORDs, so float states travel as their raw bit pattern: 1.0f becomes
// 0x3F800000, not the integer 1.
DWORD FloatBits(float value)
{
    return std::bit_cast<DWORD>(value);
}

D3DMATRIX Identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// The light Direct3D enables when an index that was never set is switched on.
D3DLIGHT8 DefaultLight()
{
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

// Relies on the six primitive types being consecutive enum values. The draw methods test this
// first, so MrPrimitiveVertexCount does not reach its fallback of 0 for a draw.
bool IsPrimitiveType(D3DPRIMITIVETYPE type)
{
    return type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN;
}

// Compares bits, not values: 0.0f and -0.0f count as different, while a NaN equals an identical
// NaN. For the setters a mismatch costs one redundant update, and a match guarantees that nothing
// changed.
bool SameBytes(const void* a, const void* b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

// The most primitives one draw takes (the caps' MaxPrimitiveCount): three vertices each still
// fit 32 bits.
constexpr UINT kMaxPrimitives = 0xFFFFF;

// Gives the method name for the log text in Refuse. Any value other than the three named cases is
// reported as DrawIndexedPrimitiveUP, so a new kind of draw needs its own case.
const char* DrawCallName(MeDeviceCall call)
{
    switch (call) {
    case MeDeviceCall::kDrawPrimitive:
        return "DrawPrimitive";
    case MeDeviceCall::kDrawIndexedPrimitive:
        return "DrawIndexedPrimitive";
    case MeDeviceCall::kDrawPrimitiveUP:
        return "DrawPrimitiveUP";
    default:
        return "DrawIndexedPrimitiveUP";
    }
}

} // namespace

// Gives the value a render state has on a new or freshly reset device. SetDefaultState calls it
// for each index below kD3DRenderStateCount, including numbers that name no state, which take the
// zero of the default branch.
DWORD MrD3DDefaultRenderState(DWORD state)
{
    switch (state) {
    case D3DRS_ZENABLE:
        return D3DZB_TRUE; // every device here has an automatic depth buffer
    case D3DRS_FILLMODE:
        return D3DFILL_SOLID;
    case D3DRS_SHADEMODE:
        return D3DSHADE_GOURAUD;
    case D3DRS_ZWRITEENABLE:
    case D3DRS_LASTPIXEL:
    case D3DRS_CLIPPING:
    case D3DRS_LIGHTING:
    case D3DRS_COLORVERTEX:
    case D3DRS_LOCALVIEWER:
    case D3DRS_MULTISAMPLEANTIALIAS:
        return TRUE;
    case D3DRS_SRCBLEND:
        return D3DBLEND_ONE;
    case D3DRS_DESTBLEND:
        return D3DBLEND_ZERO;
    case D3DRS_CULLMODE:
        return D3DCULL_CCW;
    case D3DRS_ZFUNC:
        return D3DCMP_LESSEQUAL;
    case D3DRS_ALPHAFUNC:
    case D3DRS_STENCILFUNC:
        return D3DCMP_ALWAYS;
    // These states are floats stored in a DWORD, so an integer 1 here would be read back as a tiny
    // denormal number.
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_POINTSIZE:
    case D3DRS_POINTSCALE_A:
    case D3DRS_PATCHSEGMENTS:
        return FloatBits(1.0f);
    case D3DRS_POINTSIZE_MAX:
        // 64.0f is also the MaxPointSize in MrQuarvineDeviceCaps; change the two together.
        return FloatBits(64.0f);
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
        return D3DSTENCILOP_KEEP;
    case D3DRS_STENCILMASK:
    case D3DRS_STENCILWRITEMASK:
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_MULTISAMPLEMASK:
        return 0xFFFFFFFFu;
    case D3DRS_DIFFUSEMATERIALSOURCE:
        return D3DMCS_COLOR1;
    case D3DRS_SPECULARMATERIALSOURCE:
        return D3DMCS_COLOR2;
    case D3DRS_COLORWRITEENABLE:
        // One bit for each of red, green, blue and alpha, so all four channels are written.
        return 0xF;
    case D3DRS_BLENDOP:
        return D3DBLENDOP_ADD;
    default:
        return 0; // FALSE, NONE, MATERIAL, 0.0f and the zero colours
    }
}

// Gives the default of a texture stage state. Only the operations and the coordinate index depend
// on the stage: stage 0 modulates texture with the current colour, and later stages start
// disabled, so a new device draws with a single texture.
DWORD MrD3DDefaultStageState(DWORD stage, DWORD type)
{
    switch (type) {
    case D3DTSS_COLOROP:
        return stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    case D3DTSS_ALPHAOP:
        return stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1:
        return D3DTA_TEXTURE;
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG2:
    case D3DTSS_COLORARG0:
    case D3DTSS_ALPHAARG0:
    case D3DTSS_RESULTARG:
        return D3DTA_CURRENT;
    case D3DTSS_TEXCOORDINDEX:
        // Stage n reads coordinate set n until told otherwise, so stage 1 uses the second set of
        // the vertex.
        return stage;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
    case D3DTSS_ADDRESSW:
        return D3DTADDRESS_WRAP;
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
        return D3DTEXF_POINT;
    case D3DTSS_MAXANISOTROPY:
        return 1;
    // Zero stands for no mip filter, no texture transform, a black border and a bias of 0.0f, and
    // it also fills type numbers that name no state.
    default:
        return 0;
    }
}

// Builds the fixed capabilities from constants, without asking the backend. CreateTexture takes
// its size limit from here, and the device's GetDeviceCaps starts from this and then replaces the
// point size with the backend's own.
D3DCAPS8 MrQuarvineDeviceCaps(D3DDEVTYPE type)
{
    D3DCAPS8 caps{};
    caps.DeviceType = type;
    caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_FULLSCREENGAMMA;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.RasterCaps = D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_ZBIAS |
                      D3DPRASTERCAPS_FOGRANGE | D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_WBUFFER |
                      D3DPRASTERCAPS_ZFOG;
    caps.ZCmpCaps = caps.AlphaCmpCaps = 0xFF;
    caps.SrcBlendCaps = caps.DestBlendCaps = 0x1FFF;
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
    caps.MaxAnisotropy = 16;
    caps.MaxTextureBlendStages = 2;
    caps.MaxSimultaneousTextures = 2;
    caps.MaxActiveLights = kD3DMaxLights;
    // The same constant that the draw methods enforce, so the advertised limit and the refused
    // counts cannot drift apart.
    caps.MaxPrimitiveCount = kMaxPrimitives;
    caps.MaxVertexIndex = 0xFFFFFF;
    // SetStreamSource accepts stream 0 alone, which matches this single stream.
    caps.MaxStreams = 1;
    caps.MaxStreamStride = 255;
    caps.MaxPointSize = 64.0f;
    return caps;
}

// Turns a primitive count into the number of vertices or indices read. Lists use separate
// vertices, while strips and fans share them: 4 triangles take 12 vertices as a list but 6 as a
// strip. The arithmetic is 32-bit, so callers must first hold the count to kMaxPrimitives; at that
// limit a triangle list gives 3,145,725.
UINT MrPrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitives)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitives + 2;
    }
    // Reached only by a value outside the six types.
    return 0;
}

// Starts with a linear gamma ramp and default state. The viewport comes from the back buffer size
// in the parameters as passed, and no backend hook is called from here.
IDirect3DDevice8::IDirect3DDevice8(const D3DPRESENT_PARAMETERS& parameters) : mParameters(parameters)
{
    // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0 gives 0, 1 gives 257 and 255
    // gives exactly 65535. A shift by 8 would stop at 65280, short of full white.
    for (int i = 0; i < 256; ++i)
        mGammaRamp.red[i] = mGammaRamp.green[i] = mGammaRamp.blue[i] = WORD(i * 257);
    SetDefaultState();
}

// Gives back the references the device took on bound textures and buffers; without this those
// resources would outlive it.
IDirect3DDevice8::~IDirect3DDevice8()
{
    ReleaseBindings();
}

// Writes default values over the state but leaves the texture, stream and index pointers alone,
// because overwriting them would lose their references. Reset therefore calls ReleaseBindings
// first. The gamma ramp is also left as it is.
void IDirect3DDevice8::SetDefaultState()
{
    for (DWORD s = 0; s < kD3DRenderStateCount; ++s)
        mState.mRender[s] = MrD3DDefaultRenderState(s);
    for (DWORD stage = 0; stage < kD3DStageCount; ++stage)
        for (DWORD t = 0; t < kD3DTextureStateCount; ++t)
            mState.mStage[stage][t] = MrD3DDefaultStageState(stage, t);
    mState.mWorld = mState.mView = mState.mProjection = Identity();
    mState.mTextureTransform.fill(Identity());
    // The viewport covers the whole back buffer with the full depth range, so mParameters must
    // already hold the final size.
    mState.mViewport = {0, 0, mParameters.BackBufferWidth, mParameters.BackBufferHeight, 0.0f, 1.0f};
    mState.mMaterial = {};
    mState.mLights.fill(DefaultLight());
    mState.mLightEnabled.fill(false);
    mState.mVertexShader = 0;
    mState.mStreamStride = 0;
    mState.mBaseVertex = 0;
    // Marks all groups, since values written directly above bypass the setters that would have
    // marked them one by one.
    mDirty = kDirtyAll;
}

// Drops the device's reference on each bound resource and nulls the pointer, so a second call does
// nothing. Stride and base vertex are not touched here; SetDefaultState clears them during a
// reset.
void IDirect3DDevice8::ReleaseBindings()
{
    for (IDirect3DTexture8*& texture : mState.mTextures) {
        if (texture != nullptr)
            texture->Release();
        texture = nullptr;
    }
    if (mState.mStream != nullptr)
        mState.mStream->Release();
    mState.mStream = nullptr;
    if (mState.mIndices != nullptr)
        mState.mIndices->Release();
    mState.mIndices = nullptr;
}

// Clears the vertex stream after a draw from user memory, and the index buffer too when the draw
// brought its own indices. A later DrawPrimitive then fails its null buffer check until
// SetStreamSource is called again.
void IDirect3DDevice8::UnbindStreams(bool indices)
{
    if (mState.mStream != nullptr)
        mState.mStream->Release();
    mState.mStream = nullptr;
    mState.mStreamStride = 0;
    if (indices && mState.mIndices != nullptr) {
        mState.mIndices->Release();
        mState.mIndices = nullptr;
        mState.mBaseVertex = 0;
    }
}

// Starts a new counting period for calls, state changes, primitives and the log. Rendering state
// is untouched, and so is mNamedRefusals, so a kind of refusal already reported stays silent
// afterwards.
void IDirect3DDevice8::ResetCounts()
{
    mCallCounts.fill(0);
    mStateChanges = 0;
    mDrawnPrimitives = 0;
    mLog.clear();
}

// Reports mStatus without changing it. A caller polls this until kLost gives way to kNotReset, and
// then calls Reset, which a lost device refuses.
HRESULT IDirect3DDevice8::TestCooperativeLevel()
{
    Log(MeDeviceCall::kTestCooperativeLevel);
    switch (mStatus) {
    case MeDeviceStatus::kLost:
        return D3DERR_DEVICELOST;
    case MeDeviceStatus::kNotReset:
        return D3DERR_DEVICENOTRESET;
    case MeDeviceStatus::kWorking:
        break;
    }
    return D3D_OK;
}

// Applies new parameters and brings the device back to kWorking. It is accepted both on a working
// device and on one waiting for a reset. A null pointer or a lost device returns early with state
// and bindings intact; past those checks, bound resources are released and the application has to
// bind and set everything again.
HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    Log(MeDeviceCall::kReset);
    if (parameters == nullptr)
        return D3DERR_INVALIDCALL;
    if (mStatus == MeDeviceStatus::kLost)
        return D3DERR_DEVICELOST;
    // The backend hook receives this copy, so sizes it adjusts are seen by the default viewport
    // and by SetViewport but are not written back to the caller's structure.
    mParameters = *parameters;
    ReleaseBindings();
    // First: the default viewport covers the back buffer the backend made.
    BackendReset(mParameters);
    SetDefaultState();
    // A scene left open by the reset is forgotten; otherwise the next BeginScene would be refused.
    mInScene = false;
    mStatus = MeDeviceStatus::kWorking;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, HWND, const void*)
{
    Log(MeDeviceCall::kPresent);
    // Both non-working states answer D3DERR_DEVICELOST here; TestCooperativeLevel is what tells
    // them apart.
    if (mStatus != MeDeviceStatus::kWorking)
        return D3DERR_DEVICELOST;
    return BackendPresent();
}

// Takes the fixed capabilities and narrows the point size to what the backend reports. With the
// base value of 1.0f the per-vertex point size flag stays off; a larger value turns it on.
HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps)
{
    Log(MeDeviceCall::kGetDeviceCaps);
    if (caps == nullptr)
        return D3DERR_INVALIDCALL;
    *caps = MrQuarvineDeviceCaps(D3DDEVTYPE_HAL);
    caps->MaxPointSize = BackendMaxPointSize();
    if (caps->MaxPointSize > 1.0f)
        caps->FVFCaps |= D3DFVFCAPS_PSIZE;
    return D3D_OK;
}

// Keeps a copy for GetGammaRamp before passing the ramp on. A null ramp is logged and ignored, as
// the method has no result to report it with.
void IDirect3DDevice8::SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp)
{
    Log(MeDeviceCall::kSetGammaRamp, flags);
    if (ramp == nullptr)
        return;
    mGammaRamp = *ramp;
    BackendGammaRamp(mGammaRamp);
}

void IDirect3DDevice8::GetGammaRamp(D3DGAMMARAMP* ramp)
{
    Log(MeDeviceCall::kGetGammaRamp);
    if (ramp != nullptr)
        *ramp = mGammaRamp;
}

// Checks the size and format, then creates a texture tied to this device. The output pointer is
// nulled before those checks, so a refused call leaves the caller with null and not with a stale
// pointer. Width and height may each run from 1 to 4096.
HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** texture)
{
    Log(MeDeviceCall::kCreateTexture, width, height, levels, format);
    if (texture == nullptr)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const D3DCAPS8 caps = MrQuarvineDeviceCaps(D3DDEVTYPE_HAL);
    if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight ||
        !MrIsTextureFormat(format))
        return D3DERR_INVALIDCALL;
    *texture = new IDirect3DTexture8(this, width, height, levels, usage, format, pool);
    return D3D_OK;
}

// Any length above 0 is accepted, even one that is no multiple of the vertex size; the draw
// methods compare byte ranges with the buffer size later.
HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer)
{
    Log(MeDeviceCall::kCreateVertexBuffer, length, usage, fvf, pool);
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DVertexBuffer8(this, length, usage, fvf, pool);
    return D3D_OK;
}

// Only 16-bit and 32-bit indices are accepted, because the draw methods copy each index into a
// DWORD by its size. As with the other creators, the output is nulled before the checks.
HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer8** buffer)
{
    Log(MeDeviceCall::kCreateIndexBuffer, length, usage, format, pool);
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DIndexBuffer8(this, length, usage, format, pool);
    return D3D_OK;
}

// A scene cannot be nested: a second BeginScene before EndScene is refused and leaves the first
// one open.
HRESULT IDirect3DDevice8::BeginScene()
{
    Log(MeDeviceCall::kBeginScene);
    if (mInScene)
        return D3DERR_INVALIDCALL;
    mInScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene()
{
    Log(MeDeviceCall::kEndScene);
    if (!mInScene)
        return D3DERR_INVALIDCALL;
    mInScene = false;
    return D3D_OK;
}

// Accepts no rectangles at all, but refuses a count without an array and any flag besides target,
// depth and stencil. While the device is not working a valid clear still returns D3D_OK and is
// dropped, so a frame loop can run on until it tests the status.
HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                DWORD stencil)
{
    Log(MeDeviceCall::kClear, count, flags, colour, FloatBits(z));
    if ((count != 0 && rects == nullptr) ||
        (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0)
        return D3DERR_INVALIDCALL;
    if (mStatus == MeDeviceStatus::kWorking)
        BackendClear(count, rects, flags, colour, z, stencil);
    return D3D_OK;
}

// Finds the matrix and dirty bit that belong to the state, then stores the matrix only if its
// bytes differ. World, view, projection and eight texture matrices are held; other states, such as
// further world matrices for blending, are refused. GetTransform has to accept the same set.
HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    Log(MeDeviceCall::kSetTransform, state);
    if (matrix == nullptr)
        return D3DERR_INVALIDCALL;
    D3DMATRIX* target = nullptr;
    DWORD dirty = 0;
    if (state == D3DTS_WORLD) {
        target = &mState.mWorld;
        dirty = kDirtyWorld;
    } else if (state == D3DTS_VIEW) {
        target = &mState.mView;
        dirty = kDirtyView;
    } else if (state == D3DTS_PROJECTION) {
        target = &mState.mProjection;
        dirty = kDirtyProjection;
    } else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) {
        target = &mState.mTextureTransform[state - D3DTS_TEXTURE0];
        // The eight texture matrices share one bit, so a change to one marks them all for the
        // backend.
        dirty = kDirtyTextureTransforms;
    } else {
        return D3DERR_INVALIDCALL;
    }
    if (SameBytes(target, matrix, sizeof(D3DMATRIX)))
        return D3D_OK;
    *target = *matrix;
    mDirty |= dirty;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    Log(MeDeviceCall::kGetTransform, state);
    if (matrix == nullptr)
        return D3DERR_INVALIDCALL;
    if (state == D3DTS_WORLD)
        *matrix = mState.mWorld;
    else if (state == D3DTS_VIEW)
        *matrix = mState.mView;
    else if (state == D3DTS_PROJECTION)
        *matrix = mState.mProjection;
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
        *matrix = mState.mTextureTransform[state - D3DTS_TEXTURE0];
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// Refuses an empty viewport or one reaching outside the back buffer. X and Y are tested before
// they are subtracted, as the unsigned difference would otherwise wrap to a huge value. On a 640
// wide buffer with X at 600, a width of 40 passes and 41 is refused.
HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport)
{
    if (viewport == nullptr) {
        Log(MeDeviceCall::kSetViewport);
        return D3DERR_INVALIDCALL;
    }
    Log(MeDeviceCall::kSetViewport, viewport->X, viewport->Y, viewport->Width, viewport->Height);
    // A viewport must lie inside the render target.
    if (viewport->Width == 0 || viewport->Height == 0 || viewport->X > mParameters.BackBufferWidth ||
        viewport->Y > mParameters.BackBufferHeight ||
        viewport->Width > mParameters.BackBufferWidth - viewport->X ||
        viewport->Height > mParameters.BackBufferHeight - viewport->Y)
        return D3DERR_INVALIDCALL;
    if (SameBytes(&mState.mViewport, viewport, sizeof(D3DVIEWPORT8)))
        return D3D_OK;
    mState.mViewport = *viewport;
    mDirty |= kDirtyViewport;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport)
{
    Log(MeDeviceCall::kGetViewport);
    if (viewport == nullptr)
        return D3DERR_INVALIDCALL;
    *viewport = mState.mViewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material)
{
    Log(MeDeviceCall::kSetMaterial);
    if (material == nullptr)
        return D3DERR_INVALIDCALL;
    if (SameBytes(&mState.mMaterial, material, sizeof(D3DMATERIAL8)))
        return D3D_OK;
    mState.mMaterial = *material;
    mDirty |= kDirtyMaterial;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetMaterial(D3DMATERIAL8* material)
{
    Log(MeDeviceCall::kGetMaterial);
    if (material == nullptr)
        return D3DERR_INVALIDCALL;
    *material = mState.mMaterial;
    return D3D_OK;
}

// Stores a light by index whether or not it is enabled. The type must be point, spot or
// directional, and a null light is logged as type 0.
HRESULT IDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light)
{
    Log(MeDeviceCall::kSetLight, index, light != nullptr ? DWORD(light->Type) : 0);
    if (light == nullptr || index >= kD3DLightIndices || light->Type < D3DLIGHT_POINT ||
        light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    if (SameBytes(&mState.mLights[index], light, sizeof(D3DLIGHT8)))
        return D3D_OK;
    mState.mLights[index] = *light;
    // A light that is off cannot affect drawing, so the backend is not told; LightEnable marks the
    // group when the light is switched on, and the new values are picked up then.
    if (mState.mLightEnabled[index])
        mDirty |= kDirtyLights;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLight(DWORD index, D3DLIGHT8* light)
{
    Log(MeDeviceCall::kGetLight, index);
    if (light == nullptr || index >= kD3DLightIndices)
        return D3DERR_INVALIDCALL;
    *light = mState.mLights[index];
    return D3D_OK;
}

HRESULT IDirect3DDevice8::LightEnable(DWORD index, BOOL enable)
{
    Log(MeDeviceCall::kLightEnable, index, DWORD(enable));
    if (index >= kD3DLightIndices)
        return D3DERR_INVALIDCALL;
    // BOOL is an integer, so any nonzero value is folded to true before the comparison; enabling
    // with 1 and then 2 is no change.
    const bool on = enable != FALSE;
    if (mState.mLightEnabled[index] == on)
        return D3D_OK;
    mState.mLightEnabled[index] = on;
    mDirty |= kDirtyLights;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetLightEnable(DWORD index, BOOL* enable)
{
    Log(MeDeviceCall::kGetLightEnable, index);
    if (enable == nullptr || index >= kD3DLightIndices)
        return D3DERR_INVALIDCALL;
    *enable = mState.mLightEnabled[index] ? TRUE : FALSE;
    return D3D_OK;
}

// The range check protects the array index; the value itself is stored unchecked. Setting a held
// value again returns early, which keeps redundant calls out of both mDirty and the change count.
HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    Log(MeDeviceCall::kSetRenderState, state, value);
    if (state >= kD3DRenderStateCount)
        return D3DERR_INVALIDCALL;
    DWORD& held = mState.mRender[state];
    if (held == value)
        return D3D_OK;
    held = value;
    mDirty |= kDirtyRenderStates;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    Log(MeDeviceCall::kGetRenderState, state);
    if (value == nullptr || state >= kD3DRenderStateCount)
        return D3DERR_INVALIDCALL;
    *value = mState.mRender[state];
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    Log(MeDeviceCall::kSetTextureStageState, stage, type, value);
    if (stage >= kD3DStageCount || type >= kD3DTextureStateCount)
        return D3DERR_INVALIDCALL;
    DWORD& held = mState.mStage[stage][type];
    if (held == value)
        return D3D_OK;
    held = value;
    mDirty |= kDirtyStageStates;
    ++mStateChanges;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    Log(MeDeviceCall::kGetTextureStageState, stage, type);
    if (value == nullptr || stage >= kD3DStageCount || type >= kD3DTextureStateCount)
        return D3DERR_INVALIDCALL;
    *value = mState.mStage[stage][type];
    return D3D_OK;
}

// Binds a texture to a stage, or unbinds with null. The device holds one reference for each stage,
// so a texture bound to two stages is held twice. Textures created by another device are refused.
HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture)
{
    Log(MeDeviceCall::kSetTexture, stage, texture != nullptr ? 1u : 0u);
    if (stage >= kD3DStageCount || (texture != nullptr && texture->Device() != this))
        return D3DERR_INVALIDCALL;
    IDirect3DTexture8*& bound = mState.mTextures[stage];
    if (bound == texture)
        return D3D_OK;
    if (texture != nullptr)
        texture->AddRef();
    if (bound != nullptr)
        bound->Release();
    bound = texture;
    mDirty |= kDirtyTextures;
    ++mStateChanges;
    return D3D_OK;
}

// Adds a reference for the caller, who must release it, separate from the one the binding holds.
// An empty stage gives null and D3D_OK.
HRESULT IDirect3DDevice8::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture)
{
    Log(MeDeviceCall::kGetTexture, stage);
    if (texture == nullptr || stage >= kD3DStageCount)
        return D3DERR_INVALIDCALL;
    *texture = mState.mTextures[stage];
    if (*texture != nullptr)
        (*texture)->AddRef();
    return D3D_OK;
}

// Stores the vertex format code without checking it; the draw methods refuse one for which
// MrFVFStride returns 0. No dirty bit is needed, because the code travels in the MtDrawCall.
HRESULT IDirect3DDevice8::SetVertexShader(DWORD fvf)
{
    Log(MeDeviceCall::kSetVertexShader, fvf);
    if (mState.mVertexShader != fvf) {
        mState.mVertexShader = fvf;
        ++mStateChanges;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice8::GetVertexShader(DWORD* fvf)
{
    Log(MeDeviceCall::kGetVertexShader);
    if (fvf == nullptr)
        return D3DERR_INVALIDCALL;
    *fvf = mState.mVertexShader;
    return D3D_OK;
}

// Binds the vertex buffer and stride used by later draws. The stride is not checked here, since
// the vertex format may be set afterwards; the draw methods compare the two. Buffer and stride
// travel in the MtDrawCall, so neither mDirty nor the change count is touched.
HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride)
{
    Log(MeDeviceCall::kSetStreamSource, stream, buffer != nullptr ? 1u : 0u, stride);
    if (stream != 0 || (buffer != nullptr && buffer->Device() != this))
        return D3DERR_INVALIDCALL;
    // Take the new reference before dropping the old one: the same buffer may be bound again with
    // a new stride, and releasing it first could destroy it if the device held the last reference.
    if (buffer != nullptr)
        buffer->AddRef();
    if (mState.mStream != nullptr)
        mState.mStream->Release();
    mState.mStream = buffer;
    mState.mStreamStride = stride;
    return D3D_OK;
}

// Binds the index buffer together with the base vertex that DrawIndexedPrimitive adds to its
// indices. As in SetStreamSource, the new reference comes before the release so that binding the
// same buffer again keeps it alive.
HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex)
{
    Log(MeDeviceCall::kSetIndices, buffer != nullptr ? 1u : 0u, baseVertex);
    if (buffer != nullptr && buffer->Device() != this)
        return D3DERR_INVALIDCALL;
    if (buffer != nullptr)
        buffer->AddRef();
    if (mState.mIndices != nullptr)
        mState.mIndices->Release();
    mState.mIndices = buffer;
    mState.mBaseVertex = baseVertex;
    return D3D_OK;
}

// Last step shared by the four draw methods, reached after their checks. Zero primitives succeed
// without reaching the backend. On a device that is not working the primitives are still counted
// and D3D_OK is returned, but nothing is drawn.
HRESULT IDirect3DDevice8::Draw(MtDrawCall& draw, UINT primitives)
{
    if (primitives == 0)
        return D3D_OK;
    mDrawnPrimitives += primitives;
    if (mStatus == MeDeviceStatus::kWorking)
        BackendDraw(draw);
    return D3D_OK;
}

// Logs why a draw is refused, once for each pair of draw method and reason, and returns the error
// for the caller to pass on. This keeps a bad draw repeated each frame from flooding the log.
HRESULT IDirect3DDevice8::Refuse(MeDeviceCall call, MeRefusedDraw why, const char* format, ...)
{
    // Numbers the pairs row by row: one row of kCount reasons per draw call. This needs the draw
    // calls to be consecutive in MeDeviceCall, starting at kDrawPrimitive; the bounds test below
    // drops the message for a number outside the table.
    const std::size_t kind =
        (std::size_t(call) - std::size_t(MeDeviceCall::kDrawPrimitive)) * std::size_t(MeRefusedDraw::kCount) +
        std::size_t(why);
    if (kind < mNamedRefusals.size() && !mNamedRefusals[kind]) {
        mNamedRefusals[kind] = true;
        char what[384];
        std::va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(what, sizeof what, format, arguments);
        va_end(arguments);
        char text[512];
        std::snprintf(text, sizeof text,
                      "%s: %s; the draw is left out (later draws refused alike are not named)",
                      DrawCallName(call), what);
        MrPlatformLog(text);
    }
    return D3DERR_INVALIDCALL;
}

// Draws from the bound vertex buffer. The stride may exceed the size of the vertex format, as with
// padded vertices, but may not be smaller. Simple misuse returns an error quietly, while a draw
// past a limit goes through Refuse and is named in the log.
HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives)
{
    Log(MeDeviceCall::kDrawPrimitive, type, startVertex, primitives);
    const DWORD fvf = mState.mVertexShader;
    const UINT stride = mState.mStreamStride;
    IDirect3DVertexBuffer8* buffer = mState.mStream;
    if (!IsPrimitiveType(type) || buffer == nullptr || MrFVFStride(fvf) == 0 || stride < MrFVFStride(fvf))
        return D3DERR_INVALIDCALL;
    if (primitives > kMaxPrimitives)
        return Refuse(MeDeviceCall::kDrawPrimitive, MeRefusedDraw::kTooManyPrimitives,
                      "%u primitives, past the %u one draw takes", primitives, kMaxPrimitives);
    const UINT count = MrPrimitiveVertexCount(type, primitives);
    // One stride past the last vertex, widened to 64 bits because startVertex + count can pass 32
    // bits. The test below swaps the last stride for the bare vertex size, so trailing padding may
    // be missing: start 10, count 3, stride 32 and a 24-byte vertex need 13 * 32 - 32 + 24 = 408
    // bytes.
    const std::uint64_t end = (std::uint64_t(startVertex) + count) * stride;
    if (count != 0 && end - stride + MrFVFStride(fvf) > buffer->Size())
        return Refuse(MeDeviceCall::kDrawPrimitive, MeRefusedDraw::kPastVertices,
                      "%u primitives read vertices %u to %llu, past the %u of its vertex buffer", primitives,
                      startVertex, static_cast<unsigned long long>(startVertex) + count - 1,
                      buffer->Size() / stride);
    // The data pointer already stands at startVertex, which is also passed as a number; adding it
    // to this pointer again would skip vertices.
    MtDrawCall draw{
        type,    count,   fvf, stride,      buffer, buffer->Data() + std::size_t(startVertex) * stride,
        nullptr, nullptr, 0,   startVertex, 0};
    return Draw(draw, primitives);
}

// Draws from the bound vertex and index buffers. The index range is checked before any index is
// read, and the vertex range after, using the largest index found. The scan reads all indices of
// the draw, so its cost grows with the draw; the caller's minIndex is not relied on.
HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                               UINT startIndex, UINT primitives)
{
    Log(MeDeviceCall::kDrawIndexedPrimitive, type, startIndex, primitives, vertices);
    const DWORD fvf = mState.mVertexShader;
    const UINT stride = mState.mStreamStride;
    IDirect3DVertexBuffer8* buffer = mState.mStream;
    IDirect3DIndexBuffer8* indices = mState.mIndices;
    if (!IsPrimitiveType(type) || buffer == nullptr || indices == nullptr || MrFVFStride(fvf) == 0 ||
        stride < MrFVFStride(fvf))
        return D3DERR_INVALIDCALL;
    (void)minIndex;
    if (primitives > kMaxPrimitives)
        return Refuse(MeDeviceCall::kDrawIndexedPrimitive, MeRefusedDraw::kTooManyPrimitives,
                      "%u primitives, past the %u one draw takes", primitives, kMaxPrimitives);
    const UINT count = MrPrimitiveVertexCount(type, primitives);
    const UINT indexSize = indices->IndexSize();
    // Start index 6 with two listed triangles reads 6 indices, so 16-bit indices need (6 + 6) * 2
    // = 24 bytes.
    if ((std::uint64_t(startIndex) + count) * indexSize > indices->Size())
        return Refuse(MeDeviceCall::kDrawIndexedPrimitive, MeRefusedDraw::kPastIndices,
                      "%u primitives read indices %u to %llu, past the %u of its index buffer", primitives,
                      startIndex, static_cast<unsigned long long>(startIndex) + count - 1,
                      indices->Size() / indexSize);
    // Every index the draw reads must address a whole vertex of the buffer: the backend
    // reads vertex memory by these indices.
    const BYTE* first = indices->Data() + std::size_t(startIndex) * indexSize;
    std::uint64_t largest = 0;
    for (UINT i = 0; i < count; ++i) {
        // Must start at zero for each index: a 16-bit index fills only the low two bytes on a
        // little-endian machine, and the upper two would otherwise be left over. Copying by bytes
        // also avoids any demand on alignment.
        DWORD index = 0;
        std::memcpy(&index, first + std::size_t(i) * indexSize, indexSize);
        largest = std::max<std::uint64_t>(largest, index);
    }
    const std::uint64_t base = mState.mBaseVertex;
    // The largest index decides for the whole draw. With base vertex 100, largest index 3 and a
    // stride and vertex size of 32, the buffer needs 103 * 32 + 32 = 3328 bytes.
    if (count != 0 && (base + largest) * stride + MrFVFStride(fvf) > buffer->Size())
        return Refuse(MeDeviceCall::kDrawIndexedPrimitive, MeRefusedDraw::kIndexPastVertices,
                      "index %llu from base vertex %llu names a vertex past the %u of its vertex buffer",
                      static_cast<unsigned long long>(largest), static_cast<unsigned long long>(base),
                      buffer->Size() / stride);
    // The vertex pointer stands at the base vertex, so the indices apply to it as they are. The
    // base and start index are also given as numbers, counted from the start of the buffers.
    MtDrawCall draw{
        type,    count, fvf,       stride,     buffer,    buffer->Data() + std::size_t(base) * stride,
        indices, first, indexSize, UINT(base), startIndex};
    return Draw(draw, primitives);
}

// Draws from the caller's memory. No length comes with the pointer, so the caller must supply
// enough vertices for the primitive count. A refused call returns before the stream is unbound.
HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data,
                                          UINT stride)
{
    Log(MeDeviceCall::kDrawPrimitiveUP, type, primitives, stride);
    const DWORD fvf = mState.mVertexShader;
    if (!IsPrimitiveType(type) || data == nullptr || MrFVFStride(fvf) == 0 || stride < MrFVFStride(fvf))
        return D3DERR_INVALIDCALL;
    if (primitives > kMaxPrimitives)
        return Refuse(MeDeviceCall::kDrawPrimitiveUP, MeRefusedDraw::kTooManyPrimitives,
                      "%u primitives, past the %u one draw takes", primitives, kMaxPrimitives);
    // Direct3D unbinds stream 0 after a draw from user memory.
    UnbindStreams(false);
    // The buffer fields are null and the vertex pointer is the caller's own, so the draw does not
    // depend on the stream just released.
    MtDrawCall draw{type,    MrPrimitiveVertexCount(type, primitives),
                    fvf,     stride,
                    nullptr, static_cast<const BYTE*>(data),
                    nullptr, nullptr,
                    0,       0,
                    0};
    return Draw(draw, primitives);
}

// Draws from the caller's vertices and indices, both unbound from device buffers. All indices are
// checked before anything changes, so a refused draw leaves the bound stream and indices in place.
HRESULT IDirect3DDevice8::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                 UINT primitives, const void* indices, D3DFORMAT indexFormat,
                                                 const void* data, UINT stride)
{
    Log(MeDeviceCall::kDrawIndexedPrimitiveUP, type, primitives, vertices);
    const DWORD fvf = mState.mVertexShader;
    if (!IsPrimitiveType(type) || data == nullptr || indices == nullptr || MrFVFStride(fvf) == 0 ||
        stride < MrFVFStride(fvf) || (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    if (primitives > kMaxPrimitives)
        return Refuse(MeDeviceCall::kDrawIndexedPrimitiveUP, MeRefusedDraw::kTooManyPrimitives,
                      "%u primitives, past the %u one draw takes", primitives, kMaxPrimitives);
    const UINT indexSize = indexFormat == D3DFMT_INDEX32 ? 4 : 2;
    const UINT count = MrPrimitiveVertexCount(type, primitives);
    // The caller vouches for minIndex + vertices vertices; indices outside them are refused.
    for (UINT i = 0; i < count; ++i) {
        DWORD index = 0;
        std::memcpy(&index, static_cast<const BYTE*>(indices) + std::size_t(i) * indexSize, indexSize);
        // Subtracting after the first comparison avoids adding minIndex + vertices, which could
        // wrap. With minIndex 4 and 8 vertices, indices 4 to 11 pass, and 12 is refused because 12
        // - 4 is not below 8.
        if (index < minIndex || index - minIndex >= vertices)
            return Refuse(MeDeviceCall::kDrawIndexedPrimitiveUP, MeRefusedDraw::kIndexPastVertices,
                          "index %u lies outside the %u vertices from %u that the call names", index,
                          vertices, minIndex);
    }
    UnbindStreams(true);
    // The vertex pointer is that of vertex 0, not of minIndex, so the indices are used without an
    // offset.
    MtDrawCall draw{type,      count,
                    fvf,       stride,
                    nullptr,   static_cast<const BYTE*>(data),
                    nullptr,   static_cast<const BYTE*>(indices),
                    indexSize, 0,
                    0};
    return Draw(draw, primitives);
}

// Base version: there is nothing to free, so the handle is only put back to its empty value.
void IDirect3DDevice8::ForgetBackendHandle(MtBackendHandle& handle)
{
    handle = {};
}
void IDirect3DDevice8::BackendClear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) {}
void IDirect3DDevice8::BackendDraw(const MtDrawCall&) {}
HRESULT IDirect3DDevice8::BackendPresent()
{
    return D3D_OK;
}
void IDirect3DDevice8::BackendReset(D3DPRESENT_PARAMETERS&) {}
void IDirect3DDevice8::BackendGammaRamp(const D3DGAMMARAMP&) {}

// Reports plain one-pixel points, which keeps GetDeviceCaps from offering a per-vertex point size.
float IDirect3DDevice8::BackendMaxPointSize() const
{
    return 1.0f;
}

// Adds up the bytes of one vertex with the given format, and returns 0 for formats that are not
// drawn, which the draw methods treat as an invalid call. A position with normal, diffuse colour
// and one coordinate set takes 12 + 12 + 4 + 8 = 36 bytes.
UINT MrFVFStride(DWORD fvf)
{
    // Only two-component coordinate sets are drawn: the coordinate size bits must be 0.
    if ((fvf >> 16) != 0)
        return 0;
    UINT size = 0;
    // The position is an enumerated field, so it is compared as a whole under its mask. Formats
    // with blend weights, or with no position, end in the default case.
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
        size = 12;
        break;
    case D3DFVF_XYZRHW:
        size = 16;
        break;
    default:
        return 0;
    }
    if (fvf & D3DFVF_NORMAL)
        size += 12;
    if (fvf & D3DFVF_PSIZE)
        size += 4;
    if (fvf & D3DFVF_DIFFUSE)
        size += 4;
    if (fvf & D3DFVF_SPECULAR)
        size += 4;
    // The set count is a number held in a bit field, not a flag; two sets add 16 bytes, as each
    // holds two floats.
    size += 8 * ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    return size;
}
