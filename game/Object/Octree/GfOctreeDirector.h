#pragma once
// The area's surface octrees (the main surface and water) and the ray casts against them.

#include "Object/Octree/GfCollisionModel.h"
#include "Object/Octree/GfPolyList.h"
#include "Object/Octree/GfSurfaceOctree.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"

#include <array>
#include <memory>

// What one cast met: the polygons hit, nearest first (null when nothing was hit), the nearest
// hit point, and when that lies on a slotted moving model, the model, its owner and its
// movement in its last frame (else null, kNoIdentifier and zero).
struct GtRayResult {
    McAutoRefPtr<GcPolyList> mPolys;
    McPoint3d mHit;
    GcCollisionModel* mModel = nullptr;
    McIdentifier mOwner = kNoIdentifier;
    McVector mMovement;
};

class GcOctreeDirector {
public:
    // Builds the main octree (which == 'main') or the water octree from the ".bcl" mesh named by
    // path, every vertex placed by the matrix (may be null). Triangles too thin to have a normal
    // are dropped. A mesh for an octree in place, built or from an image, is inserted into it.
    // False when the member is missing or damaged (a damaged one is reported in the release log).
    // An error while the octree is built (the arena running dry) passes on, with both octrees as
    // they were.
    static bool ImportBCL(const char* path, McIdentifier which, McIdentifier, bool, const McMatrix* matrix);
    // Installs the octree image named by path as the main octree (which == 'main') or the
    // water octree, placed at the matrix's translation (matrix may be null: no shift). False
    // when the member is missing or damaged (a damaged one is reported in the release log); the
    // octree in place then stays.
    static bool ImportOCL(const char* path, McIdentifier which, McIdentifier, bool, const McMatrix* matrix);

    // The polygons of the main octree and of the slotted moving models (but sIgnoreModel) that
    // the segment from start to end hits, nearest first; on equal distances the octree and then
    // the earlier slot come first. sObjMovement and sCollidedModel take the record's movement
    // and model. Clears sCheckBackFace.
    static GtRayResult CastRay(const McPoint3d& start, const McPoint3d& end);
    // The same cast through out-pointers: the polygons, null when it hits nothing. hit (may be
    // null) receives the nearest hit point and is left alone on a miss; object (with hit) the
    // owner of a model hit. Without hit, sObjMovement is left zero.
    static McAutoRefPtr<GcPolyList> CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d* hit,
                                            McIdentifier* object);
    // Whether CastRay hits anything; hit receives the nearest hit point.
    static bool CastRayBool(McPoint3d& start, McPoint3d& end, McPoint3d& hit);
    // The same against the water octree alone; null without one. Leaves sCheckBackFace alone.
    static McAutoRefPtr<GcPolyList> CastWaterRay(const McPoint3d& start, const McPoint3d& end,
                                                 McPoint3d* hit);

    // Destroys both octrees (the area that held them is gone).
    static void DestroyOctrees();

    // With stop true, destroys both octrees; starting does nothing.
    static void Init(bool stop);

    // The largest vertical movement of a slotted model in its last frame, at most 5.
    static float GetMaxObjectDrop();
    // Forgets a model that is being destroyed.
    static void ClearCollisionModel(GcCollisionModel* model);

    // The moving models the character being processed touches; null outside its processing.
    static constexpr int kModelSlots = 6;
    inline static std::array<GcCollisionModel*, kModelSlots>* sCollisionModel = nullptr;
    // The model of the object whose pre-process ran last; its own casts skip it.
    inline static GcCollisionModel* sIgnoreModel = nullptr;
    // The model of the last cast's nearest hit, and its movement in its last frame.
    inline static GcCollisionModel* sCollidedModel = nullptr;
    inline static McVector sObjMovement;

    static std::unique_ptr<GcSurfaceOctree> sMain;
    static std::unique_ptr<GcSurfaceOctree> sSecondary;
    // While set, ray casts also hit triangles facing away from the ray; each CastRay clears it.
    static bool sCheckBackFace;

    static void GetObjMovement(McVector& out) { out = sObjMovement; }

protected:
    // The component-wise minimum (maximum) of three corners and the running corner.
    static McPoint3d FindMin(const McPoint3d& a, const McPoint3d& b, const McPoint3d& c,
                             const McPoint3d& corner);
    static McPoint3d FindMax(const McPoint3d& a, const McPoint3d& b, const McPoint3d& c,
                             const McPoint3d& corner);
};

// The octree director's init function: stopping destroys both octrees.
void GrInitOctreeDirector(bool stop);
