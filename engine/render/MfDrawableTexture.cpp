/*
 * Loads named pictures into Direct3D textures, shares them through a cache keyed by the exact
 * name, and draws one on a unit square. Create looks in the cache first and otherwise runs Load,
 * which finds the file, checks its size, decodes it and makes sure the square exists. All textures
 * share one vertex and one index buffer, tied to the device that made them. A texture whose
 * picture could not be loaded still counts as loaded, with a null device texture.
 */
#include "render/MfDrawableTexture.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DXTexture.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/image/MfDecodedImage.h"
#include "platform/win32/MfDebugOutput.h"
#include "render/MfDxStates.h"

// Goes up by one in every Load, including loads that find no file, so it numbers loads and is not
// a count of live textures.
MtLong gTexNum = 0;
std::map<std::string, McAutoRefPtr<McDrawableTexture>> McDrawableTexture::mTextureMap;

namespace {

McInitFunc sRegisterDrawableTexture(MrInitDrawableTexture);

// The picture files a texture loads, all read as bitmaps.
constexpr const char* kTextureExtensions[] = {".dds", ".tga"};

// Position, normal and texture coordinates: the layout of the square's format 0x112.
struct MtSquareVertex {
    float mX, mY, mZ, mNX, mNY, mNZ, mU, mV;
};
// Draw passes this size as the vertex stride, and kSquareFVF describes the same eight floats in
// the same order, so the struct, the format and the table must change together.
static_assert(sizeof(MtSquareVertex) == 32);

constexpr MtSquareVertex kSquare[4] = {{-0.5f, 0.5f, 0, 0, 0, 1, 0, 0},
                                       {0.5f, 0.5f, 0, 0, 0, 1, 1, 0},
                                       {-0.5f, -0.5f, 0, 0, 0, 1, 0, 1},
                                       {0.5f, -0.5f, 0, 0, 0, 1, 1, 1}};
// Strip order: top left, bottom left, top right, bottom right. Four indices give the two triangles
// that Draw asks for.
constexpr WORD kSquareIndices[4] = {0, 2, 1, 3};
constexpr DWORD kSquareFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

IDirect3DVertexBuffer8* sVertexBuffer = nullptr;
IDirect3DIndexBuffer8* sIndexBuffer = nullptr;
IDirect3DDevice8* sSquareDevice = nullptr;

void ReportFailure(int line, const char* what)
{
    char text[300];
    std::snprintf(text, sizeof(text), "File: %s Line: %d", __FILE__, line);
    OutputDebugStringA(text);
    OutputDebugStringA(what);
}

// Says so in the release log when the file's header gives a size past the device's limit,
// which the device would refuse only after the whole file was decoded.
bool ReportTooLarge(const std::string& path, const void* bytes, MtULong size)
{
    IDirect3DDevice8* device = McDrawableContext::mD3DDevice;
    UINT width = 0, height = 0;
    D3DCAPS8 caps{};
    // False here means only that no limit could be checked; the caller then goes on to the
    // decoder, which gives the final answer.
    if (device == nullptr ||
        MrReadImageSize(static_cast<const BYTE*>(bytes), size, width, height) != MeImageError::kNone ||
        FAILED(device->GetDeviceCaps(&caps)))
        return false;
    // Width is tested before height, and 0 means the picture fits. With a limit of 2048 each way,
    // 4096x512 gives 2048 and 1024x1024 gives 0.
    const UINT limit = width > caps.MaxTextureWidth     ? caps.MaxTextureWidth
                       : height > caps.MaxTextureHeight ? caps.MaxTextureHeight
                                                        : 0;
    if (limit == 0)
        return false;
    __MrDebugMessageRelease("Can't load texture %s: too large (%ux%u; the device takes at most %u)",
                            path.c_str(), width, height, limit);
    return true;
}

} // namespace

void MrInitDrawableTexture(bool stop)
{
    // Only the stop call does anything: it drops the cache's references, while textures still held
    // elsewhere live on.
    if (stop)
        McDrawableTexture::FlushCache();
}

McAutoRefPtr<McDrawableTexture> McDrawableTexture::Create(const char* name)
{
    if (const auto found = mTextureMap.find(name); found != mTextureMap.end())
        return found->second;
    McAutoRefPtr<McDrawableTexture> texture = new McDrawableTexture;
    // Load returns 0 even when no picture is found, so a missing name is cached too and later
    // requests do not search the files again.
    if (texture->Load(name) != 0)
        return {};
    mTextureMap.emplace(name, texture);
    return texture;
}

void McDrawableTexture::FlushCache()
{
    mTextureMap.clear();
}

McDrawableTexture::~McDrawableTexture()
{
    if (mTexture != nullptr)
        mTexture->Release();
}

