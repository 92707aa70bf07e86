/*
 * Checks the state wrapper against a recording device that the fixture installs as the driver's
 * device: what it forwards, what it skips and which earlier value it sends back. Each test starts
 * from values written straight to the device, then reads the outcome from the device's write log
 * or from the wrapper's static tables. The fixture does not reset those tables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"

namespace {

struct DxStatesTest : ::testing::Test {
    McRecordingDevice* device = nullptr;

    DxStatesTest()
    {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        device = new McRecordingDevice(parameters);
        device->RecordCalls();
        McGraphicsDriver::mpDevice = device;
        device->SetRenderState(D3DRS_ALPHAREF, 0);
        device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    ~DxStatesTest() override
    {
        // Cleared before the release, so the static pointer does not outlive the fixture's
        // reference.
        McGraphicsDriver::mpDevice = nullptr;
        device->Release();
    }
    std::vector<DWORD> Writes(D3DRENDERSTATETYPE state) const
    {
        std::vector<DWORD> all = device->RenderStateWrites(state);
        // Needs at least one logged write, so it works only for states the constructor sets.
        all.erase(all.begin()); // the fixture's own start value
        return all;
    }
};

TEST_F(DxStatesTest, SetSkipsAnEqualValueAndRestoreSendsTheEarlierValue)
{
    // D3D_OK is also 0, so the return value alone cannot show a skip; the empty write log does.
    EXPECT_EQ(McDxStates::SetRenderState(D3DRS_ALPHAREF, 0), 0);
    EXPECT_EQ(McDxStates::RestoreRenderState(D3DRS_ALPHAREF), 0);
    EXPECT_TRUE(Writes(D3DRS_ALPHAREF).empty());

    EXPECT_EQ(McDxStates::SetRenderState(D3DRS_ALPHAREF, 1), D3D_OK);
    McDxStates::RestoreRenderState(D3DRS_ALPHAREF);
    EXPECT_EQ(Writes(D3DRS_ALPHAREF), (std::vector<DWORD>{1, 0}));
}

TEST_F(DxStatesTest, OneEarlierValuePerStateAndRestoreRepeats)
{
    McDxStates::SetRenderState(D3DRS_ALPHAREF, 1);
    McDxStates::SetRenderState(D3DRS_ALPHAREF, 2);
    McDxStates::RestoreRenderState(D3DRS_ALPHAREF);
    McDxStates::RestoreRenderState(D3DRS_ALPHAREF);
    // Setting 2 over 1 makes 1 the earlier value and loses the fixture's 0. Restoring does not use
    // it up, so 1 is sent twice.
    EXPECT_EQ(Writes(D3DRS_ALPHAREF), (std::vector<DWORD>{1, 2, 1, 1}));
}

TEST_F(DxStatesTest, SetSeesValuesSentToTheDeviceDirectly)
{
    McDxStates::SetRenderState(D3DRS_ALPHAREF, 5);
    device->SetRenderState(D3DRS_ALPHAREF, 7);
    McDxStates::SetRenderState(D3DRS_ALPHAREF, 5);
    McDxStates::RestoreRenderState(D3DRS_ALPHAREF);
    // The second 5 is sent because the device holds 7 by then. A comparison with the wrapper's own
    // last 5 would have skipped it.
    EXPECT_EQ(Writes(D3DRS_ALPHAREF), (std::vector<DWORD>{5, 7, 5, 7}));
}

TEST_F(DxStatesTest, StagesAboveZeroShareTheStageOneTables)
{
    McDxStates::SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
    EXPECT_EQ(McDxStates::sTextureStates1[D3DTSS_COLOROP], MtULong(D3DTOP_DISABLE));
    EXPECT_EQ(McDxStates::sPrevTextureStates1[D3DTSS_COLOROP], MtULong(D3DTOP_MODULATE));
    EXPECT_EQ(device->StageStateWrites(2, D3DTSS_COLOROP).back(), DWORD(D3DTOP_DISABLE));

    // A marker planted in the shared table shows that reading stage 2 neither answers from it nor
    // overwrites it.
    McDxStates::sTextureStates1[D3DTSS_ALPHAOP] = 0x1234;
    MtULong value = 0;
    McDxStates::GetTextureStageState(2, D3DTSS_ALPHAOP, &value);
    EXPECT_NE(value, 0x1234u);
    EXPECT_EQ(McDxStates::sTextureStates1[D3DTSS_ALPHAOP], 0x1234u);

    McDxStates::GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(McDxStates::sTextureStates0[D3DTSS_ALPHAOP], value);
}

} // namespace
