/*
 * Turns a texture path into one record of texture, device colours and effect values, and puts that
 * record on the Direct3D device before a subset is drawn. The loads go through StartLoad, which
 * replaces all records with one fresh one; the model load then picks effects from pieces of the
 * path. Setters store values for later, and SetTexture applies them: it scrolls the texture
 * matrix, sets transparency, lets BindTexture choose the texture and SetUpMaterial the emissive
 * colour. A load must come first, since SetTexture otherwise answers kNotLoaded, and the time of
 * the previous SetTexture is kept to drive the scrolling.
 */
#include "render/MfDrawableMaterial.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDxStates.h"

#include <cstring>
#include <initializer_list>

namespace {

// The longest path a record keeps. The model load tests against the same limit before it copies a
// path into the 255-size fixed strings of an animated texture.
constexpr std::size_t kNameLength = 254;

// The layout of a material list: a head, then groups of a header and its entries.
constexpr std::size_t kListHead = 16;
constexpr std::size_t kGroupHeader = 116;
// The entry count is the last four bytes of the header, so a group of 2 entries takes 116 + 2 *
// 144 = 404 bytes.
constexpr std::size_t kGroupCountAt = 112;
constexpr std::size_t kEntry = 144;
// The name fills the end of an entry: 112 + 32 = 144.
constexpr std::size_t kEntryNameAt = 112;
constexpr std::size_t kEntryName = 32;

// The key may stand anywhere in the path, so a folder name switches an effect on as well as a file
// name does.
bool Contains(const std::string& path, const char* key)
{
    return path.find(key) != std::string::npos;
}

bool ContainsAny(const std::string& path, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (Contains(path, key))
            return true;
    return false;
}

// Single-texture loads: every format with alpha bits but the compressed ones.
bool AlphaTableA(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4 ||
           format == D3DFMT_A8R3G3B2 || format == D3DFMT_P8;
}

// Model materials: one-bit alpha and palettes stay in the opaque pass, DXT3 goes to the alpha pass.
bool AlphaTableB(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A4R4G4B4 || format == D3DFMT_A8R3G3B2 ||
           format == D3DFMT_DXT3;
}

// A texture that failed to load counts as opaque, because there is no format to look up.
bool AlphaOf(const McAutoRefPtr<McDrawableTexture>& texture, bool (*table)(D3DFORMAT))
{
    return texture && table(texture->mFormat);
}

D3DCOLORVALUE Colour(float r, float g, float b, float a)
{
    return {r, g, b, a};
}

McFastColor ToFast(const D3DCOLORVALUE& c)
{
    return McFastColor(c.r, c.g, c.b, c.a);
}

IDirect3DDevice8* Device()
{
    return McDrawableContext::mD3DDevice;
}

// The emissive colour a hero's eye texture glows with, by the first prefix its path holds.
struct MtEyeColour {
    const char* mPrefix;
    D3DCOLORVALUE mEmissive;
};

// The order matters: a path that holds several of these keys takes the colour of the entry that
// stands first here, not of the key that comes first in the path.
const MtEyeColour kEyeColours[] = {
    {"uv_", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"vy_", {1.0f, 221.0f / 255.0f, 1.0f / 255.0f, 1.0f}},
    {"dr_", {1.0f, 128.0f / 255.0f, 1.0f / 255.0f, 1.0f}},
    {"yn_", {72.0f / 255.0f, 168.0f / 255.0f, 1.0f, 1.0f}},
    {"fe_", {169.0f / 255.0f, 1.0f, 1.0f / 255.0f, 1.0f}},
    {"vk_", {1.0f, 1.0f / 255.0f, 37.0f / 255.0f, 1.0f}},
};

} // namespace

// The identity leaves texture coordinates unchanged if the transform is enabled before a matrix
// has been set.
McDrawableMaterial::MtTextureData::MtTextureData()
{
    D3DUtil_SetIdentityMatrix(mUVMatrix.mMatrix);
}

McAutoRefPtr<McDrawableMaterial> McDrawableMaterial::Create(const char* path, MtULong flags)
{
    McAutoRefPtr<McDrawableMaterial> material = new McDrawableMaterial;
    material->LoadIndexed(path, flags);
    return material;
}

