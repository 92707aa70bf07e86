#pragma once
// A 2D texture with its chain of levels, each held in memory in the texture's own format
// and handed to the backend when it changed. Every pool behaves as the managed pool.

#include <vector>

#include "platform/d3d/MfDirect3DResource8.h"

class IDirect3DTexture8 : public IDirect3DResource8 {
public:
    DWORD GetLevelCount() const { return DWORD(mLevels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
    // A rectangle of a block format must lie on block boundaries.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

    D3DFORMAT Format() const { return mFormat; }
    UINT Width(UINT level) const { return mLevels[level].mWidth; }
    UINT Height(UINT level) const { return mLevels[level].mHeight; }
    UINT Pitch(UINT level) const { return mLevels[level].mPitch; }
    const BYTE* Bits(UINT level) const { return mLevels[level].mBytes.data(); }

private:
    friend class IDirect3DDevice8;
    // levels 0 asks for the whole chain down to 1x1.
    IDirect3DTexture8(IDirect3DDevice8* device, UINT width, UINT height, UINT levels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool);

    struct MtLevel {
        UINT mWidth, mHeight, mPitch;
        std::vector<BYTE> mBytes;
        int mLocks = 0;
    };
    std::vector<MtLevel> mLevels;
    DWORD mUsage;
    D3DFORMAT mFormat;
    D3DPOOL mPool;
};

using IDirect3DBaseTexture8 = IDirect3DTexture8;

// The number of levels of a full chain down to 1x1.
UINT MrFullLevelCount(UINT width, UINT height);
