// Small valid inputs for the fuzz targets of the decoders, archives, tables and the settings text,
// each in the corpus folder of its target: mkfuzzseeds <corpus folder>.
#include "tests/support/MfUtf16File.h"
#include "tools/formats/MfAnimationEventTableWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCinemaTablesWriter.h"
#include "tools/formats/MfCollectiveArchiveWriter.h"
#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfFormatFile.h"
#include "tools/formats/MfHiveTableWriter.h"
#include "tools/formats/MfLZSSEncoder.h"
#include "tools/formats/MfRLEEncoder.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfStringTableWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/formats/MfTileFontWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<MtUInt8>;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The decoder targets read the destination's size from their input's first two bytes.
Bytes WithCapacity(std::size_t capacity, const Bytes& coded)
{
    Bytes bytes(2 + coded.size());
    bytes[0] = MtUInt8(capacity >> 8);
    bytes[1] = MtUInt8(capacity);
    std::copy(coded.begin(), coded.end(), bytes.begin() + 2);
    return bytes;
}

// A root record whose first word steers the target's walk to a vector of three words, with
// a text offset beside it.
Bytes BinaryTable()
{
    McSLKImageBuilder image;
    image.PutU32(8);
    const MtULong text = image.PutOffset(0);
    image.PutVector(3, 16);
    for (MtULong value : {1u, 20u, 300u})
        image.PutU32(value);
    image.SetU32(text, image.Size());
    image.PutText("seed");
    image.Align(4);
    return image.Bytes();
}

Bytes BlockArchive()
{
    McBlockArchiveWriter archive;
    archive.Add("coded.txt", Text(std::string(200, 'a') + "tail of the coded block"), true);
    archive.Add("stored.bin", Text("0123456789abcdef"));
    return archive.Bytes();
}

Bytes CollectiveArchive(McCollectiveArchiveWriter::Directory directory)
{
    McCollectiveArchiveWriter archive(directory);
    const Bytes repeated = Text(std::string(64, 'r') + "end");
    archive.Add("stored", Text("stored member"));
    archive.Add("coded", repeated, McCollectiveArchiveWriter::kLZSS);
    archive.Add("a", repeated, McCollectiveArchiveWriter::kRLE);
    if (directory == McCollectiveArchiveWriter::Directory::kName)
        archive.Add("two", Text("deleted"), McCollectiveArchiveWriter::kStored, false);
    return archive.Bytes();
}

// Two footsteps of the hero's walk.
Bytes AnimationEventTable()
{
    MtAnimationEventRow left{3, 0x636E7431, 0x77616C6B, 0x456C7374, 0.125, {}};
    MtAnimationEventRow right = left;
    right.mAnimationEventType = 0x45727374;
    right.mEventTime = 0.375;
    right.mVars = {7, 0, 0, 0, 1};
    return MrAnimationEventTableImage({left, right});
}

Bytes StringTable()
{
    return MrBuildStringTable({{0, 0, {"Quarvine", "A sample world"}},
                               {1, 1, {"# coins collected"}},
                               {2, 2, {"Press Enter to begin, then press it again to go on"}}});
}

// A big sprite's set "Fuzz": a grid of two rows of three, the nine pieces of a frame (the grid's
// tiles among them) and the picture a repeated set shows on every tile.
// A grid of rows by columns; the pictures for a 3 by 3 grid and the one picture.
Bytes BigSpriteSet(MtULong rows, MtULong columns)
{
    McCollectiveArchiveWriter archive(McCollectiveArchiveWriter::Directory::kName);
    Bytes grid;
    for (const MtULong count : {rows, columns})
        for (int shift = 0; shift < 32; shift += 8)
            grid.push_back(MtUInt8(count >> shift));
    archive.Add("FuzzReadMe.bin", grid);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            archive.Add("Fuzz" + std::to_string(row) + "_" + std::to_string(column) + ".tga",
                        MrBuildTGA(MtUInt16(2 + column), MtUInt16(2 + row),
                                   std::vector<MtULong>(std::size_t(2 + column) * (2 + row), 0xFF336699)));
    archive.Add("Fuzz.tga", MrBuildTGA(1, 1, {0x80FFFFFF}));
    return archive.Bytes();
}

