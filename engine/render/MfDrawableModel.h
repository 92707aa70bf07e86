#pragma once
// The drawable of every character, object and area model: a skinned mesh read from the X
// file name + ".x", one material per material of the file, the bone hierarchy name + ".bhd"
// when there is one, and the effect state the game changes at run time (transparency,
// emissive colour, evil tint, blinking, body-part diffuse colours, animated textures).
//
// Models come from a cache by exact name: the first Create of a name loads the master, every
// later one makes an instance sharing the master's mesh, buffers, attribute table, materials
// and hierarchy, with effect settings of its own. Each draw skins the shared mesh in software
// with the model's bone matrices, then draws its subsets: opaque materials first, then those
// with alpha textures under the alpha test.

#include "render/MfAnimTexture.h"
#include "render/MfDrawable.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfDrawableModelData.h"
#include "render/MfFastColor.h"
#include "render/MfFastVector.h"
#include "render/MfModelHierarchy.h"

#include <map>
#include <string>

class IDirectXFileEnumObject;
class IDirectXFileData;
class IDirect3DIndexBuffer8;
class IDirect3DVertexBuffer8;

class McDrawableModel : public McDrawable {
public:
    // The master on the first request for a name, a new instance on every later one.
    static McAutoRefPtr<McDrawableModel> Create(const char* name);
    // Empties the cache; masters still held live on with their instances.
    static void FlushCache();

    McDrawableModel();
    ~McDrawableModel() override = default;

