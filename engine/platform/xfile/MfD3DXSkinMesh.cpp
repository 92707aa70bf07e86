/*
 * Loads a skin mesh from X-file data, and makes and poses drawable meshes from it.
 * D3DXLoadSkinMeshFromXof packs adjacency, materials and bones into buffers; GenerateSkinnedMesh
 * copies the unposed mesh into an ID3DXMesh, and UpdateSkinnedMesh writes skinned vertices into
 * such a copy. Each pose starts from the vertices in mContent, so poses do not build on one
 * another. mSkinning holds the influences in use, which GenerateSkinnedMesh replaces.
 */
#include "platform/xfile/MfD3DXSkinMesh.h"

#include "base/MfError.h"

#include <cstring>
#include <new>
#include <string>

// mSkinning copies the weights from mContent, since the parameter has been moved from by then;
// this needs mContent to be declared before it. With this copy UpdateSkinnedMesh has all
// influences even before a mesh is generated.
ID3DXSkinMesh::ID3DXSkinMesh(IDirect3DDevice8* device, DWORD options, McXMeshContent content)
    : mDevice(device), mOptions(options | D3DXMESH_32BIT), mContent(std::move(content)),
      mSkinning(mContent.mWeights)
{
    if (mDevice != nullptr)
        mDevice->AddRef();
}

ID3DXSkinMesh::~ID3DXSkinMesh()
{
    if (mDevice != nullptr)
        mDevice->Release();
}

