/*
 * Keeps two static octrees, filled from collision mesh or octree image files, and answers ray
 * casts against them and the moving collision models. ImportBCL adds triangles to a tree, while
 * ImportOCL puts a whole new tree in its place. CastRay merges the main tree's hits with those of
 * the models and leaves the model it met and its movement in statics. Models are held by plain
 * pointer, so ClearCollisionModel must run before one is freed.
 */
#include "Object/Octree/GfOctreeDirector.h"

#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfBCLMesh.h"
#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>
#include <cmath>
#include <vector>

// CastRay tests this tree together with the moving models; CastWaterRay uses only sSecondary.
std::unique_ptr<GcSurfaceOctree> GcOctreeDirector::sMain;
std::unique_ptr<GcSurfaceOctree> GcOctreeDirector::sSecondary;
// Holds for one cast at most, because CastRay clears it before returning.
bool GcOctreeDirector::sCheckBackFace = false;

namespace {

constexpr McIdentifier kMainOctree{MrFourCC("main")};
// The box being gathered starts inside out, its minimum at +10000 and its maximum at -10000, so
// that the first triangle within that range sets both.
constexpr float kBoxStart = 10000.0f;

McPoint3d Min(const McPoint3d& a, const McPoint3d& b)
{
    return McPoint3d(std::min(a.mX, b.mX), std::min(a.mY, b.mY), std::min(a.mZ, b.mZ));
}

McPoint3d Max(const McPoint3d& a, const McPoint3d& b)
{
    return McPoint3d(std::max(a.mX, b.mX), std::max(a.mY, b.mY), std::max(a.mZ, b.mZ));
}

// Whether the cross product of the two edges from p0 is long enough to give a plane; a NaN
// keeps the triangle.
bool HasNormal(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2)
{
    const McPoint3d a = p0 - p1, b = p0 - p2;
    const float x = a.mY * b.mZ - a.mZ * b.mY;
    const float y = a.mZ * b.mX - a.mX * b.mZ;
    const float z = a.mX * b.mY - a.mY * b.mX;
    // Two edges of 0.001 at right angles give 1e-12 and are dropped; two of 0.01 give 1e-8 and are
    // kept.
    return !(x * x + y * y + z * z <= 1e-10f);
}

} // namespace

// Adds the mesh to the chosen tree, creating the tree if there is none, so several files can build
// up one octree. The triangles are gathered in a local list first, and the tree is touched only
// after the whole mesh has been read. False means that the file did not load or is damaged.
bool GcOctreeDirector::ImportBCL(const char* path, McIdentifier which, McIdentifier, bool,
                                 const McMatrix* matrix)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path, &data, &size);
    if (!data)
        return false;
    // The mesh reads these bytes in place, so they must stay loaded until the last corner is read;
    // they are released on every way out.
    const std::unique_ptr<void, void (*)(void*)> member(data, [](void* bytes) { MrBlockFileRelease(bytes); });
    // Any identifier other than the main one selects the secondary tree.
    std::unique_ptr<GcSurfaceOctree>& target = which == kMainOctree ? sMain : sSecondary;
    std::vector<GcPoly> added;
    McPoint3d min(kBoxStart, kBoxStart, kBoxStart), max(-kBoxStart, -kBoxStart, -kBoxStart);
    const McCatchMessage status = MrGuard(
        [&] {
            const GcBCLMesh mesh(data, size);
            for (MtULong t = 0; t < mesh.TriangleCount(); ++t) {
                McPoint3d p[3];
                for (int c = 0; c < 3; ++c) {
                    // Corners are moved by the matrix before the area test and the box, so both
                    // work on placed coordinates.
                    p[c] = mesh.Corner(t, c);
                    if (matrix)
                        MrPointXMatrix(p[c], *matrix);
                }
                if (!HasNormal(p[0], p[1], p[2]))
                    continue;
                min = FindMin(p[0], p[1], p[2], min);
                max = FindMax(p[0], p[1], p[2], max);
                added.emplace_back(p[0], p[1], p[2], mesh.Material(t));
            }
        },
        [](const McCatchMessage& failure) { return failure.mError != kFileBad; });
    // Nothing has reached target yet, so a damaged file leaves the tree as it was.
    if (status.mError != _kNoException) {
        __MrDebugMessageRelease("Collision mesh %s is damaged and was not used", path);
        return false;
    }
    // The list is owned here until a tree takes it: a new tree is made empty first and takes the
    // list as its first insert. A new tree is put in place only whole, and an insert leaves the
    // tree as it was when it fails (the arena running dry, say).
    auto list = std::make_unique<GcPolyList>();
    for (const GcPoly& poly : added)
        list->Insert(poly);
    std::unique_ptr<GcSurfaceOctree> fresh;
    if (!target)
        fresh = std::make_unique<GcSurfaceOctree>(std::shared_ptr<const MtUInt8>(), 0, nullptr);
    (fresh ? *fresh : *target).Insert(list.release(), min, max);
    if (fresh)
        target = std::move(fresh);
    return true;
}

