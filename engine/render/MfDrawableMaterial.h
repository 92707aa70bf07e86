#pragma once
// The material of one drawable subset: one texture record (texture, device material and its
// effect values) and the effects the game switches at run time (eye glow and blinking, evil
// tint, night-vision blend, body-part diffuse colours, animated textures, scrolling, caustics).
// The effects a model's material carries are chosen once, at load, by case-sensitive
// substrings of its texture path. Materials are not cached: Create makes a new one each time;
// the textures they name are shared through the texture cache.

#include "render/MfAnimTexture.h"
#include "render/MfDrawable.h"
#include "render/MfDrawableTexture.h"
#include "render/MfFastColor.h"

#include <span>
#include <string>
#include <vector>

class McDrawableMaterial : public McDrawable {
public:
    // Results of the loads and of SetTexture.
    static constexpr MtULong kNotLoaded = 101;
    static constexpr MtULong kCausticSkipped = 1;

    struct MtTextureData {
        MtTextureData();

        bool mAlphaOn = false;
        // Scroll speeds in texture widths and heights per 1/30 s.
        float mUOffset = 0.0f;
        float mVOffset = 0.0f;
        // The scroll translation stands in _31 and _32.
        McFastMatrix mUVMatrix;
        McAutoRefPtr<McDrawableTexture> mTexture;
        D3DMATERIAL8 mMaterial{};
        // Every temporary emissive change is undone from this.
        D3DCOLORVALUE mOrigEmissive{};
        float mEmissiveIntensity = 1.0f;
        // 1.0 opaque, 0.0 invisible.
        float mTrans = 1.0f;
        // The texture path the load received, at most 254 characters.
        std::string mName;
    };

    // A new material with one texture from path; returned whether or not the load succeeded.
    static McAutoRefPtr<McDrawableMaterial> Create(const char* path, MtULong flags);
    // A model's material: the file's device material, effects chosen by the texture path.
    static McAutoRefPtr<McDrawableMaterial> Create(const char* path, const D3DMATERIAL8* material,
                                                   MtULong count);

    // The single-texture load; 101, and the material stays not loaded, without a texture.
    MtULong Load(const char* path) override;
    McAutoRefPtr<McDrawable> Clone() override { return nullptr; }
    MtULong Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices, MtULong count,
                 float time, MtUInt8 stage) override;
    MtULong Optimize(const McAutoRefPtr<McDrawableContext>& context) override;
    MtULong GetReqMatrixCount(const McAutoRefPtr<McDrawableContext>&) override { return 1; }

    virtual bool IsOptimized() { return mIsOptimized; }
    virtual MtULong GetWidth();
    virtual MtULong GetHeight();
    // Sets up the device for the next draw of a subset: texture transform, transparency,
    // texture (or the animated or caustic frame) and the device material with its effects.
    // 0, 101 when not loaded, 1 when stage 1 of a black material is skipped under caustics.
    virtual MtULong SetTexture(const McAutoRefPtr<McDrawableContext>& context, float transparency,
                               McFastColor emissive, float time, MtUInt8 stage);
    virtual void EnableUVTransform(bool on) { mUVTransform = on; }
    virtual void SetUVTransform(const McFastMatrix& matrix);
    virtual void SetUVOffset(float u, float v);
    virtual void GetUVOffset(float* u, float* v);
    virtual void SetTransparency(float transparency);
    virtual void GetTransparency(float* transparency);
    // The single-texture load; the index is not used and the result is always 0.
    virtual MtULong LoadIndexed(const char* path, MtULong index);
    // The model material load; count is not used and the result is always 0.
    virtual MtULong LoadIndexed(const char* path, const D3DMATERIAL8* material, MtULong count);
    // Looks name up in the material list path + ".TNG" and loads path, or without a list loads
    // the texture name in path's directory. 101 when the list does not hold the name.
    virtual MtULong LoadMaterial(const char* path, const char* name);
    virtual MtULong GetNumTextures() { return MtULong(mTextures.size()); }
    // Record indices must be below GetNumTextures().
    virtual bool GetAlpha(MtULong record) { return mTextures[record].mAlphaOn; }
    virtual void SetAlpha(MtULong record, bool on) { mTextures[record].mAlphaOn = on; }
    virtual McFastColor GetAmbient(MtULong record);
    virtual McFastColor GetDiffuse(MtULong record);
    virtual McFastColor GetSpecular(MtULong record);
    virtual void SetAmbient(MtULong record, McFastColor colour);
    virtual void SetDiffuse(MtULong record, McFastColor colour);
    virtual void SetSpecular(MtULong record, McFastColor colour);

    void SetAnimTexture(McAnimTexture* texture) { mAnimTexture = texture; }
    bool HasAnimTexture() const { return mAnimTexture; }
    // The frame after frame (a translation texture stops at its last); the frame unchanged
    // without an animated texture or with one of no frames.
    MtUInt8 SetAnimFrame(MtUInt8 frame);
    // Whether a record with a texture was loaded from exactly this path.
    bool HasTexture(const char* path) const;
    bool IsAlphaOn() const;
    void BlendWithColor(bool on, MtLong colour);
    // Eye materials only.
    void SetEvil(bool on, float level);
    void Blink(bool on);
    bool IsWvri1() const { return mIsWvri1; }
    bool IsWvri2() const { return mIsWvri2; }
    bool IsWvri3() const { return mIsWvri3; }
    void SetSpecialDiffuse(const McFastColor& colour) { mSpecialDiffuse = colour; }

    bool mIsOptimized = false;
    bool mUVTransform = false;
    bool mBlendWithColor = false;
    // Always one record once loaded.
    std::vector<MtTextureData> mTextures;
    // Game time of the previous SetTexture; -1.0 until the first after a load.
    float mStartTime = -1.0f;
    float mUShiftTime = 0.0f;
    float mVShiftTime = 0.0f;
    MtLong mBlendColor = -1;
    McAutoRefPtr<McAnimTexture> mAnimTexture;
    MtUInt8 mAnimFrame = 0;
    bool mIsTranslation = false;
    bool mIsEye = false;
    bool mUseEvil = false;
    float mEvil = 0.0f;
    bool mBlink = false;
    bool mIsWvri1 = false;
    bool mIsWvri2 = false;
    bool mIsWvri3 = false;
    McFastColor mSpecialDiffuse;

private:
    // Steps shared by the loads: one record with the texture of path.
    MtTextureData& StartLoad(const char* path);
    void SetUpMaterial(MtTextureData& record, const McFastColor& emissive);
    MtULong BindTexture(const McAutoRefPtr<McDrawableContext>& context, MtTextureData& record, float time,
                        MtUInt8 stage);
};

// A texture factor whose alpha byte is 255 x transparency, truncated toward zero and kept to
// its low 8 bits, and whose colour is black.
inline MtULong MrAlphaFactor(float transparency)
{
    return (MtULong(MtLong(255.0f * transparency)) & 0xFF) << 24;
}

// The zero-based group of the material list (".TNG" image) whose entries hold name first, or
// -1 when no complete group holds it. The walk stops at the end of the bytes.
MtLong MrFindMaterialListGroup(std::span<const MtUInt8> list, const char* name);