McAutoRefPtr<McDrawableMaterial> McDrawableMaterial::Create(const char* path, const D3DMATERIAL8* material,
                                                            MtULong count)
{
    McAutoRefPtr<McDrawableMaterial> result = new McDrawableMaterial;
    result->LoadIndexed(path, material, count);
    return result;
}

// Resets what the loads have in common; the eye, body-part and animation members are set by the
// model load itself. The returned reference points into mTextures and holds until that vector
// changes. The texture in it may be null.
McDrawableMaterial::MtTextureData& McDrawableMaterial::StartLoad(const char* path)
{
    mIsOptimized = false;
    mUVTransform = false;
    mBlendWithColor = false;
    mIsTranslation = false;
    mStartTime = -1.0f;
    mTextures.assign(1, MtTextureData());
    MtTextureData& record = mTextures.front();
    record.mTexture = McDrawableTexture::Create(path);
    return record;
}

MtULong McDrawableMaterial::LoadIndexed(const char* path, MtULong)
{
    MtTextureData& record = StartLoad(path);
    record.mMaterial.Diffuse = Colour(0.7f, 0.7f, 0.7f, 1.0f);
    record.mMaterial.Ambient = Colour(1.0f, 1.0f, 1.0f, 1.0f);
    record.mMaterial.Specular = Colour(1.0f, 1.0f, 1.0f, 1.0f);
    record.mMaterial.Emissive = Colour(0.0f, 0.0f, 0.0f, 0.0f);
    record.mMaterial.Power = 80.0f;
    // SetUpMaterial restores the emissive colour from this copy after each temporary change, so it
    // must be taken once the final colour is set.
    record.mOrigEmissive = record.mMaterial.Emissive;
    record.mEmissiveIntensity = 1.0f;
    record.mTrans = 1.0f;
    record.mName = std::string(path).substr(0, kNameLength);
    record.mAlphaOn = AlphaOf(record.mTexture, AlphaTableA);
    mIsLoaded = 1;
    return 0;
}

MtULong McDrawableMaterial::Load(const char* path)
{
    // The texture is tried before anything is reset, so a failed load leaves the material as it
    // was.
    if (!McDrawableTexture::Create(path))
        return kNotLoaded;
    return LoadIndexed(path, 0);
}

