/*
 * Writes small models with MrXWriteModel or as literal text, loads them from memory and checks the
 * resulting meshes, materials, bones and error codes. LoadedModel does the loading: Load opens the
 * bytes and takes the first top-level object, Visit walks down through its frames, and each mesh
 * found becomes a skin mesh and then a drawable mesh with its attribute table. The tests read the
 * results from its fields. FourTriangles and InFrames supply the model that many of the tests
 * share.
 */
#include "platform/xfile/MfD3DXSkinMesh.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/xfile/MfXStandardTemplates.h"
#include "tests/platform/MfSmallRecordingDevice.h"

#include "tools/xfile/MfXModelWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Setting the pointer to null lets Clear run any number of times, also on pointers that were never
// filled.
template <class T> void Release(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// What the model loader keeps of a file, loaded with the calls and arguments it makes.
struct LoadedModel {
    HRESULT mEnumResult = DXFILE_OK;
    // Keeps this starting value when no mesh is reached, so success here does not prove that a
    // mesh was loaded; the tests check mMesh as well.
    HRESULT mMeshResult = D3D_OK;
    // Counts meshes whose loading was tried, including those that failed. Clear does not reset it.
    int mMeshesSeen = 0;
    ID3DXBuffer* mAdjacency = nullptr;
    ID3DXBuffer* mMaterials = nullptr;
    DWORD mNumMaterials = 0;
    ID3DXBuffer* mBoneNames = nullptr;
    ID3DXBuffer* mBoneTransforms = nullptr;
    ID3DXSkinMesh* mSkinMesh = nullptr;
    ID3DXMesh* mMesh = nullptr;
    std::vector<D3DXATTRIBUTERANGE> mTable;

    ~LoadedModel() { Clear(); }
    // Runs before each mesh is loaded and again on destruction, so the struct owns one reference
    // to each object of the latest mesh only.
    void Clear()
    {
        Release(mAdjacency);
        Release(mMaterials);
        Release(mBoneNames);
        Release(mBoneTransforms);
        Release(mSkinMesh);
        Release(mMesh);
    }

    // Recurses through frames and ignores objects of other types. The ASSERT macros return only
    // from the current call, so after a failure in a child the walk goes on with its siblings
    // while the test is already marked as failed.
    void Visit(IDirectXFileData* data, IDirect3DDevice8* device)
    {
        const GUID* type = nullptr;
        ASSERT_EQ(data->GetType(&type), DXFILE_OK);
        if (*type == TID_D3DRMMesh) {
            ++mMeshesSeen;
            // The loader writes new pointers into these fields, so references from an earlier mesh
            // must be given up first or they would leak. This is also why the last mesh wins.
            Clear();
            mMeshResult = D3DXLoadSkinMeshFromXof(data, 0, device, &mAdjacency, &mMaterials, &mNumMaterials,
                                                  &mBoneNames, &mBoneTransforms, &mSkinMesh);
            if (FAILED(mMeshResult))
                return;
            // Three entries for each face, one for each edge.
            std::vector<DWORD> adjacency(std::size_t(mSkinMesh->GetNumFaces()) * 3);
            ASSERT_EQ(mSkinMesh->GenerateSkinnedMesh(
                          D3DXMESH_SYSTEMMEM, 0.0f, static_cast<const DWORD*>(mAdjacency->GetBufferPointer()),
                          adjacency.data(), &mMesh),
                      D3D_OK);
            DWORD count = 0;
            // The first call, without a table, only asks for the number of ranges; the second
            // fills the table once it has that size.
            mMesh->GetAttributeTable(nullptr, &count);
            mTable.resize(count);
            mMesh->GetAttributeTable(mTable.data(), &count);
        } else if (*type == TID_D3DRMFrame) {
            IDirectXFileObject* child = nullptr;
            while (SUCCEEDED(data->GetNextObject(&child))) {
                IDirectXFileData* childData = nullptr;
                // A child that is a reference does not offer this interface and is passed over, so
                // a mesh that is only referred to is not loaded here.
                if (SUCCEEDED(
                        child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
                    Visit(childData, device);
                    childData->Release();
                }
                child->Release();
            }
        }
    }

    // The bytes are taken by value because the memory description only points at them; they stay
    // alive until the function returns, after the enumerator has been released.
    void Load(std::vector<MtUInt8> file, IDirect3DDevice8* device = nullptr)
    {
        IDirectXFile* xfile = nullptr;
        ASSERT_EQ(DirectXFileCreate(&xfile), DXFILE_OK);
        // The templates must be known before the enumerator is created, since the file's objects
        // are read by them.
        ASSERT_EQ(xfile->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES),
                  DXFILE_OK);
        DXFILELOADMEMORY memory{file.data(), DWORD(file.size())};
        IDirectXFileEnumObject* enumerator = nullptr;
        mEnumResult = xfile->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumerator);
        // A file that cannot be parsed gives no enumerator. The failure is then found in
        // mEnumResult, while mMesh stays null.
        if (enumerator != nullptr) {
            IDirectXFileData* first = nullptr;
            if (SUCCEEDED(enumerator->GetNextDataObject(&first))) {
                Visit(first, device);
                first->Release();
            }
            enumerator->Release();
        }
        xfile->Release();
    }

    // Gives the floats of one vertex. In the layout these tests use, 0 to 2 are the position, 3 to
    // 5 the normal and 6 to 7 the texture coordinates. The index counts vertices of the finished
    // mesh, and mMesh must not be null.
    const float* Vertex(DWORD index) const
    {
        return reinterpret_cast<const float*>(mMesh->Vertices().data() +
                                              std::size_t(index) * mMesh->GetNumBytesPerVertex());
    }
};

