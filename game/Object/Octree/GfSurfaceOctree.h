#pragma once
// The surface octree of an area's static collision triangles: a cubic octree whose leaves know
// their face neighbours, answering segment casts nearest hit first.
//
// The tree always lives in one octree image (a block of bytes, the ".ocl" layout): an image
// loaded from an archive, or the image written from a tree built from a triangle list or
// extended by one. Nodes, neighbour tables and triangles are reached through 32-bit offsets that
// the load has checked once; the area's placement is added on reading and never written into the
// bytes, so images are shared freely.

#include "Object/Octree/GfOctNodeView.h"
#include "Object/Octree/GfOctreeCastTable.h"
#include "Object/Octree/GfPoly.h"
#include "Object/Octree/GfPolyList.h"
#include "base/MfTypes.h"
#include "foundation/MfArenaAllocated.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfPoint3d.h"

#include <memory>
#include <vector>

class GcSurfaceOctree : public MxArenaAllocated {
public:
    // One hit of a cast: a copy of the triangle and its distance from the cast's start.
    struct _GcOrderedPair {
        GcPoly mPoly;
        float mHitDistance = 0.0f;
    };
    using Hits = std::vector<_GcOrderedPair>;

    // Builds the tree from list (taken over; null gives one empty leaf) in the cube grown from
    // min..max.
    GcSurfaceOctree(GcPolyList* list, McPoint3d min, McPoint3d max);
    // Takes an image of size bytes, shared and never written (null: an empty tree); offset (may
    // be null) places it.
    // A damaged image (an offset, count, child or neighbour outside the image or out of place,
    // a node reached twice, a triangle list word other than 0) raises kFileBad.
    GcSurfaceOctree(std::shared_ptr<const MtUInt8> image, MtULong size, const McPoint3d* offset);

    // Lets go of the image; the tree is empty afterwards.
    void Clear();

    // Adds the triangles of list (taken over; null adds none), which lie in min..max, to the
    // tree: its nodes are read back from the image, take the triangles as a build would (the
    // root growing to hold them) and are written into a new image, placed where the tree was. An
    // empty tree is built afresh. On an exception the tree stays as it was.
    void Insert(GcPolyList* list, const McPoint3d& min, const McPoint3d& max);

    // Copies of the triangles the segment crosses, nearest first, or null when it crosses none
    // (also for a zero-length segment or a start in no leaf). hitPoint, when not null, receives
    // the nearest crossing; it is untouched when nothing is hit.
    McAutoRefPtr<GcPolyList> CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d* hitPoint);
    // The same cast merged into hits, which keeps its entries; hitPoint is written whenever a new
    // hit goes to the front.
    void CastRay2(const McPoint3d& start, const McPoint3d& end, McPoint3d* hitPoint, Hits& hits);
    // The hit CastRay2 would put first into an empty list, without copying or allocating: true
    // with its point in hitPoint (and, when poly is not null, the triangle in poly); false, with
    // both untouched, when the segment crosses nothing.
    bool CastNearest(const McPoint3d& start, const McPoint3d& end, McPoint3d& hitPoint,
                     GcPolyNC* poly = nullptr);
    // Inserts a copy of poly behind every entry not farther than distance; true when it is first.
    static bool SortPolyNode(const GcPoly& poly, Hits& hits, float distance);

    // Debug drawing on the current renderer: every leaf's triangles, or with
    // mRenderCurrentOctNode only the current leaf and its neighbour below.
    void Render();

    GcOctNodeView Node(MtULong offset) const { return GcOctNodeView(mImage.get(), offset, mOffset); }
    MtULong NodeCount() const { return mNodeCount; }

    // Offsets of node records; 0 for none.
    MtULong mRoot = 0;
    // The leaf where the last cast that found one started.
    MtULong mCurrentNode = 0;
    bool mRenderCurrentOctNode = false;

protected:
    // The leaf below the node of table index node (itself included) whose closed box holds
    // point, lowest octant first on shared faces; the root holds every point. leaf (a table
    // index) is written only on success.
    bool GetLeaf(const McPoint3d& point, MtULong node, MtULong& leaf) const;
    // The side through which the segment from current toward end first meets one of the exit
    // planes of the axes in the mask (1 x, 2 y, 4 z); ties go x, y, z.
    static _GeOctantSides TestSlopes(const McPoint3d& current, const McPoint3d& end, const McPoint3d& planes,
                                     MtUInt16 axes);
    void RenderOctNode(MtULong node, bool drawBox);

private:
    // Takes the image written from a tree built in place.
    void Adopt(std::vector<MtUInt8> bytes);
    void ParseOCL();
    // A cast from the leaf holding start; sink.Hit(node, i, point, distance) hears of every
    // crossing of triangle i of a node (table indices) in the order found.
    template <class Sink> void Cast(const McPoint3d& start, const McPoint3d& end, Sink& sink);
    // The walk from leaf to leaf along the segment, both leaves table indices (endLeaf kNone
    // when the end lies in none).
    template <class Sink>
    void Walk(MtULong startLeaf, MtULong endLeaf, const McPoint3d& start, const McPoint3d& end,
              Sink& sink) const;

    std::shared_ptr<const MtUInt8> mImage;
    MtULong mSize = 0;
    MtULong mNodeCount = 0;
    McPoint3d mOffset;
    GcOctreeCastTable mCast;
};
