#pragma once
// A drawable wrapping one device texture made from an image file, shared by name through a
// cache. Materials bind it to a texture stage; sprites and fonts draw it on its own as a
// square of side 1 centred on the origin, placed by a world matrix. A file that is not
// found, or whose bytes do not decode, leaves a loaded texture without a device texture,
// which draws untextured.

#include <map>
#include <string>

#include "platform/d3d/MfD3D8Types.h"
#include "render/MfDrawable.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;

enum TEXTURETYPE : MtUInt8 {
    TEXTURE_TYPE_UNKNOWN = 0,
    TEXTURE_TYPE_MOV = 1,
    TEXTURE_TYPE_MTL = 2,
    TEXTURE_TYPE_BMP = 3,
};

class McDrawableTexture : public McDrawable {
public:
    McDrawableTexture() = default;
    ~McDrawableTexture() override;

    // The cached texture of exactly that name, else a newly loaded one; empty when the load
    // reports a failure.
    static McAutoRefPtr<McDrawableTexture> Create(const char* name);
    // Drops the cache's references; textures held elsewhere stay alive.
    static void FlushCache();
    // The file a load of name reads: the name as given when its extension is a texture kind's
    // and the file exists, else the name with the first kind's extension that exists; empty
    // when there is none.
    static std::string FindFile(const char* name);

    MtULong Load(const char* name) override;
    McAutoRefPtr<McDrawable> Clone() override { return {}; }
    // Draws the square with the texture on the given stage, placed by the first matrix when
    // there is one; sets no blending, lighting or other state of the caller's.
    MtULong Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices, MtULong count,
                 float time, MtUInt8 stage) override;
    MtULong Optimize(const McAutoRefPtr<McDrawableContext>&) override
    {
        mIsOptimized = true;
        return 0;
    }
    MtULong GetReqMatrixCount(const McAutoRefPtr<McDrawableContext>&) override { return 1; }
    virtual MtULong GetWidth() { return 0; }
    virtual MtULong GetHeight() { return 0; }
    virtual bool IsOptimized() { return mIsOptimized; }
    // Binds the texture (or nothing, without a device texture) to the stage.
    virtual MtULong SetTexture(const McAutoRefPtr<McDrawableContext>& context, float time, MtULong stage);

    MtLong mTexNum = 0;
    D3DFORMAT mFormat = D3DFMT_UNKNOWN;
    TEXTURETYPE mTextureType = TEXTURE_TYPE_UNKNOWN;
    MtULong mWidth = 0;
    MtULong mHeight = 0;
    bool mIsOptimized = false;
    MtULong mFVF = 0;
    IDirect3DTexture8* mTexture = nullptr;

    static std::map<std::string, McAutoRefPtr<McDrawableTexture>> mTextureMap;

private:
    // The square every texture draws, made on the first load (again for a new device).
    static void CreateSquare();
};

// Flushes the cache when stopping; nothing when starting.
void MrInitDrawableTexture(bool stop);
// The running number the next loaded texture takes.
extern MtLong gTexNum;
