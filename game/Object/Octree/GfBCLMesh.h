#pragma once
// A ".bcl" collision mesh: a triangle mesh stored little-endian and read where it lies, at
// 2-byte alignment, so every field is read through a byte copy.
//
// Layout: vertex count V (u16), two unread bytes, V vertices of three floats from offset 4, the
// triangle count T (u16) at 4 + 12V, then T triangles of three signed 16-bit vertex indices and
// a 16-bit material from 6 + 12V.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"

class GcBCLMesh {
public:
    // Checks the counts against size and every index against the vertex count; a member shorter
    // than its counts or an index outside 0 to V - 1 raises kFileBad. The bytes must outlive the
    // mesh.
    GcBCLMesh(const void* bytes, MtULong size);

    MtUInt16 VertexCount() const { return mVertexCount; }
    MtUInt16 TriangleCount() const { return mTriangleCount; }
    McPoint3d Vertex(MtULong index) const;
    // Corner c (0 to 2) of triangle t.
    McPoint3d Corner(MtULong t, int c) const;
    // The material as stored, signed.
    MtInt16 Material(MtULong t) const;

private:
    const MtUInt8* mBytes;
    MtUInt16 mVertexCount;
    MtUInt16 mTriangleCount = 0;
    MtULong mTriangles = 0;
};
