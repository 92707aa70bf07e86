/*
 * Copies a mesh's faces into model space once, then answers world-space segment tests by taking
 * the segment into that space and the hit point back out. Load fills mFaces, Transform sets the
 * pair of matrices that RayIntersects uses, and UpdateDeltaPosition compares a new position with
 * the placement still in force. Destroying a model also removes it from the octree director, which
 * holds models by plain pointer.
 */
#include "Object/Octree/GfCollisionModel.h"

#include "Character/Motion/GfMotionSystem.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/xfile/MfD3DXMesh.h"

#include <algorithm>
#include <cstring>

namespace {

McPoint3d Through(const McPoint3d& p, const McFastMatrix& m)
{
    D3DVECTOR out{p.mX, p.mY, p.mZ};
    D3DMath_VectorMatrixMultiply(out, D3DVECTOR{p.mX, p.mY, p.mZ}, m.mMatrix);
    return {out.x, out.y, out.z};
}

} // namespace

MtULong GrFVFVertexSize(MtULong fvf)
{
    // xyz 3 words, with rhw or one blend weight 4, each further blend weight one more.
    const MtULong position = fvf & D3DFVF_POSITION_MASK;
    MtULong words = 0;
    // Position code 0x008 (two blend weights) gives 3 + (4 >> 1) = 5 words.
    if (position == 0x002)
        words = 3;
    else if (position == 0x004)
        words = 4;
    else if (position != 0)
        words = 3 + ((position - 0x004) >> 1);
    if (fvf & D3DFVF_NORMAL)
        words += 3;
    for (MtULong bit : {D3DFVF_PSIZE, D3DFVF_DIFFUSE, D3DFVF_SPECULAR})
        if (fvf & bit)
            words += 1;
    const MtULong sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (MtULong set = 0; set < sets; ++set) {
        // Each texture set has a two-bit size code from bit 16 up, and code 0 means two floats.
        // Format 0x112 (position, normal, one set) is 3 + 3 + 2 = 8 words, or 32 bytes.
        constexpr MtULong kSizes[4] = {2, 3, 4, 1};
        words += kSizes[(fvf >> (16 + 2 * set)) & 3];
    }
    return words * 4;
}

GcCollisionModel::GcCollisionModel(ID3DXMesh& mesh, bool keepAxes, const McVector* offset)
    : m_mat(McFastMatrix::Identity()), m_mat2(McFastMatrix::Identity())
{
    Load(mesh, keepAxes, offset);
}

bool GcCollisionModel::Load(ID3DXMesh& mesh, bool keepAxes, const McVector* offset)
{
    const MtULong stride = GrFVFVertexSize(mesh.GetFVF());
    const std::span<BYTE> bytes = mesh.Vertices();
    // The position is the first three floats of each vertex; a stride the buffer does not hold
    // leaves no vertices to read.
    const MtULong count =
        stride >= 12 ? std::min(MtULong(mesh.GetNumVertices()), MtULong(bytes.size() / stride)) : 0;
    std::vector<McPoint3d> points(count);
    for (MtULong i = 0; i < count; ++i) {
        float xyz[3];
        std::memcpy(xyz, bytes.data() + size_t(i) * stride, sizeof(xyz));
        McPoint3d p = keepAxes ? McPoint3d{xyz[0], xyz[1], xyz[2]} : McPoint3d{xyz[0], xyz[2], -xyz[1]};
        if (offset)
            p = {p.mX + offset->mX, p.mY + offset->mY, p.mZ + offset->mZ};
        points[i] = p;
    }

    const std::span<const DWORD> indices = mesh.Indices();
    const size_t faces = std::min(size_t(mesh.GetNumFaces()), indices.size() / 3);
    mFaces.clear();
    mFaces.reserve(faces);
    for (size_t face = 0; face < faces; ++face) {
        const DWORD* corner = indices.data() + face * 3;
        // Skipped faces close up the list, so an index into mFaces can differ from the face's
        // number in the mesh.
        if (corner[0] >= count || corner[1] >= count || corner[2] >= count)
            continue;
        const McPoint3d& p0 = points[corner[0]];
        const McPoint3d& p1 = points[corner[1]];
        const McPoint3d& p2 = points[corner[2]];
        const McVector a{p0.mX - p1.mX, p0.mY - p1.mY, p0.mZ - p1.mZ};
        const McVector b{p0.mX - p2.mX, p0.mY - p2.mY, p0.mZ - p2.mZ};
        McVector n;
        MrCrossProduct(a, b, n);
        // This is the squared length of the cross product, so the limit of 1e-10 drops faces whose
        // cross product is no longer than 1e-5.
        const float area = n.mX * n.mX + n.mY * n.mY + n.mZ * n.mZ;
        if (area <= 1e-10f)
            continue;
        mFaces.emplace_back().SetPoints(p0, p1, p2);
    }
    mNumFaces = MtLong(mFaces.size());
    return true;
}

