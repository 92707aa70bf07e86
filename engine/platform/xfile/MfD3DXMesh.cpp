/*
 * Holds a mesh's vertices, indices and face materials, sorts the faces into one run per material
 * and draws a run through the device. SortByAttribute builds the table that DrawSubset and
 * GetAttributeTable read; until it has run the table is empty and DrawSubset finds nothing to
 * draw. The sort returns the old face numbers, from which OptimizeInplace fills its remap outputs.
 */
#include "platform/xfile/MfD3DXMesh.h"

#include <algorithm>
#include <numeric>

ID3DXMesh::ID3DXMesh(IDirect3DDevice8* device, DWORD options, DWORD fvf, DWORD stride,
                     std::vector<BYTE> vertices, std::vector<DWORD> indices, std::vector<DWORD> attributes)
    : mDevice(device), mOptions(options | D3DXMESH_32BIT), mFVF(fvf), mStride(stride),
      mVertices(std::move(vertices)), mIndices(std::move(indices)), mAttributes(std::move(attributes))
{
    // The mesh keeps its own reference until the destructor gives it back. A null device is
    // allowed, but DrawSubset then refuses.
    if (mDevice != nullptr)
        mDevice->AddRef();
}

ID3DXMesh::~ID3DXMesh()
{
    if (mDevice != nullptr)
        mDevice->Release();
}

HRESULT ID3DXMesh::GetDevice(IDirect3DDevice8** device)
{
    if (device == nullptr)
        return D3DERR_INVALIDCALL;
    *device = mDevice;
    // The caller receives a reference of its own and has to release it.
    if (mDevice != nullptr)
        mDevice->AddRef();
    return D3D_OK;
}

HRESULT ID3DXMesh::LockVertexBuffer(DWORD, BYTE** data)
{
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    *data = mVertices.data();
    return D3D_OK;
}

HRESULT ID3DXMesh::LockIndexBuffer(DWORD, BYTE** data)
{
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    *data = reinterpret_cast<BYTE*>(mIndices.data());
    return D3D_OK;
}

HRESULT ID3DXMesh::LockAttributeBuffer(DWORD, DWORD** data)
{
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    *data = mAttributes.data();
    return D3D_OK;
}

HRESULT ID3DXMesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* size)
{
    if (size == nullptr)
        return D3DERR_INVALIDCALL;
    if (table == nullptr) {
        *size = DWORD(mTable.size());
        return D3D_OK;
    }
    // With room for 8 and a table of 3, three ranges are copied and *size becomes 3.
    const DWORD count = std::min(*size, DWORD(mTable.size()));
    std::copy_n(mTable.begin(), count, table);
    *size = count;
    return D3D_OK;
}

HRESULT ID3DXMesh::DrawSubset(DWORD attribute)
{
    if (mDevice == nullptr)
        return D3DERR_INVALIDCALL;
    HRESULT result = D3D_OK;
    for (const D3DXATTRIBUTERANGE& range : mTable) {
        if (range.AttribId != attribute || range.FaceCount == 0)
            continue;
        // Direct3D 8 takes a flexible vertex format code through SetVertexShader.
        mDevice->SetVertexShader(mFVF);
        // A face has three indices, so FaceStart 10 begins at index 30. The indices count from the
        // start of the whole vertex array, which is why mVertices is passed without an offset.
        result = mDevice->DrawIndexedPrimitiveUP(
            D3DPT_TRIANGLELIST, range.VertexStart, range.VertexCount, range.FaceCount,
            mIndices.data() + std::size_t(range.FaceStart) * 3, D3DFMT_INDEX32, mVertices.data(), mStride);
        if (FAILED(result))
            return result;
    }
    return result;
}

