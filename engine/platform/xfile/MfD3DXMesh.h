#pragma once
// A triangle mesh in system memory: vertices in a flexible vertex format, 32-bit indices, the
// material number of every face and the attribute table of the face runs per material.
// DrawSubset draws one material's faces through the device as user-pointer indexed triangles.

#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/xfile/MfD3DXBuffer.h"
#include "platform/xfile/MfD3DXTypes.h"

#include <span>
#include <vector>

class ID3DXMesh : public IUnknown {
public:
    // Takes the arrays as they are; the attribute table is made by SortByAttribute.
    ID3DXMesh(IDirect3DDevice8* device, DWORD options, DWORD fvf, DWORD stride, std::vector<BYTE> vertices,
              std::vector<DWORD> indices, std::vector<DWORD> attributes);

    DWORD GetNumFaces() const { return DWORD(mAttributes.size()); }
    DWORD GetNumVertices() const { return mStride == 0 ? 0 : DWORD(mVertices.size() / mStride); }
    DWORD GetFVF() const { return mFVF; }
    DWORD GetOptions() const { return mOptions; }
    DWORD GetNumBytesPerVertex() const { return mStride; }
    HRESULT GetDevice(IDirect3DDevice8** device);

    // The arrays stay where they are for the mesh's life, so locking only hands out pointers.
    HRESULT LockVertexBuffer(DWORD flags, BYTE** data);
    HRESULT UnlockVertexBuffer() { return D3D_OK; }
    HRESULT LockIndexBuffer(DWORD flags, BYTE** data);
    HRESULT UnlockIndexBuffer() { return D3D_OK; }
    HRESULT LockAttributeBuffer(DWORD flags, DWORD** data);
    HRESULT UnlockAttributeBuffer() { return D3D_OK; }

    // With a null table, *size receives the number of ranges; otherwise up to *size ranges
    // are copied.
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size);
    // Draws the faces of the ranges whose AttribId is attribute; an attribute with no faces
    // draws nothing and succeeds.
    HRESULT DrawSubset(DWORD attribute);
    // Reorders faces so that each material's faces are contiguous (D3DXMESHOPT_ATTRSORT, kept
    // stable) and rebuilds the attribute table; vertices stay where they are. adjacencyOut
    // and faceRemap (both optional) receive the adjacency and old face number per new face.
    HRESULT OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                            ID3DXBuffer** vertexRemap);

    // Platform side, for the device and the skinning.
    std::span<BYTE> Vertices() { return mVertices; }
    std::span<const DWORD> Indices() const { return mIndices; }
    std::span<const D3DXATTRIBUTERANGE> AttributeTable() const { return mTable; }

    // Sorts the faces by material; gives the old face number of each new face.
    std::vector<DWORD> SortByAttribute();

private:
    ~ID3DXMesh() override;

    IDirect3DDevice8* mDevice;
    DWORD mOptions;
    DWORD mFVF;
    DWORD mStride;
    std::vector<BYTE> mVertices;
    std::vector<DWORD> mIndices;
    std::vector<DWORD> mAttributes;
    std::vector<D3DXATTRIBUTERANGE> mTable;
};

// Renumbers an adjacency array (three entries a face) after the faces moved: new face f was
// old face oldOf[f].
void MrXRemapAdjacency(std::span<const DWORD> oldOf, const DWORD* in, DWORD* out);
