/*
 * Loads a mesh and its materials from a model file, shares them between instances, and draws them
 * in an opaque pass followed by an alpha pass. Create keeps the first model of a name in a map and
 * answers later requests with instances that point at the same mesh and materials. Loading fills
 * mData, and Publish copies its pointers into the members that drawing reads. Because materials
 * are shared, SetUpRange hands a model's own effect values to a material just before it is drawn,
 * and the evil tint is taken off afterwards. Models with a strip file are drawn by DrawBSD instead
 * of DrawX.
 */
#include "render/MfDrawableModel.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DIndexBuffer8.h"
#include "platform/d3d/MfDirect3DVertexBuffer8.h"
#include "platform/xfile/MfDirectXFile.h"
#include "platform/xfile/MfXStandardTemplates.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDxStates.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::map<std::string, McAutoRefPtr<McDrawableModel>> McDrawableModel::mModelMap;

namespace {

IDirect3DDevice8* Device()
{
    return McDrawableContext::mD3DDevice;
}

// Releases the object at once and accepts null, which LoadX needs when no enumerator was made.
template <class T> void ReleaseLater(T* object)
{
    if (object != nullptr)
        object->Release();
}

// The textures of a model lie three folders above its own, in "textures". A name with fewer
// folders takes the "textures" folder beside the topmost one it names; a name without any
// folder, "textures" itself.
std::string TextureDirectory(const std::string& model, bool& complete)
{
    std::string directory = model;
    complete = true;
    // The first cut removes the file name and the next two remove folders: "art/m/a/b/chair"
    // becomes "art/m" and gives "art/m/textures/". For "a/chair" the second cut finds no slash, so
    // the result is "a/textures/" and complete is false. Backslashes don't count as separators
    // here.
    for (int cut = 0; cut < 3; ++cut) {
        const std::size_t slash = directory.rfind('/');
        if (slash == std::string::npos) {
            complete = false;
            return cut == 0 ? "textures/" : directory + "/textures/";
        }
        directory.erase(slash);
    }
    return directory + "/textures/";
}

// A texture file name from a model file may only name a file below the texture folder.
bool SafeTextureName(std::string& file)
{
    // The caller's string is changed in place, so the name that is checked is the name later
    // joined to the folder.
    for (char& c : file)
        if (c == '\\')
            c = '/';
    // Refuses empty names, names that start at the root, and names with a drive or stream colon.
    if (file.empty() || file.front() == '/' || file.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= file.size()) {
        // Compares whole path parts, so "a/../b" is refused while "a..b" passes. The last part
        // ends at the end of the string, and a trailing slash gives one empty part, which is
        // accepted.
        const std::size_t end = std::min(file.find('/', start), file.size());
        if (file.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

D3DMATERIAL8 NeutralMaterial()
{
    // Specular, emissive and power stay zero from the initializer.
    D3DMATERIAL8 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    return material;
}

} // namespace

McDrawableModel::McDrawableModel() : mEmissive(0.0f, 0.0f, 0.0f, 0.0f), mData(new McDrawableModelData) {}

// The first request for a name returns the cached model itself; later ones get a new instance that
// starts from the cached model's current settings. Load answers 0 even when the mesh file is
// missing, so such a model is cached as well and the file isn't read again until FlushCache.
McAutoRefPtr<McDrawableModel> McDrawableModel::Create(const char* name)
{
    const auto found = mModelMap.find(name);
    if (found != mModelMap.end())
        return MrSetData(found->second);
    McAutoRefPtr<McDrawableModel> model = new McDrawableModel;
    if (model->Load(name) != 0)
        model = nullptr;
    mModelMap.emplace(name, model);
    return model;
}

void McDrawableModel::FlushCache()
{
    mModelMap.clear();
}

// The instance gets its own transparency, emissive, blink, evil and diffuse settings, but
// mpModelTextures and the mesh pointers lead to the master's data. A change made through them,
// such as a texture swap, shows in all models that share it. mData is handed over too, because
// those pointers refer to what it holds.
McAutoRefPtr<McDrawableModel> MrSetData(McAutoRefPtr<McDrawableModel> master)
{
    McAutoRefPtr<McDrawableModel> instance = new McDrawableModel;
    McDrawableModel& i = *instance;
    const McDrawableModel& m = *master;
    i.mData = m.mData;
    i.mpModelTextures = m.mpModelTextures;
    i.mpSkinMesh = m.mpSkinMesh;
    i.mpMesh = m.mpMesh;
    i.mpBoneNames = m.mpBoneNames;
    i.mpMaterialBuffer = m.mpMaterialBuffer;
    i.mpAdjacencyBuffer = m.mpAdjacencyBuffer;
    i.mpBoneTransformsBuffer = m.mpBoneTransformsBuffer;
    i.mpAttrTable = m.mpAttrTable;
    i.mTransparency = m.mTransparency;
    i.mEmissive.mColor = m.mEmissive.mColor;
    i.mTexture = m.mTexture;
    i.mAttributeCount = m.mAttributeCount;
    i.mNumTextures = m.mNumTextures;
    i.mpBoneTransforms = m.mpBoneTransforms;
    i.mBoneNames = m.mBoneNames;
    i.mHierarchy = m.mHierarchy;
    i.mEvilAlpha = m.mEvilAlpha;
    i.mUseEvil = m.mUseEvil;
    i.mBlink = m.mBlink;
    i.mHasAnimTexture = m.mHasAnimTexture;
    i.mAnimFrame = m.mAnimFrame;
    i.mUseSpecialDiffuse = m.mUseSpecialDiffuse;
    i.mSpecialDiffuse1.mColor = m.mSpecialDiffuse1.mColor;
    i.mSpecialDiffuse2.mColor = m.mSpecialDiffuse2.mColor;
    i.mSpecialDiffuse3.mColor = m.mSpecialDiffuse3.mColor;
    i.mName = m.mName;
    i.mDamaged = m.mDamaged;
    // Load isn't run on an instance, so the flag that the drawing and query methods test is set
    // here.
    i.mIsLoaded = 1;
    i.mInstance = true;
    return instance;
}

// The mesh file is read for strip models too, because DrawBSD takes its materials from there. The
// result is 0 whatever LoadX reports; damage is kept in mDamaged.
MtULong McDrawableModel::Load(const char* name)
{
    mName = name;
    mData->Clear();
    // Clearing mData leaves the members pointing at old contents, so they are refreshed before
    // anything else can read them.
    Publish();
    if (MrBlockFileExists((mName + ".bsd").c_str())) {
        mDrawStrip = true;
        LoadBSD((mName + ".bsd").c_str());
    }
    LoadX(name);
    mHierarchy = McModelHierarchy::Create(name);
    mIsLoaded = 1;
    return 0;
}

// Must run after each change to mData: the table and material pointers lead into vectors, which
// may move when they are resized. Empty vectors give null, and the bone buffers are read only when
// the skin mesh reports bones.
void McDrawableModel::Publish()
{
    McDrawableModelData& d = *mData;
    mpSkinMesh = d.mpSkinMesh;
    mpMesh = d.mpMesh;
    mpBoneNames = d.mpBoneNames;
    mpMaterialBuffer = d.mpMaterialBuffer;
    mpAdjacencyBuffer = d.mpAdjacencyBuffer;
    mpBoneTransformsBuffer = d.mpBoneTransformsBuffer;
    mAttributeCount = MtULong(d.mAttrTable.size());
    mpAttrTable = d.mAttrTable.empty() ? nullptr : d.mAttrTable.data();
    mNumTextures = d.mNumMaterials;
    mpModelTextures = d.mMaterials.empty() ? nullptr : d.mMaterials.data();
    const bool bones = d.mpSkinMesh != nullptr && d.mpSkinMesh->GetNumBones() != 0;
    mpBoneTransforms =
        bones ? static_cast<McFastMatrix*>(d.mpBoneTransformsBuffer->GetBufferPointer()) : nullptr;
    mBoneNames = bones ? static_cast<char**>(d.mpBoneNames->GetBufferPointer()) : nullptr;
}

MtULong McDrawableModel::LoadX(const char* name)
{
    const std::string path = std::string(name) + ".x";
    void* bytes = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path.c_str(), &bytes, &size);
    if (bytes == nullptr) {
        __MrDebugMessageRelease("Model %s is missing or unreadable; it is not drawn", path.c_str());
        return 1;
    }
    IDirectXFile* file = nullptr;
    if (FAILED(DirectXFileCreate(&file)) || file == nullptr) {
        MrBlockFileRelease(bytes);
        return 1;
    }
    // The standard templates must be known before the data is enumerated, since the parser needs
    // them to recognise frames and meshes.
    file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
    DXFILELOADMEMORY memory{bytes, size};
    IDirectXFileEnumObject* enumerator = nullptr;
    mDamaged = FAILED(file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumerator));
    IDirectXFileData* first = nullptr;
    // Reads the first top-level object and what lies below it. A file without any object isn't
    // counted as damaged; it just yields no mesh.
    if (!mDamaged && SUCCEEDED(enumerator->GetNextDataObject(&first))) {
        LoadFrames(enumerator, first);
        first->Release();
    }
    if (mDamaged) {
        __MrDebugMessageRelease("Model %s is damaged; it is not drawn", path.c_str());
        // Drops a partly loaded mesh, so that BuildMaterials finds none and sets the material
        // count to 0.
        mData->Clear();
    }
    // Materials come before Publish, because filling the material vector can move the array whose
    // address Publish takes.
    BuildMaterials(name);
    Publish();
    MrBlockFileRelease(bytes);
    ReleaseLater(enumerator);
    file->Release();
    return mDamaged ? 1 : 0;
}

// Walks down the frames until it reaches meshes. Other objects, including a frame's transform, are
// passed over, so vertices keep the coordinates of their own mesh.
void McDrawableModel::LoadFrames(IDirectXFileEnumObject* enumerator, IDirectXFileData* data)
{
    const GUID* type = nullptr;
    data->GetType(&type);
    if (*type == TID_D3DRMMesh) {
        LoadMesh(data);
    } else if (*type == TID_D3DRMFrame) {
        IDirectXFileObject* child = nullptr;
        while (SUCCEEDED(data->GetNextObject(&child))) {
            IDirectXFileData* childData = nullptr;
            // A child that isn't a data object, such as a reference, fails this query and is
            // skipped. The child and its data interface are separate references, so both are
            // released.
            if (SUCCEEDED(
                    child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
                LoadFrames(enumerator, childData);
                childData->Release();
            }
            child->Release();
        }
    }
}

// A mesh met later replaces what an earlier one loaded.
void McDrawableModel::LoadMesh(IDirectXFileData* data)
{
    McDrawableModelData& d = *mData;
    // Clearing first releases the buffers of an earlier mesh before the loader writes new pointers
    // over them.
    d.Clear();
    if (FAILED(D3DXLoadSkinMeshFromXof(data, 0, Device(), &d.mpAdjacencyBuffer, &d.mpMaterialBuffer,
                                       &d.mNumMaterials, &d.mpBoneNames, &d.mpBoneTransformsBuffer,
                                       &d.mpSkinMesh))) {
        // The flag isn't taken back by a later good mesh, so one bad mesh makes LoadX discard the
        // whole model.
        mDamaged = true;
        return;
    }
    const DWORD* adjacency = static_cast<const DWORD*>(d.mpAdjacencyBuffer->GetBufferPointer());
    // Adjacency holds three neighbours per face, one for each edge.
    std::vector<DWORD> adjacencyOut(std::size_t(d.mpSkinMesh->GetNumFaces()) * 3);
    // Makes the ordinary mesh that is drawn; for a model with a hierarchy, DrawX writes the
    // skinned vertices into it.
    if (FAILED(d.mpSkinMesh->GenerateSkinnedMesh(D3DXMESH_SYSTEMMEM, 0.0f, adjacency, adjacencyOut.data(),
                                                 &d.mpMesh))) {
        mDamaged = true;
        return;
    }
    DWORD ranges = 0;
    // The first call, without a buffer, gives the number of ranges; the second fills the table.
    d.mpMesh->GetAttributeTable(nullptr, &ranges);
    d.mAttrTable.resize(ranges);
    d.mpMesh->GetAttributeTable(d.mAttrTable.data(), &ranges);
}

void McDrawableModel::BuildMaterials(const char* name)
{
    McDrawableModelData& d = *mData;
    if (d.mpMesh == nullptr) {
        // A count of 0 makes the bounds tests in MaterialOf and the setters reject every index.
        d.mNumMaterials = 0;
        return;
    }
    // Slots are indexed by attribute id and start out null. They stay null for materials that no
    // range uses, that name no texture or whose name is refused, and ranges with such a slot are
    // drawn with the neutral material.
    d.mMaterials.assign(d.mNumMaterials, nullptr);
    const auto* records = static_cast<const D3DXMATERIAL*>(d.mpMaterialBuffer->GetBufferPointer());
    bool complete = true;
    const std::string directory = TextureDirectory(name, complete);
    for (DWORD m = 0; m < d.mNumMaterials; ++m) {
        // Only materials that some range refers to are created, so textures of unused ones aren't
        // loaded.
        bool used = false;
        for (const D3DXATTRIBUTERANGE& range : d.mAttrTable)
            used = used || range.AttribId == m;
        if (!used || records[m].pTextureFilename == nullptr)
            continue;
        std::string file = records[m].pTextureFilename;
        if (!SafeTextureName(file)) {
            __MrDebugMessageRelease(
                "Model %s names the texture %s outside its texture folder; it is not used", name,
                records[m].pTextureFilename);
            continue;
        }
        if (!complete) {
            __MrDebugMessageRelease(
                "Model %s lies fewer than three folders deep; its textures are read from %s", name,
                directory.c_str());
            // Set so that the message appears once per model and not for each texture.
            complete = true;
        }
        d.mMaterials[m] = McDrawableMaterial::Create((directory + file).c_str(), &records[m].MatD3D, 0);
    }
}

const char* McDrawableModel::GetBoneName(MtULong bone) const
{
    // Null for a bone past the count and for a model without bones.
    return mBoneNames != nullptr && bone < GetNumDXBones() ? mBoneNames[bone] : nullptr;
}

MtULong McDrawableModel::GetNumDXBones() const
{
    return mIsLoaded && mpSkinMesh != nullptr ? mpSkinMesh->GetNumBones() : 0;
}

McAutoRefPtr<McModelHierarchy> McDrawableModel::GetModelHierarchy() const
{
    if (!mIsLoaded)
        return new McModelHierarchy;
    return mHierarchy;
}

// Returns the position with the largest y; among equals, the last one in the buffer wins. Without
// a readable mesh the result is a default-constructed vector.
McFastVector McDrawableModel::GetGreatestZ() const
{
    McFastVector best;
    if (mpMesh == nullptr)
        return best;
    const DWORD fvf = mpMesh->GetFVF();
    // The step between vertices is added up from the format in 4-byte words: position, normal and
    // one texture set give 3 + 3 + 2 = 8 words, or 32 bytes.
    const std::size_t words = ((fvf & D3DFVF_XYZ) ? 3 : 0) + ((fvf & D3DFVF_NORMAL) ? 3 : 0) +
                              ((fvf & D3DFVF_DIFFUSE) ? 1 : 0) + ((fvf & D3DFVF_TEX1) ? 2 : 0);
    BYTE* data = nullptr;
    if (words < 3 || FAILED(mpMesh->LockVertexBuffer(0, &data)))
        return best;
    const std::size_t bytes = std::size_t(mpMesh->GetNumVertices()) * mpMesh->GetNumBytesPerVertex();
    bool first = true;
    for (std::size_t at = 0; at + 12 <= bytes; at += words * 4) {
        McFastVector v;
        std::memcpy(&v, data + at, 12);
        // The first vertex is taken whatever its y, so a mesh lying wholly below zero doesn't lose
        // to the initial value.
        if (first || v.y >= best.y)
            best = v;
        first = false;
    }
    mpMesh->UnlockVertexBuffer();
    return best;
}

// The slots change places while the attribute ids stay, so ranges of the first id now draw with
// the second material. The array is shared, so all instances of the model show the swap.
MtULong McDrawableModel::SwapTextures(MtULong first, MtULong second)
{
    if (first >= mNumTextures || second >= mNumTextures)
        return 0xFFFFFFFF;
    std::swap(mpModelTextures[first], mpModelTextures[second]);
    return 0;
}

McAutoRefPtr<McDrawableMaterial> McDrawableModel::GetTexture(MtULong range)
{
    // The argument is a position in the range table, not a material number: if range 1 has
    // attribute id 3, material 3 is returned. It must be below both counts.
    if (range >= mNumTextures || range >= mAttributeCount)
        return nullptr;
    return MaterialOf(mpAttrTable[range]);
}

McDrawableMaterial* McDrawableModel::MaterialOf(const D3DXATTRIBUTERANGE& range) const
{
    // An id past the materials gives null, which SetUpRange turns into the neutral material.
    return range.AttribId < mNumTextures ? static_cast<McDrawableMaterial*>(mpModelTextures[range.AttribId])
                                         : nullptr;
}

void McDrawableModel::SetSpecialDiffuse(const McFastColor& first, const McFastColor& second,
                                        const McFastColor& third)
{
    // The colours are kept on the model and passed to the materials at draw time, because the
    // materials are shared with other instances.
    mUseSpecialDiffuse = true;
    mSpecialDiffuse1.mColor = first.mColor;
    mSpecialDiffuse2.mColor = second.mColor;
    mSpecialDiffuse3.mColor = third.mColor;
}

void McDrawableModel::SetEvil(float strength)
{
    // A strength of 0 switches the effect off.
    mUseEvil = strength != 0.0f;
    mEvilAlpha = strength;
}

void McDrawableModel::Blink(bool on, float start)
{
    mBlink = on;
    // A start of 0 lets DrawX begin the cycle at the time of its next draw.
    mBlinkTime = start;
}

// Changes the materials that were loaded from this path and are used by a range. A transparency of
// 1.0 or more, or two zero offsets, leave the stored value alone. The values go into shared
// materials, so other instances show them as well.
void McDrawableModel::SetSpecialTexture(const char* path, float transparency, float u, float v)
{
    for (MtULong m = 0; m < mNumTextures; ++m)
        for (MtULong a = 0; a < mAttributeCount; ++a) {
            McDrawableMaterial* material = mpModelTextures[m];
            if (mpAttrTable[a].AttribId != m || material == nullptr || !material->HasTexture(path))
                continue;
            if (transparency < 1.0f)
                material->SetTransparency(transparency);
            if (u != 0.0f || v != 0.0f)
                material->SetUVOffset(u, v);
        }
}

void McDrawableModel::GetSpecialTexture(MtInt16 material, float* transparency, float* u, float* v)
{
    // For an index out of range or an empty slot the outputs stay as the caller set them.
    if (material < 0 || MtULong(material) >= mNumTextures || !mpModelTextures[material])
        return;
    mpModelTextures[material]->GetTransparency(transparency);
    mpModelTextures[material]->GetUVOffset(u, v);
}

void McDrawableModel::SetAnimTexture(McAnimTexture* texture, MtUInt8 frame)
{
    for (MtULong m = 0; m < mNumTextures; ++m)
        for (MtULong a = 0; a < mAttributeCount; ++a) {
            McDrawableMaterial* material = mpModelTextures[m];
            if (mpAttrTable[a].AttribId != m || material == nullptr)
                continue;
            // Null removes the animated texture from all used materials; otherwise it goes only to
            // those loaded from the path in mSwapFrom. The frame is kept on the model, and
            // SetUpRange advances it from there.
            if (texture == nullptr) {
                material->SetAnimTexture(nullptr);
            } else if (material->HasTexture(texture->mSwapFrom.c_str())) {
                material->SetAnimTexture(texture);
                mAnimFrame = frame;
            }
        }
}

MtULong McDrawableModel::Optimize(const McAutoRefPtr<McDrawableContext>& context)
{
    if (!mIsLoaded)
        return 1;
    for (MtULong m = 0; m < mNumTextures; ++m) {
        McDrawableMaterial* material = mpModelTextures[m];
        // Shared materials may already have been optimized through another instance, and those are
        // skipped.
        if (material != nullptr && !material->IsOptimized() && material->Optimize(context) != 0)
            return 1;
    }
    // Meshes with bones are left as generated. For the others faces are sorted by attribute and
    // reordered, while IGNOREVERTS keeps the vertices where they are.
    if (mpMesh != nullptr && mpSkinMesh->GetNumBones() == 0) {
        std::vector<DWORD> adjacency(std::size_t(mpMesh->GetNumFaces()) * 3);
        mpMesh->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_STRIPREORDER |
                                    D3DXMESHOPT_IGNOREVERTS,
                                static_cast<const DWORD*>(mpAdjacencyBuffer->GetBufferPointer()),
                                adjacency.data(), nullptr, nullptr);
    }
    return 0;
}

// Answers 0 even if the chosen path reports an error. The stage argument isn't used, because both
// paths select their own stages.
MtULong McDrawableModel::Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                              MtULong count, float time, MtUInt8)
{
    // A strip model never draws its mesh, also while its strip lists are empty.
    if (mDrawStrip)
        DrawBSD(context, matrices, count, time);
    else
        DrawX(context, matrices, count, time);
    return 0;
}

