#pragma once
// The skin mesh D3DX loads from a model's Mesh object: the mesh as stored, with the bones of
// its SkinWeights objects in file order (the bone hierarchy and the animations number bones
// the same way), their offset matrices and the weights of every vertex. It generates the
// drawable mesh and skins it in software on every UpdateSkinnedMesh.

#include "platform/xfile/MfD3DXMesh.h"
#include "platform/xfile/MfDirectXFile.h"
#include "platform/xfile/MfXMeshReader.h"

class ID3DXSkinMesh : public IUnknown {
public:
    ID3DXSkinMesh(IDirect3DDevice8* device, DWORD options, McXMeshContent content);

    DWORD GetNumBones() const { return DWORD(mContent.mBoneNames.size()); }
    DWORD GetNumFaces() const { return mContent.FaceCount(); }
    DWORD GetNumVertices() const { return mContent.VertexCount(); }
    DWORD GetFVF() const { return mContent.mFVF; }
    DWORD GetOptions() const { return mOptions; }

    // The drawable mesh: the same vertices, the faces sorted by material with their attribute
    // table. Influences below minWeight are left out of later skinning. adjacencyOut
    // (optional, needs adjacencyIn) receives adjacencyIn renumbered for the sorted faces.
    HRESULT GenerateSkinnedMesh(DWORD options, float minWeight, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                ID3DXMesh** mesh);
    // Writes the positions and normals of the vertices of mesh (made by GenerateSkinnedMesh of
    // this skin mesh), each bind-pose vertex carried by bones[b] for its bones b; bones holds
    // GetNumBones() matrices.
    HRESULT UpdateSkinnedMesh(const D3DXMATRIX* bones, ID3DXMesh* mesh);

private:
    ~ID3DXSkinMesh() override;

    IDirect3DDevice8* mDevice;
    DWORD mOptions;
    McXMeshContent mContent;
    McXSkinWeights mSkinning; // the weights at or above the last minimum weight asked for
};

// Loads the mesh of a Mesh data object. Outputs (each optional but skinMesh): the adjacency
// (three DWORDs a face), the materials (D3DXMATERIAL records) and their count, the bone
// names (one char* per bone) and bone offset matrices (one D3DXMATRIX per bone), both null
// when the mesh has no bones, and the skin mesh. A damaged object gives D3DXERR_INVALIDDATA
// and null outputs.
HRESULT D3DXLoadSkinMeshFromXof(IDirectXFileData* meshData, DWORD options, IDirect3DDevice8* device,
                                ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* numMaterials,
                                ID3DXBuffer** boneNames, ID3DXBuffer** boneTransforms,
                                ID3DXSkinMesh** skinMesh);
