#pragma once
// The device the renderer draws through, with the Direct3D 8 names and semantics it
// relies on. This class holds the whole device state (every render state, texture-stage
// state, transform, light, material, viewport and binding) starting from Direct3D 8's
// defaults, so reading a state never reaches the backend; a state set to the value it
// already holds changes nothing. The two backends derive from it: the GL device draws,
// the recording device only remembers. Both count every call.

#include <array>
#include <vector>

#include "platform/d3d/MfDirect3DIndexBuffer8.h"
#include "platform/d3d/MfDirect3DTexture8.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"

// Every device call, for the counts and the log.
enum class MeDeviceCall : std::uint8_t {
    kTestCooperativeLevel,
    kReset,
    kPresent,
    kGetDeviceCaps,
    kSetGammaRamp,
    kGetGammaRamp,
    kCreateTexture,
    kCreateVertexBuffer,
    kCreateIndexBuffer,
    kBeginScene,
    kEndScene,
    kClear,
    kSetTransform,
    kGetTransform,
    kSetViewport,
    kGetViewport,
    kSetMaterial,
    kGetMaterial,
    kSetLight,
    kGetLight,
    kLightEnable,
    kGetLightEnable,
    kSetRenderState,
    kGetRenderState,
    kSetTexture,
    kGetTexture,
    kSetTextureStageState,
    kGetTextureStageState,
    kSetVertexShader,
    kGetVertexShader,
    kSetStreamSource,
    kSetIndices,
    kDrawPrimitive,
    kDrawIndexedPrimitive,
    kDrawPrimitiveUP,
    kDrawIndexedPrimitiveUP,
    kCount
};

// One logged call with its leading arguments (state numbers, values, counts).
struct MtDeviceCall {
    MeDeviceCall mCall;
    DWORD mArgs[4];
};

enum class MeDeviceStatus : std::uint8_t { kWorking, kLost, kNotReset };

// Groups of state that changed since the backend last looked.
enum MeDeviceDirty : DWORD {
    kDirtyRenderStates = 1u << 0,
    kDirtyStageStates = 1u << 1,
    kDirtyWorld = 1u << 2,
    kDirtyView = 1u << 3,
    kDirtyProjection = 1u << 4,
    kDirtyTextureTransforms = 1u << 5,
    kDirtyViewport = 1u << 6,
    kDirtyMaterial = 1u << 7,
    kDirtyLights = 1u << 8,
    kDirtyTextures = 1u << 9,
    kDirtyAll = 0x3FF
};

// Light indices the device keeps; Direct3D draws with at most 8 of them enabled.
constexpr DWORD kD3DLightIndices = 32;

struct MtDeviceState {
    std::array<DWORD, kD3DRenderStateCount> mRender;
    std::array<std::array<DWORD, kD3DTextureStateCount>, kD3DStageCount> mStage;
    D3DMATRIX mWorld, mView, mProjection;
    std::array<D3DMATRIX, kD3DStageCount> mTextureTransform;
    D3DVIEWPORT8 mViewport;
    D3DMATERIAL8 mMaterial;
    std::array<D3DLIGHT8, kD3DLightIndices> mLights;
    std::array<bool, kD3DLightIndices> mLightEnabled;
    std::array<IDirect3DTexture8*, kD3DStageCount> mTextures;
    IDirect3DVertexBuffer8* mStream;
    UINT mStreamStride;
    IDirect3DIndexBuffer8* mIndices;
    UINT mBaseVertex;
    DWORD mVertexShader;
};

// What one draw hands the backend: where the vertices and indices are, already checked
// against the bytes that hold them.
struct MtDrawCall {
    D3DPRIMITIVETYPE mType;
    UINT mVertexCount; // vertices the primitives use (non-indexed) or indices read
    DWORD mFVF;
    UINT mStride;
    IDirect3DVertexBuffer8* mVertexBuffer; // null for the "UP" draws
    const BYTE* mVertices;                 // first vertex of the draw (first addressable one when indexed)
    IDirect3DIndexBuffer8* mIndexBuffer;   // null for non-indexed draws and "UP" draws
    const BYTE* mIndices;                  // first index, or null for non-indexed draws
    UINT mIndexSize;
    UINT mFirstVertex; // vertex offset into mVertexBuffer of mVertices
    UINT mFirstIndex;  // index offset into mIndexBuffer of mIndices
};

// Why a draw was left out. Each kind is named once a device for each draw call, in the
// platform log (MfPlatformLog.h), with the counts of its first draw.
enum class MeRefusedDraw : std::uint8_t {
    kTooManyPrimitives, // past the device's MaxPrimitiveCount, so that no vertex count wraps
    kPastVertices,      // vertices past the bound vertex buffer
    kPastIndices,       // indices past the bound index buffer
    kIndexPastVertices, // an index naming a vertex past the buffer, or outside those the call names
    kCount
};