HRESULT ID3DXSkinMesh::GenerateSkinnedMesh(DWORD options, float minWeight, const DWORD* adjacencyIn,
                                           DWORD* adjacencyOut, ID3DXMesh** mesh)
{
    if (mesh == nullptr || (adjacencyOut != nullptr && adjacencyIn == nullptr))
        return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    try {
        auto* generated = new ID3DXMesh(mDevice, options, mContent.mFVF, mContent.mStride, mContent.mVertices,
                                        mContent.mIndices, mContent.mAttributes);
        // The sort also fills the attribute table DrawSubset needs. It moves faces but no
        // vertices, so the weights, kept by vertex number, still fit.
        const std::vector<DWORD> oldOf = generated->SortByAttribute();
        if (adjacencyOut != nullptr)
            MrXRemapAdjacency(oldOf, adjacencyIn, adjacencyOut);
        // The influences of vertex v lie in mInfluences from mFirst[v] up to mFirst[v + 1]. If
        // mFirst is {0, 2, 3} and the second influence is too light, the kept list has mFirst {0,
        // 1, 2}.
        McXSkinWeights kept;
        kept.mFirst.reserve(mContent.mWeights.mFirst.size());
        for (std::size_t v = 0; v + 1 < mContent.mWeights.mFirst.size(); ++v) {
            kept.mFirst.push_back(DWORD(kept.mInfluences.size()));
            for (DWORD i = mContent.mWeights.mFirst[v]; i < mContent.mWeights.mFirst[v + 1]; ++i) {
                // Filters the full weights in mContent, so a later call with a lower minWeight
                // brings dropped influences back. The weights that remain are not rescaled here.
                if (mContent.mWeights.mInfluences[i].mWeight >= minWeight)
                    kept.mInfluences.push_back(mContent.mWeights.mInfluences[i]);
            }
        }
        // The closing bound, without which the last vertex would have no end.
        kept.mFirst.push_back(DWORD(kept.mInfluences.size()));
        // Replaced only once complete, so running out of memory earlier keeps the old influences.
        // They belong to the skin mesh: the latest minWeight also governs meshes generated before.
        mSkinning = std::move(kept);
        *mesh = generated;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

HRESULT ID3DXSkinMesh::UpdateSkinnedMesh(const D3DXMATRIX* bones, ID3DXMesh* mesh)
{
    // Matching format and vertex count make sure the skinned vertices fit the mesh's array. Null
    // bones pass only when the mesh has none.
    if (mesh == nullptr || (bones == nullptr && GetNumBones() > 0) || mesh->GetFVF() != mContent.mFVF ||
        mesh->GetNumVertices() != GetNumVertices())
        return D3DERR_INVALIDCALL;
    MrXSkinVertices(mSkinning, std::span(bones, GetNumBones()), mContent.mVertices.data(),
                    mesh->Vertices().data(), GetNumVertices(), mContent.mStride,
                    (mContent.mFVF & D3DFVF_NORMAL) != 0);
    return D3D_OK;
}

namespace {

// Everything the loader hands out, released together unless the load succeeds.
struct Outputs {
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    ID3DXBuffer* boneNames = nullptr;
    ID3DXBuffer* boneTransforms = nullptr;
    ID3DXSkinMesh* skinMesh = nullptr;

    // Runs on every way out of the loader once the struct exists, and releases whatever HandOut
    // has not taken.
    ~Outputs()
    {
        for (IUnknown* object : {static_cast<IUnknown*>(adjacency), static_cast<IUnknown*>(materials),
                                 static_cast<IUnknown*>(boneNames), static_cast<IUnknown*>(boneTransforms),
                                 static_cast<IUnknown*>(skinMesh)}) {
            if (object != nullptr)
                object->Release();
        }
    }
};

// Passes the reference to the caller and clears the source, so ~Outputs does not release it too.
// With a null destination the object stays behind and is released there.
template <class T> void HandOut(T*& from, T** to)
{
    if (to != nullptr) {
        *to = from;
        from = nullptr;
    }
}

// The records first, then the zero-terminated names they point at.
ID3DXBuffer* MaterialBuffer(const McXMeshContent& content)
{
    const std::size_t count = content.mMaterials.size();
    std::size_t size = count * sizeof(D3DXMATERIAL);
    // This pass must count exactly what the second one writes: a texture named "a.bmp" takes 6
    // bytes with its terminator.
    for (std::size_t m = 0; m < count; ++m) {
        if (content.mHasTexture[m])
            size += content.mTextures[m].size() + 1;
    }
    auto* buffer = new ID3DXBuffer(DWORD(size));
    auto* records = static_cast<D3DXMATERIAL*>(buffer->GetBufferPointer());
    char* text = reinterpret_cast<char*>(records + count);
    for (std::size_t m = 0; m < count; ++m) {
        records[m].MatD3D = content.mMaterials[m];
        records[m].pTextureFilename = nullptr;
        if (content.mHasTexture[m]) {
            std::memcpy(text, content.mTextures[m].c_str(), content.mTextures[m].size() + 1);
            // Points into this same buffer, so the name lasts only as long as the buffer.
            records[m].pTextureFilename = text;
            text += content.mTextures[m].size() + 1;
        }
    }
    return buffer;
}

// Pointers first, then the text. With 8-byte pointers the names "hip" and "knee" take 16 + 4 + 5 =
// 25 bytes, and the pointers lead to offsets 16 and 20.
ID3DXBuffer* NameBuffer(const std::vector<std::string>& names)
{
    std::size_t size = names.size() * sizeof(char*);
    for (const std::string& name : names)
        size += name.size() + 1;
    auto* buffer = new ID3DXBuffer(DWORD(size));
    auto* pointers = static_cast<char**>(buffer->GetBufferPointer());
    char* text = reinterpret_cast<char*>(pointers + names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::memcpy(text, names[i].c_str(), names[i].size() + 1);
        pointers[i] = text;
        text += names[i].size() + 1;
    }
    return buffer;
}

// Copies raw bytes, so T must be trivially copyable. An empty vector gives a buffer of size 0, not
// a null one.
template <class T> ID3DXBuffer* ArrayBuffer(const std::vector<T>& values)
{
    auto* buffer = new ID3DXBuffer(DWORD(values.size() * sizeof(T)));
    if (!values.empty())
        std::memcpy(buffer->GetBufferPointer(), values.data(), values.size() * sizeof(T));
    return buffer;
}

} // namespace

HRESULT D3DXLoadSkinMeshFromXof(IDirectXFileData* meshData, DWORD options, IDirect3DDevice8* device,
                                ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* numMaterials,
                                ID3DXBuffer** boneNames, ID3DXBuffer** boneTransforms,
                                ID3DXSkinMesh** skinMesh)
{
    // Outputs are cleared before the checks, so a failed load leaves no stale pointers in them.
    for (ID3DXBuffer** out : {adjacency, materials, boneNames, boneTransforms}) {
        if (out != nullptr)
            *out = nullptr;
    }
    if (numMaterials != nullptr)
        *numMaterials = 0;
    if (skinMesh == nullptr)
        return D3DERR_INVALIDCALL;
    *skinMesh = nullptr;
    if (meshData == nullptr)
        return D3DERR_INVALIDCALL;
    Outputs made;
    DWORD materialCount = 0;
    try {
        McXMeshContent content = MrXReadMesh(meshData->Object(), meshData->Document());
        // The count and the buffers are taken from content before it is moved into the skin mesh
        // below.
        materialCount = DWORD(content.mMaterials.size());
        made.adjacency = ArrayBuffer(content.mAdjacency);
        made.materials = MaterialBuffer(content);
        // A mesh without bones leaves both bone outputs null.
        if (!content.mBoneNames.empty()) {
            made.boneNames = NameBuffer(content.mBoneNames);
            made.boneTransforms = ArrayBuffer(content.mBoneOffsets);
        }
        made.skinMesh = new ID3DXSkinMesh(device, options, std::move(content));
    } catch (const McCatchMessage&) {
        return D3DXERR_INVALIDDATA;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Nothing from here on can throw, so the caller gets everything it asked for or nothing.
    HandOut(made.adjacency, adjacency);
    HandOut(made.materials, materials);
    HandOut(made.boneNames, boneNames);
    HandOut(made.boneTransforms, boneTransforms);
    HandOut(made.skinMesh, skinMesh);
    if (numMaterials != nullptr)
        *numMaterials = materialCount;
    return D3D_OK;
}