// Builds the shared square once per device. The same device returns early; a different one
// releases the old buffers and makes new ones.
void McDrawableTexture::CreateSquare()
{
    IDirect3DDevice8* device = McDrawableContext::mD3DDevice;
    // Without a device there is nothing to make it on; the next load with one makes it.
    if (device == nullptr || sSquareDevice == device)
        return;
    if (sVertexBuffer != nullptr)
        sVertexBuffer->Release();
    if (sIndexBuffer != nullptr)
        sIndexBuffer->Release();
    sVertexBuffer = nullptr;
    sIndexBuffer = nullptr;
    sSquareDevice = device;
    BYTE* bytes = nullptr;
    device->CreateVertexBuffer(sizeof(kSquare), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &sVertexBuffer);
    if (sVertexBuffer != nullptr && sVertexBuffer->Lock(0, 0, &bytes, 0) == D3D_OK) {
        std::memcpy(bytes, kSquare, sizeof(kSquare));
        sVertexBuffer->Unlock();
    }
    device->CreateIndexBuffer(16, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &sIndexBuffer);
    if (sIndexBuffer != nullptr && sIndexBuffer->Lock(0, 0, &bytes, 0) == D3D_OK) {
        std::memcpy(bytes, kSquareIndices, sizeof(kSquareIndices));
        sIndexBuffer->Unlock();
    }
}

// A name that already ends in a known extension, in any case, is tried as it stands. Otherwise the
// extensions are appended, never swapped: "wall" tries "wall.dds", then "wall.tga", and "wall.bmp"
// tries "wall.bmp.dds". An empty result means nothing was found.
std::string McDrawableTexture::FindFile(const char* name)
{
    if (const char* dot = std::strrchr(name, '.'))
        for (const char* extension : kTextureExtensions)
            if (strcasecmp(dot, extension) == 0 && MrBlockFileExists(name))
                return name;
    for (const char* extension : kTextureExtensions) {
        std::string candidate = std::string(name) + extension;
        if (candidate.size() <= 255 && MrBlockFileExists(candidate.c_str()))
            return candidate;
    }
    return {};
}

MtULong McDrawableTexture::Load(const char* name)
{
    mTexNum = gTexNum++;
    mIsOptimized = false;
    mTexture = nullptr;
    mFVF = 0;
    mTextureType = TEXTURE_TYPE_UNKNOWN;

    const std::string path = FindFile(name);
    if (!path.empty())
        mTextureType = TEXTURE_TYPE_BMP;

    if (mTextureType == TEXTURE_TYPE_BMP) {
        void* bytes = nullptr;
        MtULong size = 0;
        MrBlockFileLoad(path.c_str(), &bytes, &size);
        // Kept apart from a failed decode, so that a picture already logged as too large is not
        // logged again as damaged.
        bool tooLarge = false;
        if (bytes != nullptr) {
            tooLarge = ReportTooLarge(path, bytes, size);
            if (!tooLarge && FAILED(D3DXCreateTextureFromFileInMemory(McDrawableContext::mD3DDevice, bytes,
                                                                      size, &mTexture)))
                mTexture = nullptr;
            MrBlockFileRelease(bytes);
        }
        if (mTexture != nullptr) {
            D3DSURFACE_DESC desc{};
            // The size and format come from the top level of the created texture, not the file's
            // header, because D3DX may adjust both.
            mTexture->GetLevelDesc(0, &desc);
            mFormat = desc.Format;
            mWidth = desc.Width;
            mHeight = desc.Height;
        } else if (!tooLarge) {
            // Kept without a device texture, as when no file is found.
            __MrDebugMessageRelease("Can't load texture %s: it is damaged or of a kind that is not read",
                                    path.c_str());
        }
    }
    CreateSquare();
    mFVF = kSquareFVF;
    mIsLoaded = 1;
    return 0;
}

MtULong McDrawableTexture::Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                                MtULong count, float, MtUInt8 stage)
{
    IDirect3DDevice8* device = McDrawableContext::mD3DDevice;
    device->SetStreamSource(0, sVertexBuffer, sizeof(MtSquareVertex));
    device->SetVertexShader(mFVF);
    McDxStates::SetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, FALSE);
    device->SetIndices(sIndexBuffer, 0);
    device->SetTexture(stage, mTexture);
    // Only the first matrix is used. With a count of 0 the device keeps the world transform it
    // already has.
    if (count != 0) {
        D3DMATRIX world;
        std::memcpy(&world, matrices, sizeof(world));
        if (const HRESULT hr = device->SetTransform(D3DTS_WORLD, &world); FAILED(hr)) {
            ReportFailure(__LINE__, "Cant SetTransform()!\n");
            context->ErrorHandler(hr);
            return MtULong(hr);
        }
    }
    if (const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4, 0, 2); FAILED(hr)) {
        ReportFailure(__LINE__, "Can't DrawIndexPrimitve()!\n");
        context->ErrorHandler(hr);
        return MtULong(hr);
    }
    device->SetTexture(stage, nullptr);
    device->SetStreamSource(stage, nullptr, 0);
    return 0;
}

MtULong McDrawableTexture::SetTexture(const McAutoRefPtr<McDrawableContext>& context, float, MtULong stage)
{
    // Optimize is put off until the first bind; Load clears the flag, so freshly loaded textures
    // pass through here.
    if (!mIsOptimized)
        Optimize(context);
    if (const HRESULT hr = McDrawableContext::mD3DDevice->SetTexture(stage, mTexture); FAILED(hr)) {
        ReportFailure(__LINE__, "Can't SetTexture!\n");
        context->ErrorHandler(hr);
        return MtULong(hr);
    }
    return 0;
}