McXMaterialData Material(const std::string& texture)
{
    McXMaterialData material;
    material.mTexture = texture;
    return material;
}

// Four separate triangles with materials 2, 0, 2, 0 of four; material 0 names skin.tga,
// material 2 Eyes.TGA.
McXMeshData FourTriangles()
{
    // Triangle t has its right angle at x = t and uses vertices 3t to 3t + 2, so a vertex number
    // tells which triangle it came from. No vertex is shared, even where positions coincide:
    // vertex 1 and vertex 3 both lie at (1, 0, 0).
    McXMeshData mesh;
    mesh.mName = "Body";
    for (int t = 0; t < 4; ++t) {
        const float x = float(t);
        mesh.mPositions.insert(mesh.mPositions.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
        const MtULong first = MtULong(t * 3);
        mesh.mFaces.push_back({first, first + 1, first + 2});
        mesh.mTexCoords.insert(mesh.mTexCoords.end(), {{0, 0}, {1, 0}, {0, 1}});
    }
    // One normal serves all twelve corners, so no vertex has to be split for its normal.
    mesh.mNormals = {{0, 0, -1}};
    mesh.mNormalFaces.assign(4, {0, 0, 0});
    mesh.mFaceMaterials = {2, 0, 2, 0};
    mesh.mMaterials = {Material("skin.tga"), Material(""), Material("Eyes.TGA"), Material("unused.tga")};
    return mesh;
}

// Nests the mesh three frames deep. The middle frame is given neither a name nor a matrix, and the
// inner one moves by 100 in x, which would show at once in the vertices if frame matrices were
// applied.
McXModelData InFrames(const McXMeshData& mesh)
{
    McXFrameData inner;
    inner.mName = "Inner";
    inner.mMatrix = kXIdentity;
    (*inner.mMatrix)[12] = 100.0f;
    inner.mMeshes = {mesh};
    McXFrameData middle;
    middle.mFrames = {inner};
    McXFrameData outer;
    outer.mName = "Outer";
    outer.mMatrix = kXIdentity;
    outer.mFrames = {middle};
    McXModelData model;
    model.mFrames = {outer};
    return model;
}

} // namespace