// Folds one triangle into a running minimum, where corner is the result so far. ImportBCL passes
// its box through here once for each triangle it keeps.
McPoint3d GcOctreeDirector::FindMin(const McPoint3d& a, const McPoint3d& b, const McPoint3d& c,
                                    const McPoint3d& corner)
{
    return Min(Min(a, b), Min(c, corner));
}

McPoint3d GcOctreeDirector::FindMax(const McPoint3d& a, const McPoint3d& b, const McPoint3d& c,
                                    const McPoint3d& corner)
{
    return Max(Max(a, b), Max(c, corner));
}

// Replaces the chosen tree with one that reads the loaded image, where ImportBCL would add to it.
// A file that fails to load or is damaged leaves the old tree in place.
bool GcOctreeDirector::ImportOCL(const char* path, McIdentifier which, McIdentifier, bool,
                                 const McMatrix* matrix)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path, &data, &size);
    if (!data)
        return false;
    // Shared ownership lets the tree hold the image beyond this call; the block is released when
    // the last holder lets go.
    std::shared_ptr<const MtUInt8> image(static_cast<const MtUInt8*>(data), [](const MtUInt8* bytes) {
        MrBlockFileRelease(const_cast<MtUInt8*>(bytes));
    });
    // Just the translation row is used, so a turn or scale in the matrix has no effect here,
    // unlike in ImportBCL.
    const McPoint3d offset =
        matrix ? McPoint3d((*matrix)[3][0], (*matrix)[3][1], (*matrix)[3][2]) : McPoint3d();
    std::unique_ptr<GcSurfaceOctree> tree;
    // The tree is built aside and moved into its static only after it has passed, so casts never
    // see a half-made one.
    const McCatchMessage status =
        MrGuard([&] { tree = std::make_unique<GcSurfaceOctree>(std::move(image), size, &offset); },
                [](const McCatchMessage& failure) { return failure.mError != kFileBad; });
    if (status.mError != _kNoException) {
        __MrDebugMessageRelease("Octree image %s is damaged and was not used", path);
        return false;
    }
    (which == kMainOctree ? sMain : sSecondary) = std::move(tree);
    return true;
}

// Runs the full cast and hands out the parts asked for. hit is written only when something was
// struck, and object only when a moving model supplied the result, so callers should set both
// beforehand. With a null hit, object is not written either.
McAutoRefPtr<GcPolyList> GcOctreeDirector::CastRay(const McPoint3d& start, const McPoint3d& end,
                                                   McPoint3d* hit, McIdentifier* object)
{
    const GtRayResult result = CastRay(start, end);
    if (!hit) {
        // Without a hit point the caller asked for no model's movement.
        sObjMovement = kZeroVector;
    } else if (result.mPolys) {
        *hit = result.mHit;
        if (object && result.mModel)
            *object = result.mOwner;
    }
    return result.mPolys;
}

// Collects the main tree's hits first, then offers each model's nearest face to the same list
// through SortPolyNode. A model whose face is accepted takes over the hit point, movement and
// owner. mPolys stays null when nothing was struck, which is how callers recognise a miss.
GtRayResult GcOctreeDirector::CastRay(const McPoint3d& start, const McPoint3d& end)
{
    GtRayResult result;
    GcSurfaceOctree::Hits hits;
    if (sMain)
        sMain->CastRay2(start, end, &result.mHit, hits);
    if (sCollisionModel)
        for (GcCollisionModel* model : *sCollisionModel) {
            McPoint3d point;
            MtLong face = 0;
            // Empty slots are those that ClearCollisionModel has nulled.
            if (!model || model == sIgnoreModel || !model->RayIntersects(start, end, point, &face))
                continue;
            GcPolyNC poly;
            model->GetPoly(face, poly);
            // The list is sorted by distance from start in world units, not by the segment
            // fraction: a hit offset by (3, 4, 0) counts as 5.
            const McPoint3d d = point - start;
            if (!GcSurfaceOctree::SortPolyNode(poly, hits,
                                               std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ)))
                continue;
            result.mHit = point;
            model->GetDeltaPos(result.mMovement);
            result.mOwner = model->GetObjectID();
            result.mModel = model;
        }
    // Overwritten by each cast, hit or miss, so read these before casting again.
    sObjMovement = result.mMovement;
    sCollidedModel = result.mModel;
    sCheckBackFace = false;
    if (hits.empty())
        return result;
    result.mPolys = new GcPolyList;
    for (const GcSurfaceOctree::_GcOrderedPair& entry : hits)
        result.mPolys->Insert(entry.mPoly);
    return result;
}

