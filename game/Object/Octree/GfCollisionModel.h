#pragma once
// Exact triangle collision for a moving object: the faces of its mesh, copied once into the
// game's y-up frame, the object's current placement (model to world and back), segment tests
// in world space, the placement's movement in the last frame (carrying riders) and six crush
// flags. Owned by whoever made it; not counted.

#include "Object/Octree/GfPolyNC.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfFastMatrix.h"

#include <cstddef>
#include <vector>

class GcMotionSystem;
class ID3DXMesh;

class GcCollisionModel {
public:
    // keepAxes false turns the z-up mesh to y up: (x, y, z) becomes (x, z, -y); the offset,
    // when given, is added after the turn. Placement starts at the identity.
    GcCollisionModel(ID3DXMesh& mesh, bool keepAxes, const McVector* offset);
    // Ray casts forget the model.
    ~GcCollisionModel();
    GcCollisionModel(const GcCollisionModel&) = delete;
    GcCollisionModel& operator=(const GcCollisionModel&) = delete;

    // Copies the faces, dropping those of (near) zero area and those whose corners are not
    // vertices of the mesh. Always true.
    bool Load(ID3DXMesh& mesh, bool keepAxes, const McVector* offset);

    // The nearest face that the world-space segment crosses: hit in world space and, when
    // face is given, its index. A miss writes nothing.
    bool RayIntersects(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit, MtLong* face) const;
    // Face index in model space; index must be below mNumFaces.
    void GetPoly(MtLong index, GcPolyNC& out) const { out = mFaces[std::size_t(index)]; }

    // The placement: model to world, and its inverse. A matrix without an inverse keeps the
    // last inverse.
    void Transform(const McFastMatrix& matrix);
    // Scale, then turns about y, x and z (radians), then the position.
    void Transform(float scale, const McPoint3d& angles, const McPoint3d& position);
    // The movement from the placement to position; a jump of more than 10 units counts as none.
    void UpdateDeltaPosition(const McPoint3d& position);
    void GetDeltaPos(McVector& out) const { out = m_deltaPos; }
    // Bits 0x01 to 0x20 for the six flags in order.
    void SetCrushFlags(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6);

    MtLong mNumFaces = 0;
    std::vector<GcPolyNC> mFaces;
    // World to model, the inverse of m_mat2.
    McFastMatrix m_mat;
    // Model to world.
    McFastMatrix m_mat2;
    McVector m_deltaPos;
    MtLong mCrushFlags = 0;

    // The owning object's identifier, or none while no collision system has linked the model.
    McIdentifier GetObjectID() const;
    // The motion system of the object that owns the model.
    McAutoRefPtr<GcMotionSystem> m_objMotion;
};

// The vertex size in bytes that a Direct3D 8 flexible vertex format defines.
MtULong GrFVFVertexSize(MtULong fvf);