TEST(D3DXSkinMesh, MeshUnderNestedFramesLoadsInItsOwnCoordinatesSortedByMaterial)
{
    LoadedModel model;
    model.Load(MrXWriteModel(InFrames(FourTriangles()), MeXFileForm::kBinary));
    ASSERT_EQ(model.mMeshResult, D3D_OK);
    ASSERT_NE(model.mMesh, nullptr);
    EXPECT_EQ(model.mMesh->GetFVF(), D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    // Three position floats, three normal floats and two texture floats make 8 * 4 = 32 bytes.
    EXPECT_EQ(model.mMesh->GetNumBytesPerVertex(), 32u);
    EXPECT_EQ(model.mMesh->GetNumVertices(), 12u);
    // Vertex 4 is the second corner of triangle 1, at x = 1 + 1 = 2. With the inner frame's matrix
    // it would be 102.
    EXPECT_EQ(model.Vertex(4)[0], 2.0f); // the frame matrices are not applied
    EXPECT_EQ(model.Vertex(4)[5], -1.0f);
    EXPECT_EQ(model.Vertex(4)[6], 1.0f);

    ASSERT_EQ(model.mTable.size(), 2u); // no range for the unused materials 1 and 3
    EXPECT_EQ(model.mTable[0].AttribId, 0u);
    EXPECT_EQ(model.mTable[0].FaceStart, 0u);
    EXPECT_EQ(model.mTable[0].FaceCount, 2u);
    // Material 0 is on triangles 1 and 3, which use vertices 3 to 5 and 9 to 11. A range has one
    // start and one count, so it spans 3 to 11, nine vertices, although 6 to 8 belong to material
    // 2.
    EXPECT_EQ(model.mTable[0].VertexStart, 3u);
    EXPECT_EQ(model.mTable[0].VertexCount, 9u);
    EXPECT_EQ(model.mTable[1].AttribId, 2u);
    EXPECT_EQ(model.mTable[1].FaceStart, 2u);
    const std::vector<DWORD> sorted(model.mMesh->Indices().begin(), model.mMesh->Indices().end());
    // Only the faces are sorted: triangles 1 and 3 for material 0, then 0 and 2 for material 2,
    // each pair in file order. The vertices keep their places, so the indices keep their values.
    EXPECT_EQ(sorted, (std::vector<DWORD>{3, 4, 5, 9, 10, 11, 0, 1, 2, 6, 7, 8}));

    ASSERT_EQ(model.mNumMaterials, 4u);
    const auto* materials = static_cast<const D3DXMATERIAL*>(model.mMaterials->GetBufferPointer());
    EXPECT_STREQ(materials[0].pTextureFilename, "skin.tga");
    // A material without a texture gives a null name, not an empty string, so users of the list
    // must test the pointer.
    EXPECT_EQ(materials[1].pTextureFilename, nullptr);
    EXPECT_STREQ(materials[2].pTextureFilename, "Eyes.TGA");
    EXPECT_EQ(materials[0].MatD3D.Diffuse.r, 1.0f);
    EXPECT_EQ(materials[0].MatD3D.Ambient.r, 0.0f);

    // A mesh without skin weights still gives a skin mesh, with no bones and no bone buffers.
    EXPECT_EQ(model.mSkinMesh->GetNumBones(), 0u);
    EXPECT_EQ(model.mBoneNames, nullptr);
    EXPECT_EQ(model.mBoneTransforms, nullptr);
}

TEST(D3DXSkinMesh, EveryFormLoadsTheSameMesh)
{
    LoadedModel reference;
    reference.Load(MrXWriteModel(InFrames(FourTriangles()), MeXFileForm::kText));
    ASSERT_NE(reference.mMesh, nullptr);
    // Whole vertices are compared byte for byte. That works because the coordinates are small
    // whole numbers, which floats and doubles both hold exactly.
    const std::vector<BYTE> expected(reference.mMesh->Vertices().begin(), reference.mMesh->Vertices().end());
    for (MeXFileForm form : {MeXFileForm::kBinary, MeXFileForm::kTextZip, MeXFileForm::kBinaryZip}) {
        for (bool doubles : {false, true}) {
            LoadedModel model;
            model.Load(MrXWriteModel(InFrames(FourTriangles()), form, doubles));
            ASSERT_NE(model.mMesh, nullptr);
            EXPECT_EQ(std::vector<BYTE>(model.mMesh->Vertices().begin(), model.mMesh->Vertices().end()),
                      expected);
        }
    }
}

TEST(D3DXSkinMesh, LastMeshUnderTheFrameWinsAndOnlyTheFirstTopLevelObjectIsVisited)
{
    McXMeshData second = FourTriangles();
    // Marks the second mesh, so that the x of vertex 0 tells which of the two was kept.
    second.mPositions[0] = {-7, 0, 0};
    McXModelData model = InFrames(FourTriangles());
    model.mFrames[0].mMeshes = {FourTriangles(), second};
    model.mFrames[0].mFrames.clear();
    // A second top-level frame with a mesh of its own. If it were visited, the count would be 3
    // and vertex 0 would be back at x = 0.
    model.mFrames.push_back(InFrames(FourTriangles()).mFrames[0]);
    LoadedModel loaded;
    loaded.Load(MrXWriteModel(model, MeXFileForm::kText));
    EXPECT_EQ(loaded.mMeshesSeen, 2);
    ASSERT_NE(loaded.mMesh, nullptr);
    EXPECT_EQ(loaded.Vertex(0)[0], -7.0f);

    // Here the first top-level object is an animation set, so the mesh behind it is not reached.
    const std::string animationFirst =
        "xof 0303txt 0032 AnimationSet Walk { } Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; "
        "1; 3; 0,1,2;; }";
    LoadedModel none;
    none.Load(std::vector<MtUInt8>(animationFirst.begin(), animationFirst.end()));
    EXPECT_EQ(none.mMeshesSeen, 0);
}

TEST(D3DXSkinMesh, CornersWithDifferentNormalsSplitTheirVertexButStayAdjacent)
{
    McXMeshData mesh;
    mesh.mPositions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.mFaces = {{0, 1, 2}, {0, 2, 3}};
    // The faces share the edge between positions 0 and 2 but have different normals, and a vertex
    // holds only one normal. Those two positions are therefore needed twice: 4 + 2 = 6 vertices.
    mesh.mNormals = {{0, 0, -1}, {0, 1, 0}};
    mesh.mNormalFaces = {{0, 0, 0}, {1, 1, 1}};
    McXModelData model;
    model.mMesh = mesh;
    LoadedModel loaded;
    loaded.Load(MrXWriteModel(model, MeXFileForm::kText));
    ASSERT_NE(loaded.mMesh, nullptr);
    EXPECT_EQ(loaded.mMesh->GetNumVertices(), 6u); // positions 0 and 2 are split
    const auto* adjacency = static_cast<const DWORD*>(loaded.mAdjacency->GetBufferPointer());
    // The entry for edge e of face f is at 3f + e, and edge e runs from corner e to the next one.
    // Entry 2 is the edge from position 2 to 0, entry 3 the edge from 0 to 2 of the other face,
    // and entry 0 an outer edge. Neighbours are found although the split vertices have different
    // numbers.
    EXPECT_EQ(adjacency[2], 1u); // edge 2-0 of the first face meets the second face
    EXPECT_EQ(adjacency[3], 0u);
    EXPECT_EQ(adjacency[0], kD3DXNoNeighbour);
    EXPECT_EQ(loaded.mNumMaterials, 1u); // no material list: one plain material
    EXPECT_EQ(loaded.mTable.size(), 1u);
}

TEST(D3DXSkinMesh, SkinningBlendsTheBonesInFileOrder)
{
    McXMeshData mesh;
    mesh.mPositions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh.mFaces = {{0, 1, 2}};
    mesh.mNormals = {{1, 0, 0}};
    mesh.mNormalFaces = {{0, 0, 0}};
    McXSkinWeightsData hip;
    hip.mBone = "Hip";
    // Vertex 0 is shared half and half between the bones, vertex 1 belongs to Hip alone, and
    // vertex 2 is in neither list.
    hip.mVertices = {0, 1};
    hip.mWeights = {0.5f, 1.0f};
    hip.mOffset[12] = -1.0f; // offset: move by -1 in x
    McXSkinWeightsData knee;
    knee.mBone = "Knee";
    knee.mVertices = {0};
    knee.mWeights = {0.5f};
    mesh.mSkin = {hip, knee};
    McXModelData model;
    model.mMesh = mesh;
    LoadedModel loaded;
    loaded.Load(MrXWriteModel(model, MeXFileForm::kBinary));
    ASSERT_NE(loaded.mMesh, nullptr);
    ASSERT_EQ(loaded.mSkinMesh->GetNumBones(), 2u);
    // The buffer starts with an array of string pointers, one for each bone, in the same order as
    // the offset matrices.
    const auto* names = static_cast<char* const*>(loaded.mBoneNames->GetBufferPointer());
    EXPECT_STREQ(names[0], "Hip");
    EXPECT_STREQ(names[1], "Knee");
    const auto* offsets = static_cast<const D3DMATRIX*>(loaded.mBoneTransforms->GetBufferPointer());
    EXPECT_EQ(offsets[0].m[3][0], -1.0f);

    // The palette as the drawing builds it: offset x world. Hip's world turns a quarter about z
    // (x goes to y); Knee's world moves by +10 in z.
    D3DMATRIX world[2];
    // The palette goes by bone number, so world[0] must belong to Hip and world[1] to Knee.
    // Swapping them would move the vertices with the wrong bones and raise no error.
    D3DUtil_SetRotateZMatrix(world[0], 1.57079637f);
    D3DUtil_SetIdentityMatrix(world[1]);
    world[1].m[3][2] = 10.0f;
    D3DMATRIX palette[2];
    for (int b = 0; b < 2; ++b)
        D3DMath_MatrixMultiply(palette[b], offsets[b], world[b]);
    ASSERT_EQ(loaded.mSkinMesh->UpdateSkinnedMesh(palette, loaded.mMesh), D3D_OK);

    // Vertex 0: half of (1,0,0)-1 turned = (0,0,0), half of (1,0,10) = (0.5,0,5).
    EXPECT_NEAR(loaded.Vertex(0)[0], 0.5f, 1e-6f);
    EXPECT_NEAR(loaded.Vertex(0)[1], 0.0f, 1e-6f);
    EXPECT_NEAR(loaded.Vertex(0)[2], 5.0f, 1e-6f);
    // Its normal: half turned (0,1,0) plus half (1,0,0), renormalised.
    EXPECT_NEAR(loaded.Vertex(0)[3], std::sqrt(0.5f), 1e-6f);
    // The blend is (0.5, 0.5, 0), of length 0.7071; dividing by that gives 0.7071 in both x and y.
    // The offset's translation does not touch a normal.
    EXPECT_NEAR(loaded.Vertex(0)[4], std::sqrt(0.5f), 1e-6f);
    // Vertex 1 follows Hip alone: (0,1,0) - (1,0,0) turned = (-1,-1,0).
    EXPECT_NEAR(loaded.Vertex(1)[0], -1.0f, 1e-6f);
    EXPECT_NEAR(loaded.Vertex(1)[1], -1.0f, 1e-6f);
    // Vertex 2 has no bone and keeps its file position.
    EXPECT_EQ(loaded.Vertex(2)[2], 1.0f);

    // An identity palette gives the file pose back.
    D3DMATRIX identity[2];
    D3DUtil_SetIdentityMatrix(identity[0]);
    D3DUtil_SetIdentityMatrix(identity[1]);
    // Each update starts from the file pose, not from the last result. If updates built on each
    // other, the identity would leave the vertices where the previous palette had put them.
    loaded.mSkinMesh->UpdateSkinnedMesh(identity, loaded.mMesh);
    EXPECT_NEAR(loaded.Vertex(0)[0], 1.0f, 1e-6f);
    EXPECT_NEAR(loaded.Vertex(1)[1], 1.0f, 1e-6f);
}

TEST(D3DXSkinMesh, SubsetsDrawThroughTheDevice)
{
    // The inner block destroys the model, and with it the mesh that was loaded with this device,
    // before the test gives up its own reference.
    auto* device = MrNewSmallRecordingDevice();
    {
        LoadedModel model;
        model.Load(MrXWriteModel(InFrames(FourTriangles()), MeXFileForm::kBinary), device);
        ASSERT_NE(model.mMesh, nullptr);
        EXPECT_EQ(model.mMesh->DrawSubset(2), D3D_OK);
        // The counter runs on over the whole test: two triangles for material 2, none for material
        // 1, then two more for material 0.
        EXPECT_EQ(device->DrawnPrimitives(), 2u);
        EXPECT_EQ(model.mMesh->DrawSubset(1), D3D_OK); // no faces: nothing drawn
        EXPECT_EQ(device->DrawnPrimitives(), 2u);
        EXPECT_EQ(model.mMesh->DrawSubset(0), D3D_OK);
        EXPECT_EQ(device->DrawnPrimitives(), 4u);
        DWORD fvf = 0;
        // In Direct3D 8 a vertex format code is set in place of a shader handle, so the mesh's
        // format can be read back here.
        device->GetVertexShader(&fvf);
        EXPECT_EQ(fvf, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    }
    device->Release();
}

TEST(D3DXSkinMesh, RigidMeshOptimisesInPlaceKeepingItsTable)
{
    LoadedModel model;
    model.Load(MrXWriteModel(InFrames(FourTriangles()), MeXFileForm::kText));
    ASSERT_NE(model.mMesh, nullptr);
    const auto* adjacency = static_cast<const DWORD*>(model.mAdjacency->GetBufferPointer());
    // Four faces with three edges each.
    std::vector<DWORD> out(12);
    ASSERT_EQ(model.mMesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT |
                                               D3DXMESHOPT_STRIPREORDER | D3DXMESHOPT_IGNOREVERTS,
                                           adjacency, out.data(), nullptr, nullptr),
              D3D_OK);
    DWORD count = 0;
    model.mMesh->GetAttributeTable(nullptr, &count);
    EXPECT_EQ(count, 2u);
    // The triangles share no edge, so after the reordering there is still no neighbour anywhere.
    EXPECT_EQ(out, std::vector<DWORD>(12, kD3DXNoNeighbour));
}

TEST(D3DXSkinMesh, ReferencesAreChildrenButNotDataObjects)
{
    // Root has two children: a reference to Elsewhere and then Elsewhere itself. The reference
    // comes before the object it names, so it can be resolved only when the lookup also covers
    // what follows.
    const std::string text = "xof 0303txt 0032 Frame Root { { Elsewhere } Frame Elsewhere { } }";
    IDirectXFile* xfile = nullptr;
    DirectXFileCreate(&xfile);
    xfile->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
    DXFILELOADMEMORY memory{const_cast<char*>(text.data()), DWORD(text.size())};
    IDirectXFileEnumObject* enumerator = nullptr;
    ASSERT_EQ(xfile->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumerator), DXFILE_OK);
    IDirectXFileData* root = nullptr;
    ASSERT_EQ(enumerator->GetNextDataObject(&root), DXFILE_OK);
    IDirectXFileObject* child = nullptr;
    ASSERT_EQ(root->GetNextObject(&child), DXFILE_OK);
    // A value other than null shows that the failed query clears the pointer; a caller that tests
    // only the pointer then sees no object.
    void* asData = reinterpret_cast<void*>(1);
    EXPECT_EQ(child->QueryInterface(IID_IDirectXFileData, &asData), E_NOINTERFACE);
    EXPECT_EQ(asData, nullptr);
    IDirectXFileDataReference* reference = nullptr;
    ASSERT_EQ(child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference)),
              DXFILE_OK);
    IDirectXFileData* resolved = nullptr;
    ASSERT_EQ(reference->Resolve(&resolved), DXFILE_OK);
    char name[16];
    DWORD length = sizeof name;
    ASSERT_EQ(resolved->GetName(name, &length), DXFILE_OK);
    EXPECT_STREQ(name, "Elsewhere");
    resolved->Release();
    reference->Release();
    child->Release();
    IDirectXFileObject* second = nullptr;
    // The second child is the frame Elsewhere itself. It is nested, so the enumerator, which gives
    // top-level objects only, has nothing left after Root.
    EXPECT_EQ(root->GetNextObject(&second), DXFILE_OK);
    second->Release();
    EXPECT_EQ(root->GetNextObject(&second), DXFILEERR_NOMOREOBJECTS);
    IDirectXFileData* none = nullptr;
    EXPECT_EQ(enumerator->GetNextDataObject(&none), DXFILEERR_NOMOREOBJECTS);
    root->Release();
    enumerator->Release();

    const char damaged[] = "xof 0303bin 0032\x01\x00\xff\xff";
    // The size comes from the array, less its closing zero. A string length would stop at the zero
    // byte inside the data.
    DXFILELOADMEMORY bad{const_cast<char*>(damaged), DWORD(sizeof damaged - 1)};
    enumerator = reinterpret_cast<IDirectXFileEnumObject*>(1);
    EXPECT_EQ(xfile->CreateEnumObject(&bad, DXFILELOAD_FROMMEMORY, &enumerator), DXFILEERR_BADFILE);
    EXPECT_EQ(enumerator, nullptr);
    xfile->Release();
}