std::vector<DWORD> ID3DXMesh::SortByAttribute()
{
    const DWORD faces = GetNumFaces();
    std::vector<DWORD> oldOf(faces);
    std::iota(oldOf.begin(), oldOf.end(), 0u);
    // Sorts face numbers, not the faces themselves: materials {1, 0, 1, 0} give oldOf {1, 3, 0,
    // 2}.
    std::stable_sort(oldOf.begin(), oldOf.end(),
                     [&](DWORD a, DWORD b) { return mAttributes[a] < mAttributes[b]; });
    std::vector<DWORD> indices(mIndices.size());
    std::vector<DWORD> attributes(faces);
    for (DWORD f = 0; f < faces; ++f) {
        std::copy_n(mIndices.begin() + std::ptrdiff_t(oldOf[f]) * 3, 3,
                    indices.begin() + std::ptrdiff_t(f) * 3);
        attributes[f] = mAttributes[oldOf[f]];
    }
    mIndices = std::move(indices);
    mAttributes = std::move(attributes);
    mTable.clear();
    // A new range opens wherever the material changes. The example above gives material 0 from
    // face 0 and material 1 from face 2, two faces each.
    for (DWORD f = 0; f < faces; ++f) {
        if (mTable.empty() || mTable.back().AttribId != mAttributes[f])
            mTable.push_back({mAttributes[f], f, 0, 0, 0});
        ++mTable.back().FaceCount;
    }
    // Each range's vertices run from the lowest to the highest index its faces use.
    for (D3DXATTRIBUTERANGE& range : mTable) {
        const auto first = mIndices.begin() + std::ptrdiff_t(range.FaceStart) * 3;
        // A range has at least the face that opened it, so low and high always point at an index.
        // Indices 5, 9 and 7 give VertexStart 5 and VertexCount 5.
        const auto [low, high] = std::minmax_element(first, first + std::ptrdiff_t(range.FaceCount) * 3);
        range.VertexStart = *low;
        range.VertexCount = *high - *low + 1;
    }
    return oldOf;
}

HRESULT ID3DXMesh::OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                   DWORD* faceRemap, ID3DXBuffer** vertexRemap)
{
    // Vertices do not move, so there is no vertex remap to hand out.
    if (vertexRemap != nullptr)
        *vertexRemap = nullptr;
    if (adjacencyOut != nullptr && adjacencyIn == nullptr)
        return D3DERR_INVALIDCALL;
    // Without a sorting flag this identity order stands, and the outputs below are still filled.
    std::vector<DWORD> oldOf(GetNumFaces());
    std::iota(oldOf.begin(), oldOf.end(), 0u);
    if ((flags & (D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_STRIPREORDER | D3DXMESHOPT_VERTEXCACHE)) != 0)
        oldOf = SortByAttribute();
    if (adjacencyOut != nullptr)
        MrXRemapAdjacency(oldOf, adjacencyIn, adjacencyOut);
    if (faceRemap != nullptr)
        std::copy(oldOf.begin(), oldOf.end(), faceRemap);
    return D3D_OK;
}

void MrXRemapAdjacency(std::span<const DWORD> oldOf, const DWORD* in, DWORD* out)
{
    // Inverts oldOf: {1, 3, 0, 2} becomes {2, 0, 3, 1}.
    std::vector<DWORD> newOf(oldOf.size());
    for (std::size_t f = 0; f < oldOf.size(); ++f)
        newOf[oldOf[f]] = DWORD(f);
    // in and out may be the same array.
    std::vector<DWORD> remapped(oldOf.size() * 3);
    for (std::size_t f = 0; f < oldOf.size(); ++f) {
        for (std::size_t k = 0; k < 3; ++k) {
            // The entry moves with its face and its value is renumbered: in that example old
            // neighbour 3 becomes 1. A number past the last face becomes kD3DXNoNeighbour.
            const DWORD neighbour = in[std::size_t(oldOf[f]) * 3 + k];
            remapped[f * 3 + k] = neighbour < newOf.size() ? newOf[neighbour] : kD3DXNoNeighbour;
        }
    }
    std::copy(remapped.begin(), remapped.end(), out);
}