// A tile font's metrics: one row of three cells, one of them a two-byte code.
Bytes SmallFontMetrics()
{
    MtTileFont font;
    font.mRows = 1;
    font.mColumns = 3;
    font.mNumberOfCharacters = 3;
    font.mCharWidth = 6;
    font.mCharHeight = 9;
    font.mKerning = 1;
    font.mBaseline = 7;
    font.mSpaceWidth = 4;
    font.mGlyphs = {{'A', 5, 7, 0, 1, {}}, {'B', 4, 7, 1, 1, {}}, {0xF041, 6, 9, 0, 0, {}}};
    return MrWriteFontMetrics(font);
}

// A settings file's text with the given line end, as editors save it: characters past ASCII, a
// key spaced round its "=", a last line without an end.
std::u16string Settings(std::u16string_view end)
{
    std::u16string text;
    for (const std::u16string_view line : std::initializer_list<std::u16string_view>{
             u"[GraphicsOptions]", u"ResolutionW = 800", u"; caf\u00E9 \U0001F600", u"[Misc]"})
        text += std::u16string(line) + std::u16string(end);
    return text + u"Language=1";
}

Bytes Ascii(const std::u16string& units)
{
    return Bytes(units.begin(), units.end());
}

Bytes Utf16(const std::u16string& units, bool bigEndian, bool mark)
{
    return Text(mark ? MrUtf16File(units, bigEndian) : MrUtf16Units(units, bigEndian));
}