// Loads this model's settings into the shared material and then calls SetTexture, so they must all
// be set before that call. False means the range isn't to be drawn, and the evil tint has then
// already been taken off; after true, the caller removes it once the range is drawn.
bool McDrawableModel::SetUpRange(const McAutoRefPtr<McDrawableContext>& context, McDrawableMaterial* material,
                                 float time, bool blink, bool caustics)
{
    if (material == nullptr) {
        // A range without a material (no texture named, or a damaged index) is drawn plain.
        static const D3DMATERIAL8 neutral = NeutralMaterial();
        Device()->SetTexture(0, nullptr);
        Device()->SetMaterial(&neutral);
        return true;
    }
    if (mTransparency > 0.1f)
        material->BlendWithColor(McDrawableSwitches::sUseSpecialLightColor,
                                 MtLong(McDrawableSwitches::sSpecialLightColor));
    else
        material->BlendWithColor(false, MtLong(McDrawableSwitches::sSpecialLightColor));
    // The frame moves on once per set-up of a range with an animated texture, starting from the
    // model's own counter, so instances can show different frames.
    if (material->HasAnimTexture())
        mAnimFrame = material->SetAnimFrame(mAnimFrame);
    if (mUseEvil)
        material->SetEvil(true, mEvilAlpha);
    material->Blink(blink);
    if (mUseSpecialDiffuse) {
        if (material->IsWvri1())
            material->SetSpecialDiffuse(mSpecialDiffuse1);
        else if (material->IsWvri2())
            material->SetSpecialDiffuse(mSpecialDiffuse2);
        else if (material->IsWvri3())
            material->SetSpecialDiffuse(mSpecialDiffuse3);
    }
    material->SetTexture(context, mTransparency, mEmissive, time, 0);
    // Stage 1 is set up only under caustics, where a nonzero result, such as the one for a black
    // material, stops the draw.
    if (caustics && material->SetTexture(context, mTransparency, mEmissive, time, 1) != 0) {
        if (mUseEvil)
            material->SetEvil(false, 0.0f);
        return false;
    }
    return true;
}

