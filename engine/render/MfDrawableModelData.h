#pragma once
// What a model's master and all its instances share: the skin mesh and the mesh generated
// from it, the D3DX buffers (materials, adjacency, bone names and offsets), the attribute
// table and the material array. Counted, so it outlives whichever of them goes last; a cache
// flush or a dropped master never leaves an instance drawing freed memory.

#include "foundation/MfReferenceCountable.h"
#include "platform/xfile/MfD3DXSkinMesh.h"
#include "render/MfDrawableMaterial.h"

#include <vector>

class McDrawableModelData : public MxReferenceCountable {
public:
    McDrawableModelData() = default;
    McDrawableModelData(const McDrawableModelData&) = delete;
    McDrawableModelData& operator=(const McDrawableModelData&) = delete;
    ~McDrawableModelData() override { Clear(); }

    // Releases everything: a mesh met later in a file replaces an earlier one.
    void Clear();

    ID3DXSkinMesh* mpSkinMesh = nullptr;
    ID3DXMesh* mpMesh = nullptr;
    ID3DXBuffer* mpBoneNames = nullptr;
    ID3DXBuffer* mpMaterialBuffer = nullptr;
    ID3DXBuffer* mpAdjacencyBuffer = nullptr;
    ID3DXBuffer* mpBoneTransformsBuffer = nullptr;
    DWORD mNumMaterials = 0;
    std::vector<D3DXATTRIBUTERANGE> mAttrTable;
    // One entry per material of the file, indexed by attribute id; entries may be empty.
    std::vector<McAutoRefPtr<McDrawableMaterial>> mMaterials;
};
