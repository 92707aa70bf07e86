#pragma once
// A small tile font written below the test root, and tiles that record where they are drawn.
//
// The font "Test": cells of 10 by 12, kerning 1, base line 2, space width 4, two rows of three
// cells. Records: 0 'A' (width 6, height 8, offsets 1, 2), 1 'B' (8, 10, 0, 1), 2 the two-byte
// 0xF041 (5, 6, 2, 4), 3 the space (3, 3, 0, 0); beyond the four looked-up characters 4 'C'
// (the widest, 9) and 5 an empty cell (width 0).

#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "overlay/Fonts/MfTileFont.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"
#include "tools/formats/MfCollectiveArchiveWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/formats/MfTileFontWriter.h"

#include <string>
#include <vector>

inline MtTileFont TestFontData()
{
    MtTileFont font;
    font.mRows = 2;
    font.mColumns = 3;
    font.mNumberOfCharacters = 4;
    font.mCharWidth = 10;
    font.mCharHeight = 12;
    font.mKerning = 1;
    font.mBaseline = 2;
    font.mSpaceWidth = 4;
    const std::vector<MtULong> tile(10 * 12, 0xFFFFFFFFu);
    font.mGlyphs = {{'A', 6, 8, 1, 2, tile}, {'B', 8, 10, 0, 1, tile}, {0xF041, 5, 6, 2, 4, tile},
                    {' ', 3, 3, 0, 0, tile}, {'C', 9, 9, 0, 0, tile},  {0, 0, 0, 0, 0, {}}};
    return font;
}

class TileFontTest : public FlatPictureTest {
protected:
    TileFontTest()
    {
        MrCompressionInit(false);
        WriteFont(TestFontData());
    }
    ~TileFontTest() override { MrCompressionInit(true); }

    void WriteFont(const MtTileFont& font) const
    {
        Write("fonts/Test.col", MrWriteTileFontArchive("Test", font));
    }
    // An archive whose metrics file holds exactly these bytes.
    void WriteMetrics(const std::vector<MtUInt8>& metrics, const std::string& name = "Test") const
    {
        McCollectiveArchiveWriter archive(McCollectiveArchiveWriter::Directory::kHash);
        archive.Add(name + ".fnt", metrics);
        Write("fonts/" + name + ".col", archive.Bytes());
    }

    static McAutoRefPtr<McTileFont> Load(const std::string& name = "Test")
    {
        return new McTileFont(McFixedStringTemplate<255>(("Root/fonts/" + name).c_str()));
    }

    // The font with every tile replaced by a recorder.
    McAutoRefPtr<McTileFont> Recorded()
    {
        McAutoRefPtr<McTileFont> font = Load();
        for (MtULong k = 0; k < font->mTexture.size(); ++k)
            font->mTexture[k] = new McGlyphRecorder(k, mDrawn);
        return font;
    }

    std::vector<MtDrawnGlyph> mDrawn;
};
