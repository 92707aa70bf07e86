#pragma once
// The D3DX 8 records and option bits of the skinned-mesh functions.

#include "platform/d3d/MfD3D8Types.h"
#include "platform/d3d/MfD3DXMath.h"

// A material of a model file: the Direct3D material and the texture file name as the file
// gives it, or null when the material names none.
struct D3DXMATERIAL {
    D3DMATERIAL8 MatD3D;
    char* pTextureFilename;
};

// One run of faces with the same attribute (material number) and the vertices they use.
struct D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
};

// Mesh options. Meshes keep 32-bit indices, so every mesh reports D3DXMESH_32BIT.
constexpr DWORD D3DXMESH_32BIT = 0x001;
constexpr DWORD D3DXMESH_SYSTEMMEM = 0x110;
constexpr DWORD D3DXMESH_MANAGED = 0x220;

// OptimizeInplace flags, in D3DX 8.0's numbering.
constexpr DWORD D3DXMESHOPT_COMPACT = 0x001;
constexpr DWORD D3DXMESHOPT_ATTRSORT = 0x002;
constexpr DWORD D3DXMESHOPT_VERTEXCACHE = 0x004;
constexpr DWORD D3DXMESHOPT_STRIPREORDER = 0x008;
constexpr DWORD D3DXMESHOPT_IGNOREVERTS = 0x010;

// No neighbour across an edge, in adjacency arrays.
constexpr DWORD kD3DXNoNeighbour = 0xFFFFFFFF;