bool Put(const fs::path& corpus, const char* target, const char* name, const Bytes& bytes)
{
    const fs::path folder = corpus / target;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (MrWriteFormatFile(folder / name, bytes))
        return true;
    std::fprintf(stderr, "mkfuzzseeds: cannot write %s\n", (folder / name).c_str());
    return false;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2) {
        std::fprintf(stderr, "usage: mkfuzzseeds <corpus folder>\n");
        return 2;
    }
    const fs::path corpus = arguments[1];
    const Bytes text = Text("the quick brown fox; the quick brown fox; the quick brown fox");
    const Bytes runs = Text(std::string(40, ' ') + "xyz" + std::string(130, '.'));
    const bool written =
        Put(corpus, "FuzzLZSS", "text.lzss", WithCapacity(text.size(), MrEncodeLZSS(text))) &&
        Put(corpus, "FuzzLZSS", "runs.lzss", WithCapacity(runs.size(), MrEncodeLZSS(runs))) &&
        Put(corpus, "FuzzRLE", "text.rle", WithCapacity(text.size(), MrEncodeRLE(text))) &&
        Put(corpus, "FuzzRLE", "runs.rle", WithCapacity(runs.size(), MrEncodeRLE(runs))) &&
        Put(corpus, "FuzzBlockArchive", "two_blocks.blk", BlockArchive()) &&
        Put(corpus, "FuzzCollectiveArchive", "names.col",
            CollectiveArchive(McCollectiveArchiveWriter::Directory::kName)) &&
        Put(corpus, "FuzzCollectiveArchive", "hashes.col",
            CollectiveArchive(McCollectiveArchiveWriter::Directory::kHash)) &&
        Put(corpus, "FuzzBinaryTable", "vector_and_text.slb", BinaryTable()) &&
        Put(corpus, "FuzzStringTable", "three_entries.slb", StringTable()) &&
        Put(corpus, "FuzzAnimationEventTable", "two_steps.slb", AnimationEventTable()) &&
        Put(corpus, "FuzzConversationTables", "two_frames.slb",
            MrBuildConversationTable(
                {{"fenu",
                  "grub",
                  "grub",
                  {{1, 0, 0x10, 7, 1, {{1, 1, 0x48, 2, 0, "a1r4"}, {0, 1, 0x88, 5, 1, "p"}}}}}})) &&
        Put(corpus, "FuzzConversationTables", "speakers.slb",
            MrBuildConversationCharacterTable(
                {{"fenu", "none", 1.6f, {2.5f, 4.0f, 6.0f, 9.0f}, 0.5f, 0.5f, 2}})) &&
        Put(corpus, "FuzzCinemaTables", "camera.slb",
            MrCinemaCameraImage({60.0f,
                                 {1.0f, 0.0f, 0.0f},
                                 {{0.0f, {0, 2, 10}, {0, 0, 0}}, {2.0f, {5, 2, 8}, {0, 1, 0}}}})) &&
        Put(corpus, "FuzzCinemaTables", "characters.slb",
            MrCinemaCharacterImage(
                {{0x67727562, 0x67727562, 0x63696E77, 0.5f, 1.0f, {{0.0f, {0, 0, 0}, {0, 90, 0}}}}})) &&
        Put(corpus, "FuzzCinemaTables", "objects.slb",
            MrCinemaObjectImage(
                {{0x63726174, 0x63726174, {{0.0f, {1, 0, 1}, {0, 0, 0}}, {1.5f, {2, 0, 1}, {0, 0, 0}}}}})) &&
        Put(corpus, "FuzzCinemaTables", "sound.slb", MrCinemaSoundImage({"/Root/Data/Music/Sample"})) &&
        Put(corpus, "FuzzCinemaTables", "text.slb",
            MrCinemaTextImage(3, 1, {{0.3f, 0}, {2.0f, 1}, {3.8f, 100}})) &&
        Put(corpus, "FuzzHiveTable", "hive_and_spawner.slb",
            MrHiveTable({{"hv01", {1.0f, 0.0f, 2.0f}, 90.0f, 30, "grub", "strt"},
                         {"hv02", {-4.0f, 1.0f, 0.0f}, 0.0f, 0, "bat1", "", {}, {}, 1}})) &&
        Put(corpus, "FuzzHiveTable", "taken_identifier.slb",
            MrHiveTable({{"hv01", {0.0f, 0.0f, 0.0f}, 0.0f, 0, "grub", ""},
                         {"hv01", {3.0f, 0.0f, 3.0f}, 0.0f, 0, "grub", ""}})) &&
        Put(corpus, "FuzzBigSprite", "grid_frame_repeat.col", BigSpriteSet(2, 3)) &&
        // A wide grid of tiles that are missing: one log line for the set, not one a tile.
        Put(corpus, "FuzzBigSprite", "wide_grid_missing_tiles.col", BigSpriteSet(2, 11523)) &&
        Put(corpus, "FuzzTileFont", "three_cells.fnt", SmallFontMetrics()) &&
        Put(corpus, "FuzzTileFont", "pixel_font.fnt", MrWriteFontMetrics(MrPixelFont(1, 0xFFFFFFFF))) &&
        Put(corpus, "FuzzProfileText", "plain_crlf.ini", Ascii(u"[Misc]\r\nControlOption = 2\r\n")) &&
        Put(corpus, "FuzzProfileText", "utf8_mark_lf.ini",
            Text("\xEF\xBB\xBF; caf\xC3\xA9\n[Misc]\nLanguage=1\n")) &&
        Put(corpus, "FuzzProfileText", "utf16le_mark_crlf.ini", Utf16(Settings(u"\r\n"), false, true)) &&
        Put(corpus, "FuzzProfileText", "utf16be_mark_lf.ini", Utf16(Settings(u"\n"), true, true)) &&
        Put(corpus, "FuzzProfileText", "utf16le_crlf.ini", Utf16(Settings(u"\r\n"), false, false)) &&
        // What a crash leaves: a tail of zero bytes, which the text leaves out.
        Put(corpus, "FuzzProfileText", "plain_crlf_zero_tail.ini",
            Text("[GraphicsOptions]\r\nResolutionW=800\r\n" + std::string(64, '\0'))) &&
        // UTF-16 without a mark, told by its line ends and "=" signs: its first line is wide.
        Put(corpus, "FuzzProfileText", "utf16le_wide_first_line.ini",
            Utf16(u"; \u8A2D\u5B9A\r\n" + Settings(u"\r\n"), false, false)) &&
        // An odd last byte, half a unit, is kept.
        Put(corpus, "FuzzProfileText", "utf16be_lf_odd_byte.ini", [] {
            Bytes bytes = Utf16(Settings(u"\n"), true, false);
            bytes.push_back(0x0A);
            return bytes;
        }());
    return written ? 0 : 1;
}