TEST(D3DXSkinMesh, DamagedMeshesGiveInvalidDataAndNoObjects)
{
    // Each file brings its own SkinWeights template. Its n sets the length of both arrays, so
    // vertex numbers and weights must come in equal number.
    const std::string head = "xof 0303txt 0032 template SkinWeights { <6F0D123B-BAD2-4167-A0D0-80224F25FABB> "
                             "STRING name; DWORD n; array DWORD v[n]; array FLOAT w[n]; Matrix4x4 m; } ";
    const std::string triangle = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; ";
    const std::string identity = "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; ";
    // Each case is the same single triangle with one thing wrong. Those without a note have, in
    // order: normals for two faces where there is one, normal number 1 in a list of one, two
    // texture coordinates for three vertices, a reference to a material that does not exist, and a
    // colour for vertex 3 where the last vertex is 2.
    const char* const cases[] = {
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,3;; }", // face index past the vertices
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2; 0,1;; }",   // a face of two corners
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,0,0;; } }",
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; } }",
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshTextureCoords { 2; 0;0;, 1;1;; } }",
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshMaterialList { 1; 1; 1;; Material { 1;1;1;1;; "
        "0; "
        "0;0;0;; 0;0;0;; } } }", // material number past the list
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshMaterialList { 2; 1; 0;; Material { 1;1;1;1;; "
        "0; "
        "0;0;0;; 0;0;0;; } } }", // fewer materials than announced
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshMaterialList { 1; 1; 0;; { Missing } } }",
        "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0,1,2;; MeshVertexColors { 1; 3; 1;1;1;1;; } }",
    };
    // The load must fail as a whole: besides the error code, no skin mesh, no material buffer and
    // a material count of zero, even where the damage comes after a good triangle.
    for (const char* body : cases) {
        SCOPED_TRACE(body);
        LoadedModel model;
        const std::string file = head + body;
        model.Load(std::vector<MtUInt8>(file.begin(), file.end()));
        EXPECT_EQ(model.mMeshResult, D3DXERR_INVALIDDATA);
        EXPECT_EQ(model.mSkinMesh, nullptr);
        EXPECT_EQ(model.mMaterials, nullptr);
        EXPECT_EQ(model.mNumMaterials, 0u);
    }
    // The first skin names vertex 3 of a mesh with vertices 0 to 2. The second announces two
    // vertices but brings only one weight, so the numbers after it no longer fit the template;
    // that may stop the file from being read or the mesh from being loaded, and either is
    // accepted.
    for (const std::string& skin : {"SkinWeights { \"Hip\"; 1; 3; 1.0; " + identity + "} }",
                                    "SkinWeights { \"Hip\"; 2; 0, 1; 1.0; " + identity + "} }"}) {
        LoadedModel model;
        const std::string file = head + triangle + skin;
        model.Load(std::vector<MtUInt8>(file.begin(), file.end()));
        EXPECT_TRUE(FAILED(model.mEnumResult) || model.mMeshResult == D3DXERR_INVALIDDATA) << skin;
        EXPECT_EQ(model.mSkinMesh, nullptr);
    }
}
