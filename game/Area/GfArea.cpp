/*
 * Loads one piece of the world as a drawable model plus collision, and draws it each frame. The
 * long constructor builds the file paths, loads the model, then imports the collision into an
 * octree that GcOctreeDirector keeps; the area holds only a plain pointer to it. Process stores
 * the time that Render later hands to the model. Render shows either the octree or the model, then
 * the flare. The texture and greatest-Z methods pass through to the model and do nothing to it
 * when none was loaded.
 */
#include "Area/GfArea.h"

#include "Area/GfGameUtils.h"
#include "Area/GfGraphicsOptions.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "base/MfError.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"

MR_DEFINE_TYPE_INFO(GcArea, McRenderNode)

namespace {

// The single-precision value nearest to -1.5707981, a little past a quarter turn.
constexpr float kModelToWorldTurn = -1.5707981f;

// Selects the director's main octree; an area with another identifier uses the secondary one.
constexpr McIdentifier kMainArea{MrFourCC("main")};
constexpr McIdentifier kPlants{MrFourCC("plnt")};
constexpr McIdentifier kTrees{MrFourCC("tre1")};

} // namespace

GcArea::GcArea() : McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kEnabled | kVisible)
{
    D3DUtil_SetIdentityMatrix(mAreaMatrix.mMatrix);
}

GcArea::GcArea(const char* name, McIdentifier areaID, const McPoint3d& position, const char* directory,
               McIdentifier ownerAreaID, bool importFlag)
    : McRenderNodeGroup(nullptr, nullptr, areaID, kEnabled | kVisible)
{
    McFixedStringTemplate<64> modelPath;
    McFixedStringTemplate<64> meshPath;
    McFixedStringTemplate<64> octreePath;
    if (directory) {
        McFixedStringTemplate<32> suffix;
        suffix.Format("/Xs/%s", name);
        modelPath = directory;
        modelPath += suffix;
        suffix.Format("/bcls/%s.bcl", name);
        meshPath = directory;
        meshPath += suffix;
        suffix.Format("/bcls/%s.ocl", name);
        octreePath = directory;
        octreePath += suffix;
    } else {
        // Only the first four characters of the name count here: "main" gives
        // Data/areas/main/main.SHM.
        modelPath.Format("Data/areas/%.4s/%.4s.SHM", name, name);
        meshPath.Format("Root/Data/areas/%.4s/%.4s.bcl", name, name);
    }
    mModel = McDrawableModel::Create(modelPath.c_str());
    if (mModel)
        mModel->Optimize(McGraphicsDriver::mpContext);

    D3DMATRIX identity;
    D3DUtil_SetIdentityMatrix(identity);
    D3DMATRIX turn;
    D3DUtil_SetRotateXMatrix(turn, kModelToWorldTurn);
    // The result is the turn alone, with no translation: a model point (0, 0, 1) lands at about
    // (0, 1, 0). The position given to the constructor goes only into the collision's placement
    // below.
    D3DMath_MatrixMultiply(mAreaMatrix.mMatrix, identity, turn);

    // Follows the file being tried, so that the log line names the one that failed; the lambda
    // switches it before the mesh import starts.
    const char* importing = octreePath.c_str();
    const McCatchMessage failure = MrGuard([&] {
        McMatrix placement;
        placement.MakeIdentity();
        placement.Translate(position);
        // The prebuilt image is quicker; a piece that ships only its mesh is built from that.
        if (!GcOctreeDirector::ImportOCL(octreePath.c_str(), areaID, ownerAreaID, importFlag, &placement)) {
            importing = meshPath.c_str();
            GcOctreeDirector::ImportBCL(meshPath.c_str(), areaID, ownerAreaID, importFlag, &placement);
        }
    });
    if (failure.mError != _kNoException) {
        // The import gave back what it built; the piece stands without collision and the game goes on.
        __MrDebugMessageRelease(
            "Collision %s was not loaded (error '%s'): the piece stands without collision", importing,
            MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
        // Leaves before the octree, the identifiers and the flare are set up; the model loaded
        // above stays.
        return;
    }
    // Taken after the import, since the director's octree may be a new one by then. Render repeats
    // this choice, so the two must stay alike.
    mOctree = (areaID == kMainArea ? GcOctreeDirector::sMain : GcOctreeDirector::sSecondary).get();

    mAreaID = areaID;
    mOwnerAreaID = ownerAreaID;
    // Replaces the plain area identifier given to the base class with a key made from area and
    // owner together.
    mID = McIdentifier(GcEventManager::EventKey(mAreaID, mOwnerAreaID));
    if (HasFlare())
        CreateFlare();
}

GcArea::~GcArea()
{
    if (HasFlare())
        RemoveFlare();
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
    if (mRenderOctree) {
        // A later load or a hide may have destroyed the octree this area was given.
        const GcSurfaceOctree* current =
            (mAreaID == kMainArea ? GcOctreeDirector::sMain : GcOctreeDirector::sSecondary).get();
        // Only the addresses are compared, so a pointer to a destroyed octree is not followed.
        if (mOctree && mOctree == current)
            mOctree->Render();
    } else if (mModel) {
        // Plants and trees fade into the fog, and their leaves are cut out by alpha test alone:
        // blended, the overlapping leaves would hide one another in drawing order.
        const bool foliage = mAreaID == kPlants || mAreaID == kTrees;
        McDrawableContext* context = McGraphicsDriver::mpContext;
        if (context)
            context->mNoAlphaBlend = foliage;
        // Fog is on for this one draw and switched off after it, as is the ban on blending, so
        // that neither reaches what is drawn next.
        if (foliage)
            GcGraphicsOptions::SetFog(true);
        mModel->Draw(McGraphicsDriver::mpContext, &mAreaMatrix, 1, float(mLastTime), 0);
        if (foliage) {
            GcGraphicsOptions::SetFog(false);
            if (context)
                context->mNoAlphaBlend = false;
        }
    }
    if (HasFlare())
        SunFlare();
    return -1;
}

void GcArea::SetSpecialTexture(const McFixedStringTemplate<255>& path, float transparency, float u, float v)
{
    // Opaque and unshifted values return before the model is reached, so such a call leaves
    // earlier settings as they are; 0.5, 0, 0 goes through.
    if (transparency == 1.0f && u == 0.0f && v == 0.0f)
        return;
    if (mModel)
        mModel->SetSpecialTexture(path.c_str(), transparency, u, v);
}

// Without a model the outputs are left untouched, so the caller should set them beforehand.
void GcArea::GetSpecialTexture(MtInt16 material, float* transparency, float* u, float* v)
{
    if (mModel)
        mModel->GetSpecialTexture(material, transparency, u, v);
}

void GcArea::SetAnimTexture(McAnimTexture* texture)
{
    if (mModel)
        mModel->SetAnimTexture(texture, 0);
}

void GcArea::KillAnimTexture()
{
    if (mModel)
        mModel->SetAnimTexture(nullptr, 0);
}

void GcArea::SetGreatestZ()
{
    if (mModel)
        mGreatestZ = mModel->GetGreatestZ();
}

McFastVector GcArea::GetGreatestZ() const
{
    // Works on the point cached by SetGreatestZ, which must have run first. Only the matrix's
    // translation row is added, not its turn: (1, 2, 3) with a translation of (10, 0, 0) gives
    // (11, 2, 3).
    McFastVector point = mGreatestZ;
    point.x += mAreaMatrix._41;
    point.y += mAreaMatrix._42;
    point.z += mAreaMatrix._43;
    return point;
}
