// The big sprite's work handed to its tiles: update, drawing, settings, and the layout again
// after a move or a resize.
#include "overlay/Hud/GfBigSprite.h"

#include "render/MfRenderer.h"

// Build fills one of the two vectors, so the visitor meets only world or only HUD tiles, each as a
// plain McSprite, and empty slots are skipped. The template's body lives here, so only this source
// file can use it.
template <class Visit> void GcBigSprite::ForTiles(Visit visit) const
{
    for (const auto& tile : mSprites)
        if (tile)
            visit(static_cast<McSprite&>(*tile));
    for (const auto& tile : mHudSprites)
        if (tile)
            visit(static_cast<McSprite&>(*tile));
}

bool GcBigSprite::Process(double time, double step, McRenderNode* node)
{
    bool result = true;
    // The answers are not combined: each tile overwrites the one before, so an early false is lost
    // if a later tile says true.
    ForTiles([&](McSprite& tile) { result = tile.Process(time, step, node); });
    return result;
}

int GcBigSprite::Render(McRenderNode* node)
{
    int result = McRenderer::kDone;
    ForTiles([&](McSprite& tile) { result = tile.Render(node); });
    return result;
}

// Looped by hand because the two tile types take different integer types. Unlike ForTiles, these
// loops do not test for an empty slot: they rely on Build having filled every one.
void GcBigSprite::SetTransparency(MtULong value)
{
    for (const auto& tile : mSprites)
        tile->SetTransparency(MtLong(value));
    for (const auto& tile : mHudSprites)
        tile->SetTransparency(value);
}

void GcBigSprite::EnableTransparency(bool on)
{
    ForTiles([&](McSprite& tile) { tile.mDoTransparency = on; });
}

// World tiles go through their own method, while HUD tiles just have the flag set.
void GcBigSprite::EnableAlphaChannel(bool on)
{
    for (const auto& tile : mSprites)
        tile->EnableAlphaChannel(on);
    for (const auto& tile : mHudSprites)
        tile->mDoAlphaChannel = on;
}

void GcBigSprite::SetColor(MtUInt8 red, MtUInt8 green, MtUInt8 blue, MtUInt8 alpha)
{
    // Maps a byte onto 0 to 1: 255 gives 1 and 51 gives 0.2.
    constexpr float kByte = 1.0f / 255.0f;
    ForTiles([&](McSprite& tile) {
        tile.SetColor(float(red) * kByte, float(green) * kByte, float(blue) * kByte, float(alpha) * kByte);
    });
}

void GcBigSprite::SetLinear(bool on)
{
    for (const auto& tile : mSprites)
        tile->SetLinear(on);
    for (const auto& tile : mHudSprites)
        tile->SetLinear(on);
}

// Reaches HUD tiles only; a world sprite changes its depth through the z of SetPosition.
void GcBigSprite::SetZDepth(float z)
{
    for (const auto& tile : mHudSprites)
        tile->SetZDepth(z);
}

// This and the four turning methods below visit world tiles only, so on a HUD sprite they do
// nothing.
void GcBigSprite::FaceCamera(bool on)
{
    for (const auto& tile : mSprites)
        tile->FaceCamera(on);
}

void GcBigSprite::Roll(float degrees)
{
    for (const auto& tile : mSprites)
        tile->Roll(degrees);
}

void GcBigSprite::Pitch(float degrees)
{
    for (const auto& tile : mSprites)
        tile->Pitch(degrees);
}

void GcBigSprite::Yaw(float degrees)
{
    for (const auto& tile : mSprites)
        tile->Yaw(degrees);
}

void GcBigSprite::SetRotate(float x, float y, float z)
{
    for (const auto& tile : mSprites)
        tile->SetRotate(x, y, z);
}

// Works from the sizes Build stored while reading the frame pictures, so it has meaning only in
// frame mode. The cast drops any fraction, which keeps the sizes in whole pixels.
void GcBigSprite::FrameBase(MtULong row, MtULong column, float& bw, float& bh) const
{
    const bool corner = row != 1 && column != 1;
    bw = float(MtInt16(corner ? mPictureWidth : mCenterWidth));
    bh = float(MtInt16(corner ? mPictureHeight : mCenterHeight));
}

