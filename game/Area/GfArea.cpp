#include "Area/GfArea.h"

#include "Object/GfEventManager.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"

namespace {

// The single-precision value nearest to -1.5707981, a little past a quarter turn.
constexpr float kModelToWorldTurn = -1.5707981f;

} // namespace

GcArea::GcArea(const char* name, McIdentifier areaID, const McPoint3d&, const char* directory,
               McIdentifier ownerAreaID, bool)
    : McRenderNodeGroup(nullptr, nullptr, areaID, kEnabled | kVisible)
{
    McFixedStringTemplate<64> modelPath;
    if (directory) {
        McFixedStringTemplate<32> suffix;
        suffix.Format("/Xs/%s", name);
        modelPath = directory;
        modelPath += suffix;
    } else {
        modelPath.Format("Data/areas/%.4s/%.4s.SHM", name, name);
    }
    mModel = McDrawableModel::Create(modelPath.c_str());
    if (mModel)
        mModel->Optimize(McGraphicsDriver::mpContext);

    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    D3DMATRIX turn;
    D3DUtil_SetRotateXMatrix(turn, kModelToWorldTurn);
    D3DMath_MatrixMultiply(mAreaMatrix.mMatrix, identity, turn);

    mAreaID = areaID;
    mOwnerAreaID = ownerAreaID;
    mID = McIdentifier(GcEventManager::EventKey(mAreaID, mOwnerAreaID));
}

bool GcArea::Process(double time, double step)
{
    const bool ready = McRenderNodeGroup::Process(time, step);
    mLastTime = time;
    return ready;
}

int GcArea::Render()
{
    if (IDirect3DDevice8* device = McGraphicsDriver::mpDevice)
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    if (mModel)
        mModel->Draw(McGraphicsDriver::mpContext, &mAreaMatrix, 1, float(mLastTime), 0);
    return -1;
}
