/*
 * Carries a poster from picture size to drawing rectangles without touching a device or keeping
 * state between calls. A geometry comes first, cut from the picture's own size or read from a
 * layout file. Its width and height then choose the sheet grid, and the grid with the device's
 * sheet size gives one scale for the whole poster. For each tile the caller intersects
 * GrPosterTileRect with a sheet, both in picture pixels, and GrPosterTileDraw turns that overlap
 * into device pixels and bitmap rows.
 */
#include "Area/Print/MfPosterLayout.h"

#include "foundation/MfLittleEndian.h"

#include <cmath>

namespace {

// Bitmaps beyond this are refused: a tile file's layout says nothing of its own size.
constexpr std::uint64_t kMaxTileBitmap = 64u << 20;
constexpr std::int64_t kMaxPictureSide = 0x7FFFFFFF;

// Rounds the region count up and keeps the remainder as the last region's size. A side of 2100
// gives 5 regions with the last 52 wide; 2560 divides evenly, so it gives 5 with a full last one
// of 512.
void CutIntoRegions(MtULong side, MtLong& count, MtLong& last)
{
    count = MtLong(side / kPosterRegionSize);
    last = MtLong(side % kPosterRegionSize);
    if (last != 0)
        ++count;
    else
        last = kPosterRegionSize;
}

} // namespace

McPosterGeometry GrPosterGeometryOfPicture(MtULong width, MtULong height, bool& readRegions)
{
    McPosterGeometry geometry;
    geometry.mWidth = width;
    geometry.mHeight = height;
    // One long side is enough to cut both: 100 by 2049 becomes one column 100 wide and five rows,
    // the last 1 pixel high. Exactly 2048 still counts as whole.
    readRegions = width > kPosterWholeLimit || height > kPosterWholeLimit;
    if (!readRegions) {
        geometry.mTileRows = geometry.mTileColumns = 1;
        geometry.mTileWidth = geometry.mLastColumnWidth = MtLong(width);
        geometry.mTileHeight = geometry.mLastRowHeight = MtLong(height);
        return geometry;
    }
    geometry.mTileWidth = geometry.mTileHeight = kPosterRegionSize;
    CutIntoRegions(width, geometry.mTileColumns, geometry.mLastColumnWidth);
    CutIntoRegions(height, geometry.mTileRows, geometry.mLastRowHeight);
    return geometry;
}

bool GrPosterGeometryOfLayout(const MtUInt8* bytes, std::size_t size, McPosterGeometry& geometry)
{
    // Six little-endian 32-bit fields make up the 24 bytes; anything after them is ignored.
    if (!bytes || size < 24)
        return false;
    McPosterGeometry read;
    read.mTileRows = MtLong(MrLoadLE32(bytes));
    read.mTileColumns = MtLong(MrLoadLE32(bytes + 4));
    read.mTileWidth = MtLong(MrLoadLE32(bytes + 8));
    read.mTileHeight = MtLong(MrLoadLE32(bytes + 12));
    read.mLastColumnWidth = MtLong(MrLoadLE32(bytes + 16));
    read.mLastRowHeight = MtLong(MrLoadLE32(bytes + 20));
    if (read.mTileRows < 1 || read.mTileColumns < 1 || read.mTileWidth < 1 || read.mTileHeight < 1 ||
        read.mLastColumnWidth < 1 || read.mLastRowHeight < 1 || read.mLastColumnWidth > read.mTileWidth ||
        read.mLastRowHeight > read.mTileHeight)
        return false;
    // Counts three bytes a pixel in 64 bits, since the product of two large sides would overflow
    // 32. A 4096 by 4096 tile passes at about 50 million bytes, 5000 by 5000 does not.
    if (std::uint64_t(read.mTileWidth) * 3 * std::uint64_t(read.mTileHeight) > kMaxTileBitmap)
        return false;
    // One row or column takes the full tile size, whatever the last size says.
    const std::int64_t width =
        read.mTileColumns > 1 ? std::int64_t(read.mTileColumns - 1) * read.mTileWidth + read.mLastColumnWidth
                              : read.mTileWidth;
    const std::int64_t height =
        read.mTileRows > 1 ? std::int64_t(read.mTileRows - 1) * read.mTileHeight + read.mLastRowHeight
                           : read.mTileHeight;
    // The 64-bit sums are checked before they are narrowed, which keeps tile edges within the
    // signed coordinates GrPosterTileRect computes.
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    read.mWidth = MtULong(width);
    read.mHeight = MtULong(height);
    // The caller's geometry changes only on success.
    geometry = read;
    return true;
}

