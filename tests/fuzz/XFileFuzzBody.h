/*
 * Joins a header and a body into an X file in memory, enumerates its top-level objects and walks
 * down their children, putting the meshes it meets through loading, generation and one skinning
 * update. MrXFuzzOneFile keeps the file's bytes alive until the enumerator is released,
 * MrXFuzzVisit does the recursion and MrXFuzzLoadMesh the mesh calls. A function that obtains an
 * object releases it itself, after the calls that use it.
 */
#pragma once
// The body shared by the X-file fuzz targets: the model loader's calls on any file, with
// every mesh found at any depth loaded, generated and skinned. Damaged input must come back
// as failed results, never as a crash, an overrun or a hang.

#include "platform/xfile/MfD3DXSkinMesh.h"
#include "platform/xfile/MfDirectXFile.h"
#include "platform/xfile/MfXStandardTemplates.h"

#include <cstring>
#include <vector>

inline void MrXFuzzLoadMesh(IDirectXFileData* data)
{
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    ID3DXBuffer* names = nullptr;
    ID3DXBuffer* offsets = nullptr;
    ID3DXSkinMesh* skin = nullptr;
    DWORD count = 0;
    if (FAILED(D3DXLoadSkinMeshFromXof(data, 0, nullptr, &adjacency, &materials, &count, &names, &offsets,
                                       &skin)))
        return;
    // Adjacency holds three entries for each face, one for each edge, so a skin of 10 faces needs
    // 30.
    std::vector<DWORD> adjacencyOut(std::size_t(skin->GetNumFaces()) * 3);
    ID3DXMesh* mesh = nullptr;
    if (SUCCEEDED(skin->GenerateSkinnedMesh(D3DXMESH_SYSTEMMEM, 0.0f,
                                            static_cast<const DWORD*>(adjacency->GetBufferPointer()),
                                            adjacencyOut.data(), &mesh))) {
        std::vector<D3DXMATRIX> palette(skin->GetNumBones());
        for (D3DXMATRIX& matrix : palette)
            matrix.m[0][0] = matrix.m[1][1] = matrix.m[2][2] = matrix.m[3][3] = 1.0f;
        skin->UpdateSkinnedMesh(palette.data(), mesh);
        mesh->Release();
    }
    for (ID3DXBuffer* buffer : {adjacency, materials, names, offsets}) {
        if (buffer != nullptr)
            buffer->Release();
    }
    skin->Release();
}

inline void MrXFuzzVisit(IDirectXFileData* data, int depth)
{
    const GUID* type = nullptr;
    data->GetType(&type);
    if (*type == TID_D3DRMMesh)
        MrXFuzzLoadMesh(data);
    IDirectXFileObject* child = nullptr;
    // Top-level objects start at depth 0; at 200 children are no longer asked for, which bounds
    // the recursion however deeply the input nests.
    while (depth < 200 && SUCCEEDED(data->GetNextObject(&child))) {
        IDirectXFileData* childData = nullptr;
        // A child that is not a data object fails this query and is just released.
        if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
            MrXFuzzVisit(childData, depth + 1);
            childData->Release();
        }
        child->Release();
    }
}

inline void MrXFuzzOneFile(const char* header, const MtUInt8* data, std::size_t size)
{
    // The length leaves out the header's terminating null, so the body follows its last character
    // directly.
    std::vector<MtUInt8> file(header, header + std::strlen(header));
    file.insert(file.end(), data, data + size);
    IDirectXFile* xfile = nullptr;
    DirectXFileCreate(&xfile);
    xfile->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
    DXFILELOADMEMORY memory{file.data(), DWORD(file.size())};
    IDirectXFileEnumObject* enumerator = nullptr;
    if (SUCCEEDED(xfile->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumerator))) {
        IDirectXFileData* object = nullptr;
        while (SUCCEEDED(enumerator->GetNextDataObject(&object))) {
            MrXFuzzVisit(object, 0);
            object->Release();
        }
        enumerator->Release();
    }
    xfile->Release();
}