// Finds the largest vertical movement among the models, upward or downward, capped at 5 units.
// Movements of 1 and -3 give 3, and one of 7 gives 5. Without models the result is 0.
float GcOctreeDirector::GetMaxObjectDrop()
{
    float drop = 0.0f;
    if (sCollisionModel)
        for (const GcCollisionModel* model : *sCollisionModel)
            if (model) {
                McVector moved;
                model->GetDeltaPos(moved);
                drop = std::max(drop, std::fabs(moved.mY));
            }
    return std::min(drop, 5.0f);
}

// Called from the model's destructor, so the pointer is used here just for comparison. Slots are
// nulled and not erased, which keeps the list's length and order; the loops over it skip null
// entries.
void GcOctreeDirector::ClearCollisionModel(GcCollisionModel* model)
{
    if (sCollidedModel == model)
        sCollidedModel = nullptr;
    if (sIgnoreModel == model)
        sIgnoreModel = nullptr;
    if (sCollisionModel)
        for (GcCollisionModel*& slot : *sCollisionModel)
            if (slot == model)
                slot = nullptr;
    // A model that goes between the collision pass and the post-pass must not stay in the
    // slots that the next ray cast reads.
    for (GcCharacter* character : GcModelDirector::Characters())
        character->ClearCollisionModel(model);
    if (GcGame::sRuk)
        GcGame::sRuk->ClearCollisionModel(model);
}

// Passing hit, and not null, keeps the struck model's movement in sObjMovement after the call. hit
// is left unwritten on a miss.
bool GcOctreeDirector::CastRayBool(McPoint3d& start, McPoint3d& end, McPoint3d& hit)
{
    return CastRay(start, end, &hit, nullptr) != nullptr;
}

// Moving models are not tried here, and the statics that CastRay sets are not assigned. With no
// secondary tree the result is empty and hit is not written.
McAutoRefPtr<GcPolyList> GcOctreeDirector::CastWaterRay(const McPoint3d& start, const McPoint3d& end,
                                                        McPoint3d* hit)
{
    if (!sSecondary)
        return {};
    return sSecondary->CastRay(start, end, hit);
}

// Afterwards CastRay still tests the moving models, while water rays find nothing until a
// secondary tree is imported again.
void GcOctreeDirector::DestroyOctrees()
{
    sMain.reset();
    sSecondary.reset();
}

// Starting needs no work, since the import functions create the trees; a stop frees both.
void GcOctreeDirector::Init(bool stop)
{
    if (stop)
        DestroyOctrees();
}

void GrInitOctreeDirector(bool stop)
{
    GcOctreeDirector::Init(stop);
}

namespace {

// Draws only the main octree's current leaf and its neighbour below while the low byte is set.
void RenderCurrentOctNode(MtULong on)
{
    // The cast keeps the low byte, so 256 counts as off. The flag lives in the tree: without a
    // main octree the call does nothing, and a replacement by ImportOCL discards the setting.
    if (GcOctreeDirector::sMain)
        GcOctreeDirector::sMain->mRenderCurrentOctNode = MtUInt8(on) != 0;
}

// The constructor of this static object registers the script method during static initialisation,
// so GetGlobalOSISystem must already work at that point.
const struct McOctreeDirectorRegistration {
    McOctreeDirectorRegistration()
    {
        MrOSIRegisterMethod<&RenderCurrentOctNode>(GetGlobalOSISystem(), "GcOctreeDirector",
                                                   "RenderCurrentOctNode");
    }
} sOctreeDirectorRegistration;

} // namespace
