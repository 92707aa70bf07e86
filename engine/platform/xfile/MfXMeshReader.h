#pragma once
// Reads a Mesh data object and its children (normals, texture coordinates, vertex colours,
// material list, skin weights) into the arrays of a D3DX mesh: vertices in the flexible vertex
// format, triangles, the material of every triangle, face adjacency, the materials, and the
// bones in the file's order. Every count and index is checked; damaged data raises
// McCatchMessage{kFileBad}.

#include "platform/xfile/MfD3DXTypes.h"
#include "platform/xfile/MfXFileParser.h"
#include "platform/xfile/MfXSkinning.h"

#include <string>
#include <vector>

struct McXMeshContent {
    DWORD mFVF = 0;
    DWORD mStride = 0;
    std::vector<BYTE> mVertices;
    std::vector<DWORD> mIndices;    // three a triangle
    std::vector<DWORD> mAttributes; // material number of each triangle
    std::vector<DWORD> mAdjacency;  // three a triangle: the neighbour across each edge
    std::vector<D3DMATERIAL8> mMaterials;
    std::vector<bool> mHasTexture;
    std::vector<std::string> mTextures;
    std::vector<std::string> mBoneNames;
    std::vector<D3DMATRIX> mBoneOffsets;
    McXSkinWeights mWeights;

    DWORD VertexCount() const { return mStride == 0 ? 0 : DWORD(mVertices.size() / mStride); }
    DWORD FaceCount() const { return DWORD(mIndices.size() / 3); }
};

McXMeshContent MrXReadMesh(const McXDataObject& mesh, const McXDocument& document);