McPosterSheets GrChoosePosterSheets(MtULong width, MtULong height, MtLong sheetCount, int sheetWidth,
                                    int sheetHeight)
{
    // Height over width, so the width must not be zero; ReadGeometry refuses such pictures
    // beforehand.
    const long double shape = (long double)height / (long double)width;
    long double best = -1138.0L;
    McPosterSheets chosen;
    const auto consider = [&](long double candidate, MtLong across, MtLong down, bool turned) {
        // Comparing as float lets tiny rounding differences count as ties, and the strict test
        // leaves a tie with the earlier candidate.
        if (float(std::fabs(shape - candidate)) < float(std::fabs(shape - best))) {
            best = candidate;
            chosen = {across, down, turned};
        }
    };
    // For a square picture on 6 sheets of 2000 by 3000, 2 across and 3 down turned gives 6000 /
    // 6000 = 1 and wins. The upright 3 by 2 grid also gives 1, but comes later.
    for (MtLong across = 1; across <= sheetCount; ++across) {
        if (sheetCount % across != 0)
            continue;
        const MtLong down = sheetCount / across;
        const long double upright = (long double)(std::int64_t(sheetHeight) * down) /
                                    (long double)(std::int64_t(sheetWidth) * across);
        const long double turned = (long double)(std::int64_t(sheetWidth) * down) /
                                   (long double)(std::int64_t(sheetHeight) * across);
        consider(upright, across, down, false);
        consider(turned, across, down, true);
    }
    return chosen;
}

McPosterScale GrPosterScale(const McPosterGeometry& geometry, bool tiled, MtLong across, MtLong down,
                            int sheetWidth, int sheetHeight)
{
    const double posterWidth = double(MtULong(sheetWidth) * MtULong(across));
    const double posterHeight = double(MtULong(sheetHeight) * MtULong(down));
    // Drops the remainder just as DoPrint does for its sheet rectangles; the two must agree or the
    // margins no longer fit the drawn part.
    const MtULong widthPerSheet = geometry.mWidth / MtULong(across);
    const MtULong heightPerSheet = geometry.mHeight / MtULong(down);
    McPosterScale scale;
    // A picture relatively taller than the poster fills its height. With 1000 by 3000 on 2 by 2
    // sheets of 2000 by 3000, the scale is 6000 / 3000 = 2 and each sheet's 500 pixels become
    // 1000, leaving an offset of 500.
    if (double(geometry.mHeight) / double(geometry.mWidth) > posterHeight / posterWidth) {
        scale.mScale = posterHeight / double(geometry.mHeight);
        // Rounding down keeps neighbouring tiles on whole device pixels along the filled axis: 512
        // at 2.345 is 1200.64, so the scale becomes 1200 / 512 = 2.34375.
        if (tiled)
            scale.mScale = std::floor(geometry.mTileHeight * scale.mScale) / geometry.mTileHeight;
        scale.mXOffset = int((sheetWidth - widthPerSheet * scale.mScale) * 0.5);
    } else {
        scale.mScale = posterWidth / double(geometry.mWidth);
        if (tiled)
            scale.mScale = std::floor(geometry.mTileWidth * scale.mScale) / geometry.mTileWidth;
        scale.mYOffset = int((sheetHeight - heightPerSheet * scale.mScale) * 0.5);
    }
    return scale;
}

// Right and bottom are exclusive. In a 2100-pixel width, column 4 runs from 2048 to 2100.
RECT GrPosterTileRect(const McPosterGeometry& geometry, MtLong row, MtLong column)
{
    const MtLong width =
        column == geometry.mTileColumns - 1 ? geometry.mLastColumnWidth : geometry.mTileWidth;
    const MtLong height = row == geometry.mTileRows - 1 ? geometry.mLastRowHeight : geometry.mTileHeight;
    const MtLong left = column * geometry.mTileWidth, top = row * geometry.mTileHeight;
    return {left, top, left + width, top + height};
}

McPosterDraw GrPosterTileDraw(const RECT& sheet, const RECT& tile, const RECT& overlap,
                              const McPosterScale& scale)
{
    const int width = overlap.right - overlap.left, height = overlap.bottom - overlap.top;
    McPosterDraw draw;
    draw.mXDest = int((overlap.left - sheet.left) * scale.mScale) + scale.mXOffset;
    draw.mYDest = int((overlap.top - sheet.top) * scale.mScale) + scale.mYOffset;
    draw.mDestWidth = int(width * scale.mScale);
    draw.mDestHeight = int(height * scale.mScale);
    draw.mXSource = overlap.left - tile.left;
    // Source rows count from the bottom of the bitmap. In a 512-high tile, an overlap 200 high
    // that starts 100 below the top begins at row 512 - 100 - 200 = 212.
    draw.mYSource = (tile.bottom - tile.top) - (overlap.top - tile.top) - height;
    draw.mSourceWidth = width;
    draw.mSourceHeight = height;
    return draw;
}