// Direct3D 8's default render and texture-stage states.
DWORD MrD3DDefaultRenderState(DWORD state);
DWORD MrD3DDefaultStageState(DWORD stage, DWORD type);
// The caps every device reports: one hardware device with transform and lighting.
D3DCAPS8 MrQuarvineDeviceCaps(D3DDEVTYPE type);
UINT MrPrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitives);

class IDirect3DDevice8 : public IUnknown {
public:
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirty);
    HRESULT GetDeviceCaps(D3DCAPS8* caps);
    void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp);
    void GetGammaRamp(D3DGAMMARAMP* ramp);

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer);

    HRESULT BeginScene();
    HRESULT EndScene();
    // Rectangles and the whole-target clear are clipped to the viewport, as Direct3D does.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport);
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT GetMaterial(D3DMATERIAL8* material);
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
    HRESULT GetLight(DWORD index, D3DLIGHT8* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable);

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture);
    // Adds a reference to the texture handed out, as Direct3D does.
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture);

    // The fixed-function pipeline takes a flexible vertex format as its "shader".
    HRESULT SetVertexShader(DWORD fvf);
    HRESULT GetVertexShader(DWORD* fvf);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex);

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT startIndex,
                                 UINT primitives);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT stride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices, UINT primitives,
                                   const void* indices, D3DFORMAT indexFormat, const void* data, UINT stride);

    // Platform side: the state, the counts, the log and the lost-device switch for tests.
    const MtDeviceState& State() const { return mState; }
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return mParameters; }
    std::uint32_t CallCount(MeDeviceCall call) const { return mCallCounts[std::size_t(call)]; }
    // State writes that changed a value (writes of the value already held are not counted).
    std::uint32_t StateChanges() const { return mStateChanges; }
    std::uint32_t DrawnPrimitives() const { return mDrawnPrimitives; }
    bool InScene() const { return mInScene; }
    MeDeviceStatus Status() const { return mStatus; }
    // The device becomes lost (as when a full-screen game loses the display), then
    // resettable; Reset brings it back with every state at its default.
    void LoseDevice() { mStatus = MeDeviceStatus::kLost; }
    void MakeResettable()
    {
        if (mStatus == MeDeviceStatus::kLost)
            mStatus = MeDeviceStatus::kNotReset;
    }
    void ResetCounts();

    // The backend's copy of a resource that is being destroyed.
    virtual void ForgetBackendHandle(MtBackendHandle& handle);

protected:
    explicit IDirect3DDevice8(const D3DPRESENT_PARAMETERS& parameters);
    ~IDirect3DDevice8() override;

    DWORD TakeDirty()
    {
        const DWORD dirty = mDirty;
        mDirty = 0;
        return dirty;
    }
    void Log(MeDeviceCall call, DWORD a = 0, DWORD b = 0, DWORD c = 0, DWORD d = 0)
    {
        ++mCallCounts[std::size_t(call)];
        if (!mKeepLog)
            return;
        // A long headless run keeps only its recent calls.
        if (mLog.size() >= kLogLimit)
            mLog.erase(mLog.begin(), mLog.begin() + kLogLimit / 2);
        mLog.push_back({call, {a, b, c, d}});
    }

    static constexpr std::size_t kLogLimit = std::size_t(1) << 20;

    virtual void BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                              DWORD stencil);
    virtual void BackendDraw(const MtDrawCall& draw);
    virtual HRESULT BackendPresent();
    // A backend that cannot make a back buffer of the parameters' size makes one it can and
    // writes its size into them.
    virtual void BackendReset(D3DPRESENT_PARAMETERS& parameters);
    virtual void BackendGammaRamp(const D3DGAMMARAMP& ramp);
    // The largest point sprite the backend draws, in pixels; 1 when it draws none (a point
    // list is then plain points), as Direct3D's caps report it.
    virtual float BackendMaxPointSize() const;

    bool mKeepLog = false;
    std::vector<MtDeviceCall> mLog;

private:
    void SetDefaultState();
    void ReleaseBindings();
    void UnbindStreams(bool indices);
    HRESULT Draw(MtDrawCall& draw, UINT primitives);
    // D3DERR_INVALIDCALL, with the draw named the first time this call is refused for why.
    HRESULT Refuse(MeDeviceCall call, MeRefusedDraw why, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    MtDeviceState mState{};
    D3DPRESENT_PARAMETERS mParameters;
    D3DGAMMARAMP mGammaRamp{};
    std::array<std::uint32_t, std::size_t(MeDeviceCall::kCount)> mCallCounts{};
    std::uint32_t mStateChanges = 0;
    std::uint32_t mDrawnPrimitives = 0;
    DWORD mDirty = kDirtyAll;
    bool mInScene = false;
    MeDeviceStatus mStatus = MeDeviceStatus::kWorking;
    static constexpr std::size_t kDrawCalls = 4;
    std::array<bool, kDrawCalls * std::size_t(MeRefusedDraw::kCount)> mNamedRefusals{};
};
