// The arithmetic of poster prints: tiles, sheet grids, scale and margins, and where tiles land.
#include <gtest/gtest.h>

#include "Area/Print/MfPosterLayout.h"

#include <array>
#include <cmath>
#include <vector>

// Follows one picture through the whole chain. 3000 is five tiles of 512 and 440 over, 2000 is
// three tiles and 464 over.
TEST(PosterLayout, TheWorkedExample)
{
    bool regions = false;
    const McPosterGeometry geometry = GrPosterGeometryOfPicture(3000, 2000, regions);
    EXPECT_TRUE(regions);
    EXPECT_EQ(geometry.mTileColumns, 6);
    EXPECT_EQ(geometry.mTileRows, 4);
    EXPECT_EQ(geometry.mLastColumnWidth, 440);
    EXPECT_EQ(geometry.mLastRowHeight, 464);

    // Two upright sheets side by side make 9600 by 6600, a ratio of 1.45 and the closest to the
    // picture's 1.5; two turned ones stacked would make 6600 by 9600.
    const McPosterSheets sheets = GrChoosePosterSheets(3000, 2000, 2, 4800, 6600);
    EXPECT_EQ(sheets.mAcross, 2);
    EXPECT_EQ(sheets.mDown, 1);
    EXPECT_FALSE(sheets.mTurned);

    // The fit is the smaller of 9600 / 3000 = 3.2 and 6600 / 2000 = 3.3. A tile would then span
    // 1638.4 device pixels, which is cut to 1638, giving 1638 / 512 = 3.19921875. The margins
    // match the uncut 3.2: nothing across and (6600 - 6400) / 2 = 100 down.
    const McPosterScale scale = GrPosterScale(geometry, true, 2, 1, 4800, 6600);
    EXPECT_EQ(scale.mScale, 3.19921875);
    EXPECT_EQ(scale.mXOffset, 0);
    EXPECT_EQ(scale.mYOffset, 100);

    const RECT sheet{0, 0, 1500, 2000};
    const RECT tile = GrPosterTileRect(geometry, 0, 2);
    EXPECT_EQ((std::array<int, 4>{tile.left, tile.top, tile.right, tile.bottom}),
              (std::array<int, 4>{1024, 0, 1536, 512}));
    // The sheet ends at picture column 1500, so 476 of the tile's 512 columns are drawn. They
    // start at 1024 * 3.19921875 = 3276 and span 1522.8, cut to 1522. The source corner is counted
    // from the tile, not from the picture.
    const McPosterDraw draw = GrPosterTileDraw(sheet, tile, {1024, 0, 1500, 512}, scale);
    EXPECT_EQ((std::array<int, 8>{draw.mXDest, draw.mYDest, draw.mDestWidth, draw.mDestHeight, draw.mXSource,
                                  draw.mYSource, draw.mSourceWidth, draw.mSourceHeight}),
              (std::array<int, 8>{3276, 100, 1522, 1638, 0, 0, 476, 512}));
}

TEST(PosterLayout, PicturesOverTwoThousandAndFortyEightPixelsAreCutIntoRegions)
{
    struct Case {
        MtULong width, height;
        bool regions;
        MtLong columns, lastWidth, rows, lastHeight, tileWidth;
    };
    // One pixel over 2048 makes a fifth column of width 1, while 4096 divides evenly and its last
    // column is a full 512, not 0. A picture left whole is one tile of its own size.
    for (const Case& c : std::vector<Case>{{2048, 2048, false, 1, 2048, 1, 2048, 2048},
                                           {2049, 100, true, 5, 1, 1, 100, 512},
                                           {4096, 10, true, 8, 512, 1, 10, 512},
                                           {17, 9, false, 1, 17, 1, 9, 17}}) {
        // Starts as the opposite of the expected value, so a call that left the flag alone would
        // fail.
        bool regions = !c.regions;
        const McPosterGeometry g = GrPosterGeometryOfPicture(c.width, c.height, regions);
        EXPECT_EQ(regions, c.regions) << c.width;
        EXPECT_EQ(g.mTileColumns, c.columns) << c.width;
        EXPECT_EQ(g.mLastColumnWidth, c.lastWidth) << c.width;
        EXPECT_EQ(g.mTileRows, c.rows) << c.width;
        EXPECT_EQ(g.mLastRowHeight, c.lastHeight) << c.width;
        EXPECT_EQ(g.mTileWidth, c.tileWidth) << c.width;
    }
    // A picture cut into regions scales so that a full region spans whole device pixels.
    bool regions = false;
    const McPosterGeometry wide = GrPosterGeometryOfPicture(2049, 100, regions);
    // 512 * 1000 / 2049 is 249.88, cut to 249, so the scale is 249 / 512.
    EXPECT_EQ(GrPosterScale(wide, true, 1, 1, 1000, 1000).mScale, std::floor(512 * (1000.0 / 2049)) / 512);
    const McPosterGeometry whole = GrPosterGeometryOfPicture(2048, 2048, regions);
    EXPECT_EQ(GrPosterScale(whole, false, 1, 1, 1000, 1000).mScale, 1000.0 / 2048);
}