// Draws every subset up to the range's own, so that ids the table skips (empty subsets) are
// drawn under this range's set-up.
void McDrawableModel::DrawRange(const McAutoRefPtr<McDrawableContext>& context,
                                const D3DXATTRIBUTERANGE& range, MtULong& next)
{
    // With next at 2 and a range of id 4, subsets 2, 3 and 4 are drawn and next becomes 5. A
    // failed subset is reported and the loop goes on. A range whose id is already behind next
    // draws nothing.
    while (next <= range.AttribId) {
        const HRESULT result = mpMesh->DrawSubset(next);
        ++next;
        if (result != D3D_OK && context)
            context->ErrorHandler(result);
    }
}

MtULong McDrawableModel::DrawX(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                               MtULong count, float time)
{
    if (!mIsLoaded || mpMesh == nullptr)
        return 1;
    IDirect3DDevice8* device = Device();
    D3DMATRIX identity;
    D3DUtil_SetIdentityMatrix(identity);
    // With a hierarchy the bone matrices already carry the vertices to their place, so the world
    // transform must be identity or they would be moved twice.
    device->SetTransform(D3DTS_WORLD, !mHierarchy && count == 1 ? &matrices[0].mMatrix : &identity);
    McDxStates::SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, McDeviceOptions::GetSVP());

    if (mHierarchy) {
        const MtULong bones = mpSkinMesh->GetNumBones();
        // Bones without a matrix from the caller keep the identity: with 5 bones and 3 matrices,
        // bones 3 and 4 do. Each bone's own transform is applied before the caller's matrix.
        std::vector<D3DXMATRIX> palette(bones, identity);
        for (MtULong i = 0; i < bones && i < count; ++i)
            D3DMath_MatrixMultiply(palette[i], mpBoneTransforms[i].mMatrix, matrices[i].mMatrix);
        // The target mesh is shared between instances, so it must be written anew before each
        // draw.
        mpSkinMesh->UpdateSkinnedMesh(palette.data(), mpMesh);
    }

    // The final alpha is the texture's alpha times the model's transparency, which is passed in
    // the texture factor.
    if (mTransparency < 1.0f) {
        McDxStates::SetRenderState(D3DRS_ZBIAS, 16);
        McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
        McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, MrAlphaFactor(mTransparency));
    } else {
        McDxStates::SetRenderState(D3DRS_ZBIAS, 0);
    }

    // Eyes shut in the last 0.3 s of every 10-second cycle.
    bool blink = false;
    if (mBlink) {
        // For a cycle that starts at 5.0 s the eyes are shut after 14.7 s and up to 15.0 s. The
        // first draw later than that starts a new cycle at its own time.
        if (mBlinkTime == 0.0f)
            mBlinkTime = time;
        const float age = time - mBlinkTime;
        if (age > 10.0f)
            mBlinkTime = time;
        else if (age > 9.7f)
            blink = true;
    }

    MtULong next = 0;
    bool alpha = false;
    for (MtULong r = 0; r < mAttributeCount; ++r) {
        const D3DXATTRIBUTERANGE& range = mpAttrTable[r];
        McDrawableMaterial* material = MaterialOf(range);
        if (material != nullptr && material->IsAlphaOn()) {
            // Moves past the alpha range, so that the next opaque range doesn't draw it as a gap
            // in the ids.
            next = range.AttribId + 1;
            alpha = true;
            continue;
        }
        if (mTransparency >= 1.0f) {
            // Set again for each range, because SetTexture switches blending on for a material
            // with its own transparency. It must come before SetUpRange, which may need blending
            // on.
            McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        }
        const bool caustics = !McDrawableSwitches::sUseSpecialLightColor && McDrawableSwitches::sUseCaustics;
        if (!SetUpRange(context, material, time, blink, caustics)) {
            next = range.AttribId + 1;
            continue;
        }
        DrawRange(context, range, next);
        if (mUseEvil && material != nullptr)
            material->SetEvil(false, 0.0f);
    }

    // Alpha ranges come after all opaque ones, so that blending finds the surfaces behind them
    // already drawn.
    if (alpha) {
        McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        if (mTransparency >= 1.0f) {
            // At full opacity the alpha comes from the texture alone; for a transparent model the
            // product set up earlier stays in use.
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        }
        McDxStates::SetRenderState(D3DRS_ZBIAS, 0);
        McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        McDxStates::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        if (context && context->mNoAlphaBlend) {
            McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            McDxStates::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        }
        // Starts over and steps past the opaque ranges, so nothing is drawn twice. With ids 0 and
        // 2 opaque and 1 alpha, the first pass draws 0 and 2 and this one draws 1.
        next = 0;
        for (MtULong r = 0; r < mAttributeCount; ++r) {
            const D3DXATTRIBUTERANGE& range = mpAttrTable[r];
            McDrawableMaterial* material = MaterialOf(range);
            if (material == nullptr || !material->IsAlphaOn()) {
                next = range.AttribId + 1;
                continue;
            }
            if (!SetUpRange(context, material, time, blink, McDrawableSwitches::sUseCaustics)) {
                next = range.AttribId + 1;
                continue;
            }
            DrawRange(context, range, next);
            if (mUseEvil)
                material->SetEvil(false, 0.0f);
        }
        McDxStates::SetRenderState(D3DRS_ZBIAS, 16);
        McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }

    McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    // Unbinding both stages makes the device give up its references to the textures and keeps them
    // out of later draws.
    device->SetTexture(0, nullptr);
    return MtULong(device->SetTexture(1, nullptr));
}