// Repeats Build's world layout on the existing tiles without opening a picture again; a change to
// the placing in one has to be made in the other. The centre and bounds are stored even when there
// are no tiles.
void GcBigSprite::SetPosition(float width, float height, float x, float y, float z)
{
    const float w = width, h = height;
    mX = x;
    mY = y;
    mZ = z;
    mLeft = x - w / 2;
    mBottom = y - h / 2;
    mRight = x + w / 2;
    mTop = y + h / 2;
    // Also keeps the divisions below away from the zero counts of a sprite made without a grid.
    if (mSprites.empty())
        return;
    mTileWidth = w / float(mColumns);
    mTileHeight = h / float(mRows);
    mFirstX = (x - w / 2) + mTileWidth / 2;
    mFirstY = (y + h / 2) - mTileHeight / 2;
    float runY = mFirstY;
    for (MtULong r = 0; r < mRows; ++r) {
        float runX = mFirstX;
        for (MtULong c = 0; c < mColumns; ++c) {
            // In a frame each piece gets its size and place afresh, so the running steps at the
            // loop ends matter only to a plain grid.
            if (mFrameMode) {
                float bw, bh;
                FrameBase(r, c, bw, bh);
                mTileWidth = bw;
                mTileHeight = bh;
                if (c == 1) {
                    // The middle column takes what is left: 200 wide with a base of 16 gives 168,
                    // centred on x.
                    mTileWidth = w - 2 * bw;
                    runX = x;
                }
                if (r == 1) {
                    mTileHeight = h - 2 * bh;
                    runY = y;
                }
                // Top and bottom rows are set in from the edges by half a piece, with the same
                // whole-number halving as in Build.
                if (r == 0)
                    runY = (y + h / 2) - float(MtInt16(bh) / 2);
                else if (r == 2)
                    runY = (y - h / 2) + float(MtInt16(bh) / 2);
                if (c == 0)
                    runX = (x - w / 2) + float(MtInt16(bw) / 2);
                else if (c == 2)
                    runX = (x + w / 2) - float(MtInt16(bw) / 2);
            }
            GcSprite& tile = *Tile(r, c);
            tile.SetPosition(mTileWidth, mTileHeight, runX, runY, z);
            // The shared middle has to follow the move, or the tiles would keep the old centre.
            tile.SetMiddle(x, y, z);
            runX += mTileWidth;
        }
        runY -= mTileHeight;
    }
}

void GcBigSprite::SetHudPosition(float x1, float y1, float x2, float y2)
{
    const float w = x2 - x1, h = y2 - y1;
    mLeft = x1;
    mBottom = y1;
    mRight = x2;
    mTop = y2;
    mFirstX = x1;
    mFirstY = y1;
    // A single tile is given the new corners directly, because its stored tile size still belongs
    // to the old rectangle.
    const bool oneTile = mRows == 1 && mColumns == 1;
    float runY = y1;
    // With no HUD tiles only the rectangle's fields change.
    for (MtULong r = 0; r < mRows && !mHudSprites.empty(); ++r) {
        float runX = x1;
        for (MtULong c = 0; c < mColumns; ++c) {
            if (mFrameMode) {
                float bw, bh;
                FrameBase(r, c, bw, bh);
                // With pieces 16 wide across 200, the columns are 16, 168 and 16 and start at 0,
                // 16 and 184 from x1.
                mTileWidth = c == 1 ? w - 2 * bw : bw;
                mTileHeight = r == 1 ? h - 2 * bh : bh;
            }
            if (oneTile)
                HudTile(r, c)->SetPosition(runX, runY, x2, y2);
            else
                HudTile(r, c)->SetPosition(runX, runY, runX + mTileWidth, runY + mTileHeight);
            // In a plain grid the tile size is the one from Build: tiles of 64 from x1 = 10 start
            // at 10, 74 and 138.
            runX += mTileWidth;
        }
        runY += mTileHeight;
    }
}
