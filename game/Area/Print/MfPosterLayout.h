#pragma once
// The arithmetic of a poster print: how a picture divides into tiles, how many sheets go
// across and down and whether they are turned, the scale and margins on each sheet, and
// where each part of a tile lands on a sheet.

#include "base/MfTypes.h"
#include "platform/win32/MfWin32Types.h"

#include <cstddef>

struct McPosterGeometry {
    MtULong mWidth = 0;
    MtULong mHeight = 0;
    MtLong mTileRows = 0;
    MtLong mTileColumns = 0;
    MtLong mTileWidth = 0;
    MtLong mTileHeight = 0;
    MtLong mLastColumnWidth = 0;
    MtLong mLastRowHeight = 0;
};

// The largest picture side a single decode covers; larger pictures go in 512-pixel regions.
inline constexpr MtULong kPosterWholeLimit = 2048;
inline constexpr MtLong kPosterRegionSize = 512;

// The tiles of one picture: itself up to 2,048 pixels a side, else 512-pixel regions
// (readRegions is then set).
McPosterGeometry GrPosterGeometryOfPicture(MtULong width, MtULong height, bool& readRegions);

// The tiles of a picture stored as tile files, from its 24-byte layout file. False when the
// file is short, a field is below 1, a last tile is larger than a full one, or the picture
// or a tile's bitmap would be larger than a print can hold.
bool GrPosterGeometryOfLayout(const MtUInt8* bytes, std::size_t size, McPosterGeometry& geometry);

struct McPosterSheets {
    MtLong mAcross = 0;
    MtLong mDown = 0;
    bool mTurned = false;
};

// The sheet grid whose shape comes closest to the picture's, trying every factor pair of the
// sheet count with the sheets as they are, then turned; the first of equals wins. The count
// must be at least 1.
McPosterSheets GrChoosePosterSheets(MtULong width, MtULong height, MtLong sheetCount, int sheetWidth,
                                    int sheetHeight);

struct McPosterScale {
    double mScale = 0;
    int mXOffset = 0;
    int mYOffset = 0;
};

// Fills the poster along one axis and centres each sheet's part along the other; in a tiled
// picture a full tile then spans a whole number of device pixels.
McPosterScale GrPosterScale(const McPosterGeometry& geometry, bool tiled, MtLong across, MtLong down,
                            int sheetWidth, int sheetHeight);

// Tile row r, column k in picture pixels.
RECT GrPosterTileRect(const McPosterGeometry& geometry, MtLong row, MtLong column);

struct McPosterDraw {
    int mXDest, mYDest, mDestWidth, mDestHeight;
    int mXSource, mYSource, mSourceWidth, mSourceHeight;
};

// Where the overlap of a tile and a sheet is drawn, and which rows of the tile's bottom-up
// bitmap it takes.
McPosterDraw GrPosterTileDraw(const RECT& sheet, const RECT& tile, const RECT& overlap,
                              const McPosterScale& scale);
