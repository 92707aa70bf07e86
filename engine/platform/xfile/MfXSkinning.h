#pragma once
// Software skinning: the bone influences of every vertex and the blend that carries bind-pose
// positions and normals through the bone matrices into a vertex buffer.

#include "platform/d3d/MfD3D8Types.h"

#include <span>
#include <vector>

struct McXInfluence {
    DWORD mBone;
    float mWeight;
};

// The influences of each vertex, packed: those of vertex v are mInfluences[mFirst[v]] up to
// mInfluences[mFirst[v + 1]].
struct McXSkinWeights {
    std::vector<DWORD> mFirst;
    std::vector<McXInfluence> mInfluences;
};

// Writes into the vertices of target (stride bytes each, the position first and, when
// hasNormal, the normal right after it) the bind-pose position p and normal n of every vertex
// of source (same layout) carried by its bones: p' = sum of w (p x M), n' = sum of w (n x M's
// 3x3 part), renormalised. A vertex that no bone moves keeps its bind pose. Every bone index
// of weights must be below bones.size(). Other vertex components of target are left alone.
void MrXSkinVertices(const McXSkinWeights& weights, std::span<const D3DMATRIX> bones, const BYTE* source,
                     BYTE* target, DWORD vertexCount, DWORD stride, bool hasNormal);