bool GcCollisionModel::RayIntersects(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit,
                                     MtLong* face) const
{
    // Moving the two end points into model space once saves placing every face in the world.
    const McPoint3d a = Through(from, m_mat);
    const McPoint3d b = Through(to, m_mat);
    float best = 1e32f;
    bool found = false;
    for (MtLong i = 0; i < mNumFaces; ++i) {
        McPoint3d local;
        float t = 0.0f;
        // The comparison is strict, so of two faces at the same t the one with the lower index is
        // kept.
        if (mFaces[size_t(i)].RayIntersects(a, b, local, &t) && t < best) {
            best = t;
            hit = Through(local, m_mat2);
            if (face)
                *face = i;
            found = true;
        }
    }
    return found;
}

void GcCollisionModel::Transform(const McFastMatrix& matrix)
{
    // RayIntersects goes in by m_mat and comes back by m_mat2, so the two must change together.
    m_mat2 = matrix;
    D3DMath_MatrixInvert(m_mat.mMatrix, m_mat2.mMatrix);
}

void GcCollisionModel::Transform(float scale, const McPoint3d& angles, const McPoint3d& position)
{
    McFastMatrix m = McFastMatrix::Identity();
    m._11 = m._22 = m._33 = scale;
    m.RotateY(angles.mY);
    m.RotateX(angles.mX);
    m.RotateZ(angles.mZ);
    // Added after the turns, so the position itself is neither scaled nor turned.
    m._41 += position.mX;
    m._42 += position.mY;
    m._43 += position.mZ;
    Transform(m);
}

void GcCollisionModel::UpdateDeltaPosition(const McPoint3d& position)
{
    // Measured against the translation that m_mat2 still holds, so call this before Transform
    // takes the new placement; afterwards the difference would be zero.
    m_deltaPos = {position.mX - m_mat2._41, position.mY - m_mat2._42, position.mZ - m_mat2._43};
    const float squared =
        m_deltaPos.mX * m_deltaPos.mX + m_deltaPos.mY * m_deltaPos.mY + m_deltaPos.mZ * m_deltaPos.mZ;
    // The limit is on the squared length: a move of (6, 8, 0) gives exactly 100 and is kept.
    if (squared > 100.0f)
        m_deltaPos = {};
}

void GcCollisionModel::SetCrushFlags(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
{
    // All six bits are replaced at once; f1 and f3 alone give 0x05.
    mCrushFlags = (f1 ? 0x01 : 0) | (f2 ? 0x02 : 0) | (f3 ? 0x04 : 0) | (f4 ? 0x08 : 0) | (f5 ? 0x10 : 0) |
                  (f6 ? 0x20 : 0);
}

GcCollisionModel::~GcCollisionModel()
{
    GcOctreeDirector::ClearCollisionModel(this);
}

McIdentifier GcCollisionModel::GetObjectID() const
{
    return m_objMotion ? m_objMotion->mObjID : kNoIdentifier;
}