// Turning swaps a sheet's sides to 2000 by 1000. For 9000 by 1000 on three sheets, 3 by 1 turned
// makes 6000 by 1000, while 3 by 1 upright makes 3000 by 2000.
TEST(PosterLayout, TheSheetGridComesClosestToThePicturesShape)
{
    struct Case {
        MtULong width, height;
        MtLong count;
        MtLong across, down;
        bool turned;
    };
    // Sheets twice as tall as wide.
    for (const Case& c : std::vector<Case>{
             {3000, 1000, 1, 1, 1, true},  // wide picture, tall sheet: turned
             {1000, 3000, 1, 1, 1, false}, // tall picture stays upright
             {1000, 3000, 3, 1, 3, true},  // prime count: 1 by 3 or 3 by 1 only
             {9000, 1000, 3, 3, 1, true},
             {1000, 1000, 4, 2, 2, true}, // 2 by 2 turned ties with 4 by 1 upright: the first found stays
         }) {
        const McPosterSheets s = GrChoosePosterSheets(c.width, c.height, c.count, 1000, 2000);
        EXPECT_EQ(s.mAcross, c.across) << c.width << "x" << c.height << " on " << c.count;
        EXPECT_EQ(s.mDown, c.down) << c.width << "x" << c.height << " on " << c.count;
        EXPECT_EQ(s.mTurned, c.turned) << c.width << "x" << c.height << " on " << c.count;
    }
}

TEST(PosterLayout, TileLayoutFilesAreReadWithEveryFieldChecked)
{
    // Six 32-bit fields, low byte first: rows, columns, tile width, tile height, last column
    // width, last row height. With 3, 2, 100, 80, 40, 30 the width is 100 + 40 = 140 and the
    // height 2 * 80 + 30 = 190. Bytes after the fields are ignored.
    const auto file = [](std::array<std::int32_t, 6> fields, std::size_t extra = 0) {
        std::vector<MtUInt8> bytes;
        for (std::int32_t field : fields)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(MtUInt8(std::uint32_t(field) >> (8 * i)));
        bytes.resize(bytes.size() + extra, 0xAB);
        return bytes;
    };
    McPosterGeometry g;
    auto bytes = file({3, 2, 100, 80, 40, 30}, 5);
    ASSERT_TRUE(GrPosterGeometryOfLayout(bytes.data(), bytes.size(), g));
    EXPECT_EQ(g.mWidth, 140u);
    EXPECT_EQ(g.mHeight, 190u);
    bytes = file({1, 1, 100, 80, 40, 30});
    ASSERT_TRUE(GrPosterGeometryOfLayout(bytes.data(), bytes.size(), g));
    EXPECT_EQ(g.mWidth, 100u) << "one column takes the full tile width";
    EXPECT_EQ(g.mHeight, 80u) << "one row takes the full tile height";

    // Refused are a count of 0, a negative size, a last size of 0 or above the full tile, and
    // totals too large for 32 signed bits, such as 0x7FFFFFFF + 1.
    for (const auto& fields : std::vector<std::array<std::int32_t, 6>>{{0, 2, 100, 80, 40, 30},
                                                                       {3, 2, -1, 80, 40, 30},
                                                                       {3, 2, 100, 80, 0, 30},
                                                                       {3, 2, 100, 80, 101, 30},
                                                                       {3, 2, 100, 80, 40, 81},
                                                                       {3, 2, 0x7FFFFFFF, 0x7FFFFFFF, 1, 1},
                                                                       {0x7FFFFFFF, 2, 512, 512, 1, 1}}) {
        bytes = file(fields);
        EXPECT_FALSE(GrPosterGeometryOfLayout(bytes.data(), bytes.size(), g))
            << fields[0] << " " << fields[2];
    }
    bytes = file({3, 2, 100, 80, 40, 30});
    // Six fields take 24 bytes; 23 is one short.
    EXPECT_FALSE(GrPosterGeometryOfLayout(bytes.data(), 23, g));
}