MtULong McDrawableModel::DrawBSD(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                                 MtULong count, float time)
{
    IDirect3DDevice8* device = Device();
    // In other cases the world transform already on the device stays in force.
    if (!mHierarchy && count == 1)
        device->SetTransform(D3DTS_WORLD, &matrices[0].mMatrix);
    device->SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, McDeviceOptions::GetSVP());
    if (mTransparency < 1.0f) {
        // The alpha is the model's transparency alone, without the texture's alpha. Under the
        // special light colour this is set only for models below 0.1.
        if (!McDrawableSwitches::sUseSpecialLightColor || mTransparency < 0.1f) {
            device->SetRenderState(D3DRS_ZBIAS, 16);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
            device->SetRenderState(D3DRS_TEXTUREFACTOR, MrAlphaFactor(mTransparency));
        }
    } else {
        device->SetRenderState(D3DRS_ZBIAS, 0);
    }
    if (McDrawableSwitches::sUseSpecialLightColor)
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x6400);
    device->SetIndices(mIndexBuffer, 0);
    device->SetStreamSource(0, mVertexBuffer, 36);
    device->SetTexture(0, nullptr);
    UINT start = 0;
    HRESULT result = D3D_OK;
    for (MtULong s = 0; mStripIndicesNum != nullptr && s < mNumStrips; ++s) {
        // Strip s uses the material of range s. A strip past the table, or one without a material,
        // is drawn with what the previous strip left on the device.
        McDrawableMaterial* material = s < mAttributeCount ? MaterialOf(mpAttrTable[s]) : nullptr;
        if (material != nullptr)
            material->SetTexture(context, mTransparency, mEmissive, time, 1);
        const UINT indices = mStripIndicesNum[s];
        // A strip of n indices makes n - 2 triangles, so 5 indices give 3. Shorter strips draw
        // nothing but still move the start forward, which keeps the following strips at their
        // right place in the index buffer.
        if (indices >= 3)
            result = device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, indices, start, indices - 2);
        start += indices;
    }
    device->SetTexture(1, nullptr);
    // Releases the device's hold on the vertex buffer.
    result = device->SetStreamSource(0, nullptr, 0);
    return MtULong(result);
}