// The path tests run in a fixed order and later ones overwrite earlier ones: glass sets the
// diffuse colour, eyes replace diffuse and emissive, and the body-part tests can clear the
// emissive again. The original emissive is therefore recorded after all of them.
MtULong McDrawableMaterial::LoadIndexed(const char* path, const D3DMATERIAL8* material, MtULong)
{
    const std::string name(path);
    MtTextureData& record = StartLoad(path);
    D3DMATERIAL8& m = record.mMaterial;
    m.Ambient = Colour(0.7f, 0.7f, 0.7f, 1.0f);
    // With mTrans at 0, SetTexture switches blending on and takes an alpha of 0 from the texture
    // factor whenever the caller draws at full opacity.
    if (Contains(name, "_glass")) {
        m.Diffuse = Colour(0.0f, 0.0f, 0.0f, 0.0f);
        record.mTrans = 0.0f;
    } else {
        m.Diffuse = material->Diffuse;
        record.mTrans = 1.0f;
    }
    m.Specular = material->Specular;
    m.Emissive = material->Emissive;
    m.Power = material->Power;

    mIsEye = false;
    // An eye takes its hero's glow, or blue when no key of the table matches. A path with "ze_"
    // and no table key keeps the file's emissive and is not marked as an eye, so SetEvil and Blink
    // leave it alone. In all these cases the black diffuse keeps diffuse light off the surface.
    if (Contains(name, "eye")) {
        const MtEyeColour* hero = nullptr;
        for (const MtEyeColour& eye : kEyeColours)
            if (hero == nullptr && Contains(name, eye.mPrefix))
                hero = &eye;
        if (hero != nullptr) {
            m.Emissive = hero->mEmissive;
            mIsEye = true;
        } else if (!Contains(name, "ze_")) {
            m.Emissive = Colour(0.0f, 0.0f, 1.0f, 1.0f);
            mIsEye = true;
        }
        m.Diffuse = Colour(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // The three flags exclude one another and tell McDrawableModel which of its three special
    // diffuse colours to hand over. The parts are tested in turn, so a path with both "_torso" and
    // "_head" counts as a torso.
    if (ContainsAny(name, {"_wevari_", "_vlgr_"})) {
        if (ContainsAny(name, {"_arm1", "_arm2", "_torso"})) {
            mIsWvri1 = true;
            mIsWvri2 = mIsWvri3 = false;
        } else if (Contains(name, "_legs")) {
            mIsWvri2 = true;
            mIsWvri1 = mIsWvri3 = false;
        } else if (Contains(name, "_head")) {
            // The head takes a fixed grey of 202/255, about 0.79. It needs all flags off, because
            // SetTexture replaces the diffuse colour of a flagged material.
            mIsWvri1 = mIsWvri2 = mIsWvri3 = false;
            m.Diffuse = Colour(202.0f / 255.0f, 202.0f / 255.0f, 202.0f / 255.0f, 1.0f);
        }
        m.Emissive = Colour(0.0f, 0.0f, 0.0f, 0.0f);
    } else if (Contains(name, "ns_cha_") &&
               ContainsAny(name, {"_concealment", "_levitation", "_illusion", "_mindcontrol", "_shielding",
                                  "_nightvis", "_telekinesis", "_strength", "_translation", "_waterbreathing",
                                  "_vision", "_maskofspeed"})) {
        mIsWvri3 = true;
        mIsWvri1 = mIsWvri2 = false;
        m.Emissive = Colour(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        mIsWvri1 = mIsWvri2 = mIsWvri3 = false;
    }

    record.mOrigEmissive = m.Emissive;
    record.mEmissiveIntensity = 1.0f;
    record.mName = name.substr(0, kNameLength);
    mUseEvil = false;
    mAnimTexture = nullptr;
    mBlink = false;
    // The frame names must fit the animated texture's name buffers.
    if (Contains(name, "horn_directions") && name.size() <= kNameLength) {
        // The base name is the path without its last four characters, which removes an extension
        // such as ".tga": "a/horn_directions.tga" gives "a/horn_directions".
        const std::string base = name.substr(0, name.size() < 4 ? 0 : name.size() - 4);
        mAnimTexture = new McAnimTexture(McFixedStringTemplate<255>(name.c_str()),
                                         McFixedStringTemplate<255>(base.c_str()), 10);
        // Makes SetAnimFrame stop at the last frame instead of looping, and lets BindTexture hold
        // frame 0 while sHeroTranslating is off.
        mIsTranslation = true;
    }
    record.mAlphaOn = AlphaOf(record.mTexture, AlphaTableB);
    mIsLoaded = 1;
    return 0;
}

MtLong MrFindMaterialListGroup(std::span<const MtUInt8> list, const char* name)
{
    // With 2 entries in the first group, its header is at 16, its entries at 132 and 276, and the
    // next header at 420. The tests subtract from the size rather than add to the position, after
    // checking that the size is large enough, so they can't wrap. A count larger than the bytes
    // allow ends the search at the first entry that doesn't fit.
    std::size_t at = kListHead;
    for (MtLong group = 0; list.size() >= kGroupHeader && at <= list.size() - kGroupHeader; ++group) {
        const MtULong entries = MrLoadLE32(list.data() + at + kGroupCountAt);
        at += kGroupHeader;
        for (MtULong i = 0; i < entries; ++i, at += kEntry) {
            if (list.size() < kEntry || at > list.size() - kEntry)
                return -1;
            // An entry's name is compared within its own 32 bytes, terminated or not.
            const char* entry = reinterpret_cast<const char*>(list.data() + at + kEntryNameAt);
            // A name of at most 31 characters has its terminating zero inside the 32 compared
            // bytes, so the match is exact and not by prefix. Longer names match nothing.
            if (std::strlen(name) < kEntryName && strncmp(entry, name, kEntryName) == 0)
                return group;
        }
    }
    return -1;
}

// With a list beside the path, the name must be in it, and the texture loaded is path itself.
// Without one, the name replaces the last part of path: "models/chair" and "wood.tga" load
// "models/wood.tga". The old records are dropped first, so a failure leaves none.
MtULong McDrawableMaterial::LoadMaterial(const char* path, const char* name)
{
    mIsOptimized = false;
    mUVTransform = false;
    mBlendWithColor = false;
    mTextures.clear();
    const std::string list = std::string(path) + ".TNG";
    if (FileExists(list.c_str())) {
        void* data = nullptr;
        MtULong size = 0;
        // The guard turns an exception from the file manager into a status, so the buffer is
        // released on this path too.
        const McCatchMessage status = MrGuard(
            [&] { McFileManager::GetFileData(McFixedStringTemplate<255>(list.c_str()), data, size); });
        if (status.mError != _kNoException) {
            MrFree(data);
            __MrDebugMessageRelease("File not found: %s", list.c_str());
            return kNotLoaded;
        }
        // The search reads the file's bytes in place, so it must finish before they are freed.
        const MtLong group = MrFindMaterialListGroup({static_cast<const MtUInt8*>(data), size}, name);
        MrFree(data);
        if (group < 0) {
            __MrDebugMessageRelease("Material list %s holds no complete group for %s (damaged?); the "
                                    "material is not loaded",
                                    list.c_str(), name);
            return kNotLoaded;
        }
        return LoadIndexed(path, MtULong(group));
    }
    const std::string text(path);
    const std::size_t slash = text.find_last_of("/\\");
    const std::string directory = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    return Load((directory + name).c_str());
}

MtULong McDrawableMaterial::GetWidth()
{
    return !mTextures.empty() && mTextures.front().mTexture ? mTextures.front().mTexture->GetWidth() : 0;
}

MtULong McDrawableMaterial::GetHeight()
{
    return !mTextures.empty() && mTextures.front().mTexture ? mTextures.front().mTexture->GetHeight() : 0;
}

// The matrix is applied as given while EnableUVTransform is on. With it off and a scroll speed
// set, SetTexture adds its steps to this matrix, after setting it to identity on the first call
// following a load.
void McDrawableMaterial::SetUVTransform(const McFastMatrix& matrix)
{
    if (!mTextures.empty())
        mTextures.front().mUVMatrix = matrix;
}

// These are speeds, not positions. Setting both to 0 stops the scrolling, and SetTexture then
// disables the texture transform unless EnableUVTransform is on.
void McDrawableMaterial::SetUVOffset(float u, float v)
{
    for (MtTextureData& record : mTextures) {
        record.mUOffset = u;
        record.mVOffset = v;
    }
}

void McDrawableMaterial::GetUVOffset(float* u, float* v)
{
    // Without a record the outputs are left untouched, so the caller should give them a value
    // beforehand.
    if (mTextures.empty())
        return;
    *u = mTextures.front().mUOffset;
    *v = mTextures.front().mVOffset;
}

// SetTexture uses this value when its caller passes a transparency of exactly 1.0; otherwise the
// states the caller has set stay in force.
void McDrawableMaterial::SetTransparency(float transparency)
{
    for (MtTextureData& record : mTextures)
        record.mTrans = transparency;
}

void McDrawableMaterial::GetTransparency(float* transparency)
{
    if (!mTextures.empty())
        *transparency = mTextures.front().mTrans;
}

McFastColor McDrawableMaterial::GetAmbient(MtULong record)
{
    return ToFast(mTextures[record].mMaterial.Ambient);
}

McFastColor McDrawableMaterial::GetDiffuse(MtULong record)
{
    return ToFast(mTextures[record].mMaterial.Diffuse);
}

McFastColor McDrawableMaterial::GetSpecular(MtULong record)
{
    return ToFast(mTextures[record].mMaterial.Specular);
}

void McDrawableMaterial::SetAmbient(MtULong record, McFastColor colour)
{
    mTextures[record].mMaterial.Ambient = colour.mColor;
}

// On a material with one of the body-part flags, the next SetTexture overwrites this with the
// special diffuse colour.
void McDrawableMaterial::SetDiffuse(MtULong record, McFastColor colour)
{
    mTextures[record].mMaterial.Diffuse = colour.mColor;
}

void McDrawableMaterial::SetSpecular(MtULong record, McFastColor colour)
{
    mTextures[record].mMaterial.Specular = colour.mColor;
}

MtUInt8 McDrawableMaterial::SetAnimFrame(MtUInt8 frame)
{
    const std::size_t frames = mAnimTexture ? mAnimTexture->mTextures.size() : 0;
    // With 4 frames, frame 2 gives 3. From frame 3 a looping texture goes on to 0, while a
    // translation texture returns the stored frame, which need not be the one passed in.
    if (frames == 0 || (mIsTranslation && std::size_t(frame) + 1 >= frames))
        return mAnimFrame;
    mAnimFrame = MtUInt8((std::size_t(frame) + 1) % frames);
    return mAnimFrame;
}

bool McDrawableMaterial::HasTexture(const char* path) const
{
    // The stored name is cut at 254 characters, so a longer path doesn't match even the record
    // that was loaded from it.
    for (const MtTextureData& record : mTextures)
        if (record.mTexture && record.mName == path)
            return true;
    return false;
}

// McDrawableModel::DrawX sorts ranges into its opaque and alpha passes by this answer.
bool McDrawableMaterial::IsAlphaOn() const
{
    for (const MtTextureData& record : mTextures)
        if (record.mAlphaOn)
            return true;
    return false;
}

// While on, SetUpMaterial shows a pure green emissive of strength sNVisValue, unless an eye is
// blinking or evil.
void McDrawableMaterial::BlendWithColor(bool on, MtLong colour)
{
    mBlendWithColor = on;
    mBlendColor = on ? colour : -1;
}

void McDrawableMaterial::SetEvil(bool on, float level)
{
    if (!mIsEye)
        return;
    // The level becomes the red of the emissive colour in SetUpMaterial, where a blink takes
    // precedence over it.
    mUseEvil = on;
    mEvil = level;
}

void McDrawableMaterial::Blink(bool on)
{
    if (mIsEye)
        mBlink = on;
}

MtULong McDrawableMaterial::BindTexture(const McAutoRefPtr<McDrawableContext>& context, MtTextureData& record,
                                        float time, MtUInt8 stage)
{
    // A frame that failed to load, or a frame number past the list, binds nothing.
    const auto bind = [&](const std::vector<McAutoRefPtr<McDrawableTexture>>& frames, std::size_t frame) {
        return frame < frames.size() && frames[frame] ? frames[frame]->SetTexture(context, time, stage) : 0;
    };
    // An animated texture wins over caustics, and caustics replace the record's own texture on
    // stages above 0. The last line needs a record with a texture; SetTexture skips those without
    // one.
    if (mAnimTexture) {
        if (mIsTranslation && !McDrawableSwitches::sHeroTranslating)
            mAnimFrame = 0;
        return bind(mAnimTexture->mTextures, mAnimFrame);
    }
    if (stage != 0 && McDrawableSwitches::sUseCaustics) {
        const MtLong frame = McDrawableSwitches::sCausticFrame;
        return frame < 0 ? 0 : bind(McDrawableSwitches::sCausticTextures, std::size_t(frame));
    }
    return record.mTexture->SetTexture(context, time, stage);
}

// The first effect that applies wins: blink, evil, colour blend, the caller's emissive, then
// dimming by intensity. The device copies the material during SetMaterial, so the changed emissive
// can be put back right after the call and the record keeps its loaded colour.
void McDrawableMaterial::SetUpMaterial(MtTextureData& record, const McFastColor& emissive)
{
    D3DCOLORVALUE& e = record.mMaterial.Emissive;
    const D3DCOLORVALUE& original = record.mOrigEmissive;
    const auto setWith = [&](const D3DCOLORVALUE& shown) {
        e = shown;
        Device()->SetMaterial(&record.mMaterial);
        e = original;
    };
    // Keeps the alpha of the stored emissive. Dimming a green of 1.0 at intensity 0.5 gives 0.5
    // with the alpha unchanged.
    const auto setWithRGB = [&](float r, float g, float b) { setWith(Colour(r, g, b, e.a)); };
    const D3DCOLORVALUE& given = emissive.mColor;
    if (mIsEye && mBlink)
        setWith(Colour(0.0f, 0.0f, 0.0f, 1.0f));
    else if (mIsEye && mUseEvil)
        setWith(Colour(mEvil, 0.0f, 0.0f, 1.0f));
    else if (mBlendWithColor)
        setWithRGB(0.0f, McDrawableSwitches::sNVisValue, 0.0f);
    else if (given.r > 0.003f || given.g > 0.003f || given.b > 0.003f)
        setWith(given);
    else if (record.mEmissiveIntensity < 1.0f)
        setWithRGB(original.r * record.mEmissiveIntensity, original.g * record.mEmissiveIntensity,
                   original.b * record.mEmissiveIntensity);
    else
        Device()->SetMaterial(&record.mMaterial);
}

MtULong McDrawableMaterial::SetTexture(const McAutoRefPtr<McDrawableContext>& context, float transparency,
                                       McFastColor emissive, float time, MtUInt8 stage)
{
    if (!mIsLoaded)
        return kNotLoaded;
    // On the first call after a load the start time becomes the current time, so no time has
    // elapsed and scrolling begins from the identity matrix.
    const bool first = mStartTime == -1.0f;
    if (first)
        mStartTime = mUShiftTime = mVShiftTime = time;
    MtULong result = 0;
    for (MtTextureData& record : mTextures) {
        if (!mUVTransform && record.mUOffset == 0.0f && record.mVOffset == 0.0f) {
            McDxStates::SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        } else {
            if (!mUVTransform) {
                McFastMatrix& uv = record.mUVMatrix;
                if (first)
                    D3DUtil_SetIdentityMatrix(uv.mMatrix);
                // Time is measured from the previous SetTexture. A second call with the same time,
                // as for stage 1 or another instance sharing the material, therefore doesn't
                // scroll again. A speed of 0.01 over 0.1 s moves the texture by 3 * 0.01 = 0.03.
                const float elapsed = time - mStartTime;
                if (!McDrawableSwitches::sPauseGame && elapsed > 0.0f) {
                    const float steps = 30.0f * elapsed;
                    uv._31 += steps * record.mUOffset;
                    uv._32 += steps * record.mVOffset;
                    // Offsets start again at 0 once they reach a whole texture either way.
                    for (float* offset : {&uv._31, &uv._32})
                        if (*offset <= -1.0f || *offset >= 1.0f)
                            *offset = 0.0f;
                }
            }
            // Two-component coordinates are transformed as (u, v, 1), which is why the translation
            // belongs in the third row of the matrix.
            McDxStates::SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
            if (stage <= 1)
                Device()->SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + stage),
                                       &record.mUVMatrix.mMatrix);
        }
        if (!record.mTexture)
            continue;
        // The record's own transparency counts only when the caller draws at full opacity. An
        // mTrans of 0.5 gives an alpha byte of 127, taken from the factor in place of the
        // texture's alpha.
        if (transparency == 1.0f && record.mTrans < 1.0f) {
            McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
            McDxStates::SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            McDxStates::SetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
            McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, MrAlphaFactor(record.mTrans));
        }
        // Returns before anything is bound, so the stage keeps its earlier texture.
        // McDrawableModel takes the nonzero result as a sign not to draw the range in this pass.
        const D3DCOLORVALUE& diffuse = record.mMaterial.Diffuse;
        if (!mAnimTexture && stage != 0 && McDrawableSwitches::sUseCaustics && diffuse.r == 0.0f &&
            diffuse.g == 0.0f && diffuse.b == 0.0f)
            return kCausticSkipped;
        result = BindTexture(context, record, time, stage);
        // This stays in the record, so the black test above sees the special colour on the next
        // call. It must come before SetUpMaterial, which sends the whole device material.
        if (mIsWvri1 || mIsWvri2 || mIsWvri3)
            record.mMaterial.Diffuse = mSpecialDiffuse.mColor;
        SetUpMaterial(record, emissive);
        if (result != 0)
            break;
    }
    // Moves on during a pause as well, so the texture doesn't jump by the paused time when the
    // game resumes.
    mStartTime = time;
    return result;
}

MtULong McDrawableMaterial::Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                                 MtULong count, float time, MtUInt8 stage)
{
    // This path applies the matrix as it stands: no scrolling, record transparency or emissive
    // effects, which belong to SetTexture. The result is that of the last record with a texture.
    if (!mUVTransform) {
        McDxStates::SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    } else {
        McDxStates::SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        if (!mTextures.empty())
            Device()->SetTransform(D3DTS_TEXTURE0, &mTextures.front().mUVMatrix.mMatrix);
    }
    MtULong result = 0;
    for (MtTextureData& record : mTextures) {
        if (!record.mTexture)
            continue;
        Device()->SetMaterial(&record.mMaterial);
        result = record.mTexture->Draw(context, matrices, count, time, stage);
    }
    return result;
}

MtULong McDrawableMaterial::Optimize(const McAutoRefPtr<McDrawableContext>& context)
{
    MtULong result = 0;
    for (MtTextureData& record : mTextures) {
        if (!record.mTexture)
            continue;
        result = record.mTexture->Optimize(context);
        // Leaves mIsOptimized false, so a later call tries again.
        if (result != 0)
            return result;
    }
    mIsOptimized = true;
    return result;
}