    // Loads name + ".x" and the hierarchy name + ".bhd"; always 0, and the model counts as
    // loaded even when its file was missing or damaged (it then draws nothing).
    MtULong Load(const char* name) override;
    McAutoRefPtr<McDrawable> Clone() override { return nullptr; }
    // The strip pass when a strip file switched the model to it and strips exist, else the
    // mesh pass; always 0. The frame is not read.
    MtULong Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices, MtULong count,
                 float time, MtUInt8 frame) override;
    // Optimises the materials and, for a rigid mesh, the mesh; 1 when not loaded or a
    // material fails.
    MtULong Optimize(const McAutoRefPtr<McDrawableContext>& context) override;
    MtULong GetReqMatrixCount(const McAutoRefPtr<McDrawableContext>&) override { return 0; }
    // Exchanges two materials for the master and all its instances; all ones when out of range.
    virtual MtULong SwapTextures(MtULong first, MtULong second);
    // The material of attribute range range; empty when out of range.
    virtual McAutoRefPtr<McDrawableMaterial> GetTexture(MtULong range);
    virtual void SetTransparency(float transparency) { mTransparency = transparency; }

    // 0 when loaded; 1 when the file cannot be read or it has no mesh to draw.
    MtULong LoadX(const char* name);
    // The strip loader: nothing reads a strip file, so nothing is filled.
    MtULong LoadBSD(const char*) { return 0; }
    // The mesh pass: skinning, states and the two passes over the attribute table. 1 when the
    // model is not loaded or has no mesh.
    MtULong DrawX(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices, MtULong count,
                  float time);
    // Draws the strip lists; the states it sets are not put back.
    MtULong DrawBSD(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices, MtULong count,
                    float time);

    // Bone name of a bone below GetNumDXBones(), or null.
    const char* GetBoneName(MtULong bone) const;
    MtULong GetNumDXBones() const;
    ID3DXMesh* GetMesh() const { return mpMesh; }
    // A new empty hierarchy while the model is not loaded.
    McAutoRefPtr<McModelHierarchy> GetModelHierarchy() const;
    void SetModelHierarchy(McAutoRefPtr<McModelHierarchy> hierarchy) { mHierarchy = hierarchy; }
    // The position of the vertex with the greatest y, the last one among equals; (0, 0, 0)
    // without a mesh.
    McFastVector GetGreatestZ() const;

    float GetTransparency() const { return mTransparency; }
    void SetEmissive(const McFastColor& colour) { mEmissive.mColor = colour.mColor; }
    // Turns the replacement colours on for good.
    void SetSpecialDiffuse(const McFastColor& first, const McFastColor& second, const McFastColor& third);
    void SetEvil(float strength);
    void Blink(bool on, float start);
    // Sets transparency (below 1.0) and scrolling (non-zero) on the materials loaded from path.
    void SetSpecialTexture(const char* path, float transparency, float u, float v);
    void GetSpecialTexture(MtInt16 material, float* transparency, float* u, float* v);
    // Null detaches animated textures; otherwise attaches it to the materials showing its
    // swap-from texture and starts at frame.
    void SetAnimTexture(McAnimTexture* texture, MtUInt8 frame);

    void* mTexture = nullptr;
    ID3DXSkinMesh* mpSkinMesh = nullptr;
    ID3DXMesh* mpMesh = nullptr;
    ID3DXBuffer* mpBoneNames = nullptr;
    MtULong mAttributeCount = 0;
    ID3DXBuffer* mpMaterialBuffer = nullptr;
    ID3DXBuffer* mpAdjacencyBuffer = nullptr;
    ID3DXBuffer* mpBoneTransformsBuffer = nullptr;
    D3DXATTRIBUTERANGE* mpAttrTable = nullptr;
    MtULong mNumTextures = 0;
    McAutoRefPtr<McDrawableMaterial>* mpModelTextures = nullptr;
    McFastMatrix* mpBoneTransforms = nullptr;
    char** mBoneNames = nullptr;
    float mTransparency = 1.0f;
    McFastColor mEmissive;
    McAutoRefPtr<McModelHierarchy> mHierarchy;
    float mEvilAlpha = 0.0f;
    bool mUseEvil = false;
    bool mBlink = false;
    // Game time the current blink cycle began; 0.0 until the first draw with blinking on.
    float mBlinkTime = 0.0f;
    bool mHasAnimTexture = false;
    MtUInt8 mAnimFrame = 0;
    bool mUseSpecialDiffuse = false;
    McFastColor mSpecialDiffuse1;
    McFastColor mSpecialDiffuse2;
    McFastColor mSpecialDiffuse3;
    bool mInstance = false;
    bool mDrawStrip = false;
    MtUInt16 mNumStrips = 0;
    MtUInt16 mNumIndices = 0;
    MtUInt16* mStripIndicesNum = nullptr;
    IDirect3DIndexBuffer8* mIndexBuffer = nullptr;
    IDirect3DVertexBuffer8* mVertexBuffer = nullptr;
    // Owns what the master and its instances share; the pointers above point into it.
    McAutoRefPtr<McDrawableModelData> mData;

    static std::map<std::string, McAutoRefPtr<McDrawableModel>> mModelMap;

protected:
    void LoadFrames(IDirectXFileEnumObject* enumerator, IDirectXFileData* data);

private:
    friend McAutoRefPtr<McDrawableModel> MrSetData(McAutoRefPtr<McDrawableModel> master);

    void LoadMesh(IDirectXFileData* data);
    void BuildMaterials(const char* name);
    // The pointers above, from mData.
    void Publish();
    // Sets up a range's material for its draw; false when the range is skipped.
    bool SetUpRange(const McAutoRefPtr<McDrawableContext>& context, McDrawableMaterial* material, float time,
                    bool blink, bool caustics);
    void DrawRange(const McAutoRefPtr<McDrawableContext>& context, const D3DXATTRIBUTERANGE& range,
                   MtULong& next);
    McDrawableMaterial* MaterialOf(const D3DXATTRIBUTERANGE& range) const;

    std::string mName;
    bool mDamaged = false;
};

// A new instance sharing the master's mesh, buffers, attribute table, materials and hierarchy,
// starting with the master's effect settings.
McAutoRefPtr<McDrawableModel> MrSetData(McAutoRefPtr<McDrawableModel> master);
