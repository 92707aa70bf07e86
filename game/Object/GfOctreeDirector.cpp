/*
 * Loads the world's collision octrees and casts rays against them. ImportOCL fills the main tree
 * or the secondary one; CastRay searches the main tree and CastWaterRay the secondary. Both casts
 * return null while their tree is not loaded.
 */
#include "Object/GfOctreeDirector.h"

#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"

std::unique_ptr<GcSurfaceOctree> GcOctreeDirector::sMain;
std::unique_ptr<GcSurfaceOctree> GcOctreeDirector::sSecondary;
// Holds for one CastRay call, which clears it on the way out, so it must be set again before each
// such cast. CastWaterRay leaves it alone.
bool GcOctreeDirector::sCheckBackFace = false;

namespace {
constexpr McIdentifier kMainOctree{MrFourCC("main")};
} // namespace

bool GcOctreeDirector::ImportOCL(const char* path, McIdentifier which, McIdentifier, bool,
                                 const McMatrix* matrix)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path, &data, &size);
    if (!data)
        return false;
    // The custom deleter gives the block back to the file loader when the last holder lets go,
    // also when building the tree fails.
    std::shared_ptr<const MtUInt8> image(static_cast<const MtUInt8*>(data), [](const MtUInt8* bytes) {
        MrBlockFileRelease(const_cast<MtUInt8*>(bytes));
    });
    // Only the translation row of the matrix is used; any rotation or scale in it is ignored.
    const McPoint3d offset =
        matrix ? McPoint3d((*matrix)[3][0], (*matrix)[3][1], (*matrix)[3][2]) : McPoint3d();
    std::unique_ptr<GcSurfaceOctree> tree;
    const McCatchMessage status =
        MrGuard([&] { tree = std::make_unique<GcSurfaceOctree>(std::move(image), size, &offset); },
                [](const McCatchMessage& failure) { return failure.mError != kFileBad; });
    // Leaving here keeps the octree loaded before, since the new tree is stored only after it was
    // built. Any identifier but kMainOctree selects the secondary slot.
    if (status.mError != _kNoException) {
        __MrDebugMessageRelease("Octree image %s is damaged and was not used", path);
        return false;
    }
    (which == kMainOctree ? sMain : sSecondary) = std::move(tree);
    return true;
}

McAutoRefPtr<GcPolyList> GcOctreeDirector::CastRay(const McPoint3d& start, const McPoint3d& end,
                                                   McPoint3d* hit, McIdentifier*)
{
    McAutoRefPtr<GcPolyList> result;
    if (sMain)
        result = sMain->CastRay(start, end, hit);
    sCheckBackFace = false;
    return result;
}

McAutoRefPtr<GcPolyList> GcOctreeDirector::CastWaterRay(const McPoint3d& start, const McPoint3d& end,
                                                        McPoint3d* hit)
{
    if (!sSecondary)
        return {};
    return sSecondary->CastRay(start, end, hit);
}

void GcOctreeDirector::DestroyOctrees()
{
    sMain.reset();
    sSecondary.reset();
}
