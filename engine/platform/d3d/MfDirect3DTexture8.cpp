/*
 * Builds a texture's chain of levels, zero-filled and sized by the format's layout, and lends out
 * pointers into them. LockRect turns a rectangle into a byte offset and counts the lock on that
 * level alone. UnlockRect takes the count back and marks the whole texture stale, as one backend
 * handle serves all the levels.
 */
#include "platform/d3d/MfDirect3DTexture8.h"

#include <algorithm>

#include "platform/image/MfPixelFormat.h"

// Halves the longer side until it reaches 1: 256x64 takes 8 halvings, so 9 levels.
UINT MrFullLevelCount(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

IDirect3DTexture8::IDirect3DTexture8(IDirect3DDevice8* device, UINT width, UINT height, UINT levels,
                                     DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : IDirect3DResource8(device), mUsage(usage), mFormat(format), mPool(pool)
{
    const UINT full = MrFullLevelCount(width, height);
    // A request past the full chain is cut to it, the same as 0.
    const UINT count = levels == 0 || levels > full ? full : levels;
    mLevels.resize(count);
    for (UINT i = 0; i < count; ++i) {
        MtLevel& level = mLevels[i];
        // The shorter side stops at 1 while the longer goes on: 8x2, 4x1, 2x1, 1x1.
        level.mWidth = std::max(1u, width >> i);
        level.mHeight = std::max(1u, height >> i);
        const MtLevelLayout layout = MrLevelLayout(format, level.mWidth, level.mHeight);
        level.mPitch = layout.mPitch;
        level.mBytes.assign(layout.mSize, 0);
    }
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const
{
    if (desc == nullptr || level >= mLevels.size())
        return D3DERR_INVALIDCALL;
    const MtLevel& l = mLevels[level];
    *desc = {mFormat,  D3DRTYPE_SURFACE, mUsage, mPool, UINT(l.mBytes.size()), D3DMULTISAMPLE_NONE,
             l.mWidth, l.mHeight};
    return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    if (locked == nullptr || level >= mLevels.size())
        return D3DERR_INVALIDCALL;
    MtLevel& l = mLevels[level];
    std::size_t offset = 0;
    if (rect != nullptr) {
        const bool blocks = MrIsBlockFormat(mFormat);
        const std::int32_t align = blocks ? 4 : 1;
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            std::uint32_t(rect->right) > l.mWidth || std::uint32_t(rect->bottom) > l.mHeight ||
            rect->left % align != 0 || rect->top % align != 0)
            return D3DERR_INVALIDCALL;
        // For blocks, mPitch spans a row of blocks, so dividing it by the blocks across gives the
        // bytes of one. Width 16 and pitch 32 give 8, and left 8, top 4 start at 1 * 32 + 2 * 8 =
        // 48.
        if (blocks)
            offset = std::size_t(rect->top / 4) * l.mPitch +
                     std::size_t(rect->left / 4) * (l.mPitch / ((l.mWidth + 3) / 4));
        else
            offset =
                std::size_t(rect->top) * l.mPitch + std::size_t(rect->left) * MrFormatBytesPerTexel(mFormat);
    }
    // The pitch stays the whole level's for a partial rectangle too, as its rows lie that far
    // apart.
    locked->Pitch = std::int32_t(l.mPitch);
    locked->pBits = l.mBytes.data() + offset;
    ++l.mLocks;
    return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level)
{
    if (level >= mLevels.size() || mLevels[level].mLocks == 0)
        return D3DERR_INVALIDCALL;
    --mLevels[level].mLocks;
    Backend().mStale = true;
    return D3D_OK;
}
