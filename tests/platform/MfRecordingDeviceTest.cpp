/*
 * Exercises the recording Direct3D 8 device and the IDirect3D8 object that creates it, with no
 * window behind them. The fixture tests write through the device's setters and draws, then read
 * the outcome back through its getters, its State() and its counters. Accepted changes, calls made
 * and logged writes are separate tallies, and the log fills only once RecordCalls has been called.
 * A lost device has to be made resettable and then Reset before it presents again. The last two
 * tests create the device through CreateDevice, once from an IDirect3D8 built by hand and once
 * through Direct3DCreate8.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "platform/d3d/MfDirect3D8.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "platform/window/MfVideoBackend.h"

namespace {

// The braces zero each field not set here. Passing 0 for both sizes is a case of its own:
// CreateDevice then takes the display mode's size, as the headless test checks.
D3DPRESENT_PARAMETERS Parameters(UINT width = 640, UINT height = 480)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    return parameters;
}

// The framework builds a fresh fixture for each test, so states and counters never carry over from
// one to the next. The destructor gives up the fixture's own reference, so a test must not release
// the device itself.
struct DeviceTest : ::testing::Test {
    McRecordingDevice* device = new McRecordingDevice(Parameters());
    ~DeviceTest() override { device->Release(); }
};

DWORD RenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE state)
{
    // The filler is no value a test here expects, so a getter that returned D3D_OK without writing
    // would fail the comparison instead of passing as a plausible 0.
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device->GetRenderState(state, &value), D3D_OK);
    return value;
}

DWORD StageState(IDirect3DDevice8* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type)
{
    // Filled for the same reason as in RenderState: several stage defaults are small numbers that
    // an unwritten 0 could be taken for.
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device->GetTextureStageState(stage, type, &value), D3D_OK);
    return value;
}

} // namespace

TEST_F(DeviceTest, StartsFromDirect3DDefaults)
{
    // Float states travel as the bits of the float in a DWORD, so the fog end is compared as the
    // bit pattern of 1.0f and not as the integer 1.
    const struct {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } renderDefaults[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_ZWRITEENABLE, TRUE},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_LIGHTING, TRUE},
        {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_COLORVERTEX, TRUE},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
        {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
        {D3DRS_LOCALVIEWER, TRUE},
        {D3DRS_NORMALIZENORMALS, FALSE},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHAREF, 0},
        {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_FOGENABLE, FALSE},
        {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
        {D3DRS_FOGEND, std::bit_cast<DWORD>(1.0f)},
        {D3DRS_ZBIAS, 0},
        {D3DRS_AMBIENT, 0},
        {D3DRS_SOFTWAREVERTEXPROCESSING, FALSE},
    };
    // All rows fail at the same source line, so the message carries the state's number to tell
    // them apart.
    for (const auto& expected : renderDefaults)
        EXPECT_EQ(RenderState(device, expected.state), expected.value) << "render state " << expected.state;

    // Only stage 0 starts out combining a texture; the colour and alpha operations of stage 1
    // start disabled. The default texture coordinate index is the stage's own number, which is why
    // the rows for stages 0 and 1 expect 0 and 1.
    const struct {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    } stageDefaults[] = {
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE},   {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {0, D3DTSS_COLORARG2, D3DTA_CURRENT},   {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
        {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},   {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
        {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},    {1, D3DTSS_TEXCOORDINDEX, 1},
        {0, D3DTSS_TEXCOORDINDEX, 0},           {0, D3DTSS_MAGFILTER, D3DTEXF_POINT},
        {0, D3DTSS_MINFILTER, D3DTEXF_POINT},   {0, D3DTSS_MIPFILTER, D3DTEXF_NONE},
        {1, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP}, {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    };
    for (const auto& expected : stageDefaults)
        EXPECT_EQ(StageState(device, expected.stage, expected.type), expected.value)
            << "stage " << expected.stage << " state " << expected.type;

    // With no SetViewport call yet, the viewport covers the whole 640 by 480 back buffer the
    // fixture asked for, over the full depth range.
    D3DVIEWPORT8 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 640u);
    EXPECT_EQ(viewport.Height, 480u);
    EXPECT_EQ(viewport.MinZ, 0.0f);
    EXPECT_EQ(viewport.MaxZ, 1.0f);
}

TEST_F(DeviceTest, SettingTheHeldValueChangesNothingButIsCounted)
{
    // Without this the writes are counted but not kept, and the RenderStateWrites and
    // StageStateWrites checks below would find nothing.
    device->RecordCalls();
    // Starts the tallies at zero and leaves recording on, as the logged writes below show.
    device->ResetCounts();
    // Lighting starts as TRUE, so this write is a call but not a change.
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, TRUE), D3D_OK);
    EXPECT_EQ(device->StateChanges(), 0u);
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    EXPECT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X), D3D_OK);
    EXPECT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X), D3D_OK);
    // Five calls, two changes: lighting from TRUE to FALSE, and the colour operation of stage 1
    // from disabled to MODULATE2X. The other three wrote what was already held.
    EXPECT_EQ(device->StateChanges(), 2u);
    EXPECT_EQ(device->CallCount(MeDeviceCall::kSetRenderState), 3u);
    EXPECT_EQ(device->CallCount(MeDeviceCall::kSetTextureStageState), 2u);
    // The log keeps repeated writes too, in call order, so a test can see redundant traffic that
    // the change count hides.
    EXPECT_EQ(device->RenderStateWrites(D3DRS_LIGHTING), (std::vector<DWORD>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(device->StageStateWrites(1, D3DTSS_COLOROP),
              (std::vector<DWORD>{D3DTOP_MODULATE2X, D3DTOP_MODULATE2X}));
    // This helper makes the single GetRenderState call counted at the end of the test; another
    // read before that check would change the expected number.
    EXPECT_EQ(RenderState(device, D3DRS_LIGHTING), DWORD(FALSE));
    EXPECT_EQ(StageState(device, 1, D3DTSS_COLOROP), DWORD(D3DTOP_MODULATE2X));
    // Reading costs a call count and nothing else.
    EXPECT_EQ(device->CallCount(MeDeviceCall::kGetRenderState), 1u);
}

TEST_F(DeviceTest, RefusesStatesAndStagesOutsideItsTables)
{
    DWORD value = 0;
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(256), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetRenderState(D3DRENDERSTATETYPE(1000), &value), D3DERR_INVALIDCALL);
    // Stages run from 0 to 7, so 8 is the first one outside.
    EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(40), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LightEnable(kD3DLightIndices, TRUE), D3DERR_INVALIDCALL);
    // 5 falls in the gap between the projection transform (3) and the first texture transform
    // (16). The matrix passed is a real one, so only the transform's number can be the cause of
    // the refusal.
    EXPECT_EQ(device->SetTransform(D3DTRANSFORMSTATETYPE(5), &device->State().mWorld), D3DERR_INVALIDCALL);
    // The counts were not reset in this test, so this also shows that filling in the defaults at
    // construction does not count as a change.
    EXPECT_EQ(device->StateChanges(), 0u);
}

TEST_F(DeviceTest, KeepsTransformsLightsMaterialAndViewport)
{
    D3DMATRIX view{};
    view._11 = view._22 = view._33 = view._44 = 2.0f;
    view._41 = 7.0f;
    ASSERT_EQ(device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    // A copy of the held world matrix, so editing it leaves the device alone. For two-component
    // texture coordinates the translation sits in the third row, hence _31.
    D3DMATRIX scroll = device->State().mWorld;
    scroll._31 = 0.25f;
    ASSERT_EQ(device->SetTransform(D3DTS_TEXTURE1, &scroll), D3D_OK);
    D3DMATRIX read{};
    ASSERT_EQ(device->GetTransform(D3DTS_VIEW, &read), D3D_OK);
    EXPECT_EQ(read._41, 7.0f);
    // The same variable is read into again: the 0.25 has to come from the texture slot, as the
    // view matrix left 0 in _31.
    ASSERT_EQ(device->GetTransform(D3DTS_TEXTURE1, &read), D3D_OK);
    EXPECT_EQ(read._31, 0.25f);

    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {1.0f, 0.5f, 0.25f, 0.0f};
    light.Range = 10000.0f;
    light.Attenuation0 = 1.0f;
    // Slots 0 to 2 have not been set, so a light can go into any slot in range without filling
    // those before it.
    ASSERT_EQ(device->SetLight(3, &light), D3D_OK);
    ASSERT_EQ(device->LightEnable(3, TRUE), D3D_OK);
    D3DLIGHT8 readLight{};
    // Starts as FALSE so that the TRUE expected below can only come from the device.
    BOOL enabled = FALSE;
    ASSERT_EQ(device->GetLight(3, &readLight), D3D_OK);
    ASSERT_EQ(device->GetLightEnable(3, &enabled), D3D_OK);
    EXPECT_EQ(readLight.Diffuse.g, 0.5f);
    EXPECT_EQ(enabled, TRUE);
    // A light of no valid type is refused and the slot keeps what it held.
    D3DLIGHT8 bad{};
    EXPECT_EQ(device->SetLight(3, &bad), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->GetLight(3, &readLight), D3D_OK);
    EXPECT_EQ(readLight.Type, D3DLIGHT_POINT);

    // Ends exactly at the back buffer's edges: 100 + 540 = 640 and 50 + 430 = 480.
    const D3DVIEWPORT8 viewport{100, 50, 640 - 100, 480 - 50, 0.0f, 1.0f};
    EXPECT_EQ(device->SetViewport(&viewport), D3D_OK);
    // With the offset, the right edge would be 100 + 640 = 740, past 640, so the whole viewport is
    // refused rather than clipped.
    const D3DVIEWPORT8 outside{100, 50, 640, 480, 0.0f, 1.0f};
    EXPECT_EQ(device->SetViewport(&outside), D3DERR_INVALIDCALL);
    D3DVIEWPORT8 readViewport{};
    ASSERT_EQ(device->GetViewport(&readViewport), D3D_OK);
    // Still the first viewport: the refused one left nothing behind.
    EXPECT_EQ(readViewport.X, 100u);
    EXPECT_EQ(readViewport.Width, 540u);
}

TEST_F(DeviceTest, DrawsCountPrimitivesAndRefuseReadsOutsideTheirBuffers)
{
    IDirect3DVertexBuffer8* vertices = nullptr;
    // Room for six vertices of 16 bytes, 96 in all; the draws below are measured against those
    // six.
    ASSERT_EQ(device->CreateVertexBuffer(16 * 6, D3DUSAGE_WRITEONLY, 0x42, D3DPOOL_MANAGED, &vertices),
              D3D_OK);
    IDirect3DIndexBuffer8* indices = nullptr;
    // Twelve bytes hold the six 16-bit indices written next.
    ASSERT_EQ(device->CreateIndexBuffer(12, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices),
              D3D_OK);
    BYTE* bytes = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &bytes, 0), D3D_OK);
    // The first triangle (0, 1, 2) fits the six vertices and the second (3, 4, 9) does not, so one
    // buffer serves both the accepted and the refused indexed draw.
    const WORD list[6] = {0, 1, 2, 3, 4, 9};
    std::memcpy(bytes, list, sizeof(list));
    ASSERT_EQ(indices->Unlock(), D3D_OK);
    // An Unlock with no lock open is an error, not a harmless repeat.
    EXPECT_EQ(indices->Unlock(), D3DERR_INVALIDCALL);

    // In Direct3D 8 a fixed vertex format is set through SetVertexShader. This one takes 12 bytes
    // of position and 4 of colour, 16 in all, the stride bound next.
    ASSERT_EQ(device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, vertices, 16), D3D_OK);
    ASSERT_EQ(device->SetIndices(indices, 0), D3D_OK);
    // Two triangles, and then three lines, each read exactly vertices 0 to 5.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_LINELIST, 0, 3), D3D_OK);
    // Starting at 1, two triangles would read vertices 1 to 6, one past the last.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 1), D3D_OK);
    // The second triangle names vertex 9 of a six-vertex buffer.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3DERR_INVALIDCALL);
    // A stride below the format's vertex size is refused.
    ASSERT_EQ(device->SetStreamSource(0, vertices, 12), D3D_OK);
    // The short stride was accepted when it was bound; it is the draw that checks it against the
    // 16 bytes of the format, so even a single point is refused.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3DERR_INVALIDCALL);
    // Refused draws add no primitives, not even the valid first triangle of the indexed draw that
    // failed.
    EXPECT_EQ(device->DrawnPrimitives(), 2u + 3u + 1u);
    // Calls are counted whether or not they are accepted: two that drew and two that were refused.
    // Indexed draws are not in this count.
    EXPECT_EQ(device->CallCount(MeDeviceCall::kDrawPrimitive), 4u);

    // The device holds what is bound: releasing the caller's references keeps them alive.
    vertices->Release();
    indices->Release();
    ASSERT_NE(device->State().mStream, nullptr);
    EXPECT_EQ(device->State().mStream->Size(), 96u);
    // Unbinding gives up the device's references, the last ones left. While bound, the buffers and
    // the device would keep each other alive past the fixture's Release.
    ASSERT_EQ(device->SetStreamSource(0, nullptr, 0), D3D_OK);
    ASSERT_EQ(device->SetIndices(nullptr, 0), D3D_OK);
}

TEST_F(DeviceTest, LostDeviceSkipsDrawingUntilResetRestoresTheDefaults)
{
    // Any value other than the default will do: it makes the restoring done by Reset visible
    // further down.
    ASSERT_EQ(device->SetRenderState(D3DRS_ZENABLE, D3DZB_USEW), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->LoseDevice();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS parameters = Parameters(800, 600);
    // While the device is merely lost, Reset fails as well; only after MakeResettable does it
    // succeed.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // A Present that fails is not counted as a presented frame.
    EXPECT_EQ(device->Presents(), 0u);

    device->MakeResettable();
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // The scene opened before the loss can still be closed in this state, and it is closed before
    // Reset.
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(RenderState(device, D3DRS_ZENABLE), DWORD(D3DZB_TRUE));
    D3DVIEWPORT8 viewport{};
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    // The viewport follows the new back buffer instead of keeping the 640 of the old one.
    EXPECT_EQ(viewport.Width, 800u);

    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device->Presents(), 1u);
}

TEST_F(DeviceTest, TexturesHaveTheirLevelChainAndLockInsideTheirLevels)
{
    IDirect3DTexture8* texture = nullptr;
    // Asking for 0 levels gives the full chain: 64x16, 32x8, 16x4, 8x2, 4x1, 2x1 and 1x1, seven
    // levels.
    ASSERT_EQ(device->CreateTexture(64, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 7u);
    D3DSURFACE_DESC desc{};
    // Halving 16 six times would give 0; each side stops at 1 instead.
    ASSERT_EQ(texture->GetLevelDesc(6, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(desc.Height, 1u);
    EXPECT_EQ(texture->GetLevelDesc(7, &desc), D3DERR_INVALIDCALL);
    D3DLOCKED_RECT locked{};
    const RECT inside{4, 2, 8, 4};
    ASSERT_EQ(texture->LockRect(0, &locked, &inside, 0), D3D_OK);
    // The pitch is a full row of the level, 64 pixels of 4 bytes, although the locked rectangle is
    // only 4 pixels wide.
    EXPECT_EQ(locked.Pitch, 256);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    // One column too wide: the right edge may be at most 64.
    const RECT outside{0, 0, 65, 16};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    EXPECT_EQ(texture->Release(), 1u); // the device still holds it
    // This drops the last reference, so texture must not be used after it.
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    IDirect3DTexture8* palettised = nullptr;
    EXPECT_EQ(device->CreateTexture(64, 64, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &palettised),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(palettised, nullptr);
    IDirect3DTexture8* dxt = nullptr;
    ASSERT_EQ(device->CreateTexture(10, 6, 1, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &dxt), D3D_OK);
    ASSERT_EQ(dxt->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Compressed levels are stored in 4x4 blocks of 16 bytes for DXT5. A width of 10 rounds up to
    // 3 blocks, giving a pitch of 48 bytes.
    EXPECT_EQ(locked.Pitch, 3 * 16);
    dxt->Release();
}

TEST(Direct3DTest, AdapterIsNeutralAndOffersUsableModes)
{
    // The second argument lists the modes on offer and the third is the display's current mode,
    // which need not be in the list: here it differs from the listed 1024x768 in rate and format.
    IDirect3D8* d3d = new IDirect3D8(MeD3DBackend::kRecording,
                                     {{800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 75, D3DFMT_R5G6B5}},
                                     {1024, 768, 60, D3DFMT_X8R8G8B8});
    D3DADAPTER_IDENTIFIER8 identifier{};
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &identifier), D3D_OK);
    for (DWORD vendor : {0x8086u, 0x1F96u, 0x1002u})
        EXPECT_NE(identifier.VendorId, vendor);
    // Both ends of the range are excluded; an adapter that reported any device id within it would
    // fail.
    EXPECT_FALSE(identifier.DeviceId >= 0x5144 && identifier.DeviceId <= 0x514C);
    // The count takes in modes of every colour format, so the 16-bit one counts beside the 32-bit
    // one.
    EXPECT_EQ(d3d->GetAdapterModeCount(0), 2u);
    D3DCAPS8 caps{};
    ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
    EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_FALSE(caps.DevCaps & D3DDEVCAPS_PUREDEVICE);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_ALPHA);
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE), D3D_OK);
    // The formats are the ones just accepted for the HAL device, so the device type alone decides.
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                     D3DRTYPE_SURFACE, D3DFMT_D24S8),
              D3D_OK);
    EXPECT_EQ(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D24S8),
              D3D_OK);

    std::vector<D3DDISPLAYMODE> many(400, D3DDISPLAYMODE{800, 600, 60, D3DFMT_X8R8G8B8});
    IDirect3D8* bounded = new IDirect3D8(MeD3DBackend::kRecording, many, many[0]);
    // The count is bounded by the constant, not by the length of the list handed in.
    EXPECT_EQ(bounded->GetAdapterModeCount(0), kD3DMaxDisplayModes);
    bounded->Release();

    D3DPRESENT_PARAMETERS parameters = Parameters(800, 600);
    IDirect3DDevice8* device = nullptr;
    // The window is null: the recording backend needs none.
    ASSERT_EQ(
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &parameters, &device),
        D3D_OK);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->PresentParameters().BackBufferWidth, 800u);
    device->Release();
    d3d->Release();
}

TEST(Direct3DTest, HeadlessBackendGivesTheRecordingDevice)
{
    MrSetVideoBackend(MeVideoBackend::kNull);
    // A version number other than D3D_SDK_VERSION yields no object, so callers have to check for
    // null.
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION - 1), nullptr);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->Backend(), MeD3DBackend::kRecording);
    D3DPRESENT_PARAMETERS parameters = Parameters(0, 0);
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
                                &device),
              D3D_OK);
    // The counters and the log belong to the recording class and not to the interface, so the cast
    // both proves which device was made and gives access to them.
    auto* recorder = dynamic_cast<McRecordingDevice*>(device);
    ASSERT_NE(recorder, nullptr);
    // A back buffer of no size takes the display's.
    EXPECT_EQ(device->PresentParameters().BackBufferWidth, 1024u);
    // The game's frames are counted, not logged, until someone asks for the log.
    for (DWORD value : {FALSE, TRUE})
        device->SetRenderState(D3DRS_LIGHTING, value);
    EXPECT_EQ(recorder->CallCount(MeDeviceCall::kSetRenderState), 2u);
    EXPECT_TRUE(recorder->Calls().empty());
    recorder->RecordCalls();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Only the write made after RecordCalls is there; the two earlier ones were counted but cannot
    // be recovered.
    EXPECT_EQ(recorder->RenderStateWrites(D3DRS_LIGHTING), std::vector<DWORD>{FALSE});
    device->Release();
    d3d->Release();
}
