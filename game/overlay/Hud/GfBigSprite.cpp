/*
 * Builds a large picture out of a grid of smaller sprites. The constructors store the mode and the
 * placement and then go through Load, which runs Open and after it Build; the order is fixed,
 * because Open settles the path prefix and the row and column counts that Build works from. World
 * tiles are placed by their centres with rows running down from the top, HUD tiles by their
 * corners with rows running up from mBottom. What goes wrong in either step is logged once in Load
 * and raised again to whoever is constructing the sprite.
 */
#include "overlay/Hud/GfBigSprite.h"

#include "foundation/MfCollectiveVolume.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfFileManagerStream.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfMissingPictures.h"

#include <cstring>

MR_DEFINE_TYPE_INFO(GcBigSprite, McRenderObject)

namespace {

// Past this many tiles a description file is taken as corrupt.
constexpr MtUInt64 kMaxTiles = 65536;
// The fixed part of a TGA file; PictureSize needs nothing beyond it, so the pixels are not read
// here.
constexpr MtULong kTgaHeaderSize = 18;

// A stream opened for one read, closed however the read ends.
class McOneRead {
public:
    // Bytes are decoded here, little-endian, whatever the stream's order.
    McOneRead(const _McBaseString& path, MtULong flags) : mStream(McFileManager::Open(path, flags)) {}
    // Close runs under a guard because an exception leaving a destructor while a failed Read
    // unwinds would end the program.
    ~McOneRead()
    {
        MrGuard([&] { McFileManager::Close(mStream); });
    }
    // A copy would close the same stream a second time.
    McOneRead(const McOneRead&) = delete;
    McOneRead& operator=(const McOneRead&) = delete;

    // Exactly count bytes, or kFileRead.
    void Read(void* bytes, MtULong count)
    {
        // A file that ends early counts as a failure, so callers never decode a half-filled
        // buffer.
        if (mStream->GetRaw(bytes, count) != count)
            MrThrow(kFileRead, kNoQualifier);
    }

private:
    McFileManagerStream* mStream;
};

// The lowest byte comes first: 3, 0, 0, 0 gives 3 and 0, 1, 0, 0 gives 256. Each byte is widened
// before its shift so that the top one is not shifted as a signed int.
MtULong Little32(const MtUInt8* bytes)
{
    return MtULong(bytes[0]) | MtULong(bytes[1]) << 8 | MtULong(bytes[2]) << 16 | MtULong(bytes[3]) << 24;
}

// Width and height of a TGA picture, from its header.
void PictureSize(const _McBaseString& path, MtInt16& width, MtInt16& height)
{
    McOneRead file(path, kReadAccess | kLittleEndian | kOpenExisting);
    MtUInt8 header[kTgaHeaderSize];
    file.Read(header, kTgaHeaderSize);
    // Low byte first: 0x40 then 0x01 is 64 + 256 = 320.
    width = MtInt16(header[12] | header[13] << 8);
    height = MtInt16(header[14] | header[15] << 8);
}

} // namespace

// "art/hud\map" gives "map", while "hud\map" has no slash and stays whole. A name ending in a
// slash gives an empty one.
McFixedStringTemplate<255> GrBigSpriteBaseName(const _McBaseString& name)
{
    const char* text = name.c_str();
    const char* slash = std::strrchr(text, '/');
    if (!slash)
        return McFixedStringTemplate<255>(text);
    const char* base = slash + 1;
    if (const char* backslash = std::strrchr(base, '\\'))
        base = backslash + 1;
    return McFixedStringTemplate<255>(base);
}

GcBigSprite::GcBigSprite() = default;

// The initialiser list must set the flags and the centre before the body runs, as Load already
// lays the tiles out by them.
GcBigSprite::GcBigSprite(float width, float height, float x, float y, float z, const _McBaseString& name,
                         bool frame, bool repeat)
    : mFrameMode(frame), mRepeatMode(repeat), mX(x), mY(y), mZ(z)
{
    Load(name, width, height);
}

// The size is derived from the two corners, so x2 and y2 are expected to be the larger ones.
GcBigSprite::GcBigSprite(float x1, float y1, float x2, float y2, const _McBaseString& name, bool frame,
                         bool repeat)
    : mIsHud(true), mFrameMode(frame), mRepeatMode(repeat), mLeft(x1), mBottom(y1), mRight(x2), mTop(y2)
{
    Load(name, x2 - x1, y2 - y1);
}

GcBigSprite* GcBigSprite::LoadHudSprite(float x1, float y1, float x2, float y2, const _McBaseString& name,
                                        bool frame, bool repeat)
{
    // Has to live until the return, because the pictures are loaded inside the constructor call
    // below.
    const McCurrentBlockFileScope none(nullptr);
    const McFixedStringTemplate<255> copy(name);
    return new GcBigSprite(x1, y1, x2, y2, copy, frame, repeat);
}

void GcBigSprite::Load(const _McBaseString& name, float width, float height)
{
    MrGuard(
        [&] {
            Open(name);
            // A large grid may lack thousands of tiles: one line for the set, once a run.
            const GcMissingPictures missing;
            Build(width, height);
            if (missing.Count())
                __MrDebugMessageReleaseOnce("Big sprite %s: %lu of its tile pictures not found, the first %s",
                                            name.c_str(), static_cast<unsigned long>(missing.Count()),
                                            missing.First().c_str());
        },
        [&](const McCatchMessage& failure) {
            // The error number is four characters packed into one value, the first in the highest
            // byte: 0x41424344 prints as ABCD.
            const MtULong code = MtULong(failure.mError.mError);
            __MrDebugMessageRelease("Big sprite %s not made: error %c%c%c%c", name.c_str(), char(code >> 24),
                                    char(code >> 16), char(code >> 8), char(code));
            // True sends the failure on to the caller after the log line. With false the
            // constructor would finish and leave a sprite whose grid is partly empty.
            return true;
        });
}

// With the archive of "art/map" mounted the prefix is "map/map" and the ending "0_1.tga" gives
// "map/map0_1.tga"; from loose files it gives "art/map0_1.tga".
McFixedStringTemplate<255> GcBigSprite::Path(const char* ending) const
{
    McFixedStringTemplate<255> path(mPrefix);
    path.append(ending);
    return path;
}

void GcBigSprite::Open(const _McBaseString& name)
{
    mName = GrBigSpriteBaseName(name);
    McFixedStringTemplate<255> archive(name);
    archive.append(".col");
    bool usable = true;
    // A volume that is already there is used as it stands, and usable keeps its true.
    if (!McFileManager::GetSubVolume(mName)) {
        // The file layer reports an archive that is missing with kFileOpen, one it cannot read
        // with kFileClose or kFileRead: the set is then read from loose files.
        const McCatchMessage mount = MrGuard([&] { MrMountCollectiveVolume(mName, archive, false); },
                                             [](const McCatchMessage& failure) {
                                                 // True raises the failure again. The three file
                                                 // errors answer false, so they end here and are only
                                                 // seen through the returned message.
                                                 return failure.mError != kFileOpen &&
                                                        failure.mError != kFileClose &&
                                                        failure.mError != kFileRead;
                                             });
        usable = mount.mError == _kNoException;
    }
    if (usable) {
        mPrefix = mName;
        mPrefix.append("/");
        mPrefix.append(mName.c_str());
    } else {
        mPrefix = name;
    }

    // A frame is three by three by definition, so its set needs no "ReadMe.bin".
    if (mFrameMode) {
        mRows = 3;
        mColumns = 3;
        return;
    }
    // One tile is the fallback, set before the read. The counts read are stored only after every
    // check has passed, so a failure that is swallowed leaves this one by one grid intact.
    mRows = 1;
    mColumns = 1;
    MrGuard(
        [&] {
            // The file holds two four-byte counts, rows first and then columns.
            McOneRead file(Path("ReadMe.bin"), kReadAccess | kOpenExisting);
            MtUInt8 counts[8];
            file.Read(counts, sizeof counts);
            const MtULong rows = Little32(counts), columns = Little32(counts + 4);
            // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass.
            // 256 by 256 is just allowed, and so is a zero count, which Build answers with no
            // tiles.
            if (MtUInt64(rows) * columns > kMaxTiles)
                MrThrow(kFileRead, kNoQualifier);
            mRows = rows;
            mColumns = columns;
        },
        [&](const McCatchMessage& failure) {
            // A HUD sprite settles for one tile whatever the failure. A world sprite does so only
            // when the file cannot be opened; one that is short or has too many tiles raises.
            if (mIsHud) {
                __MrDebugMessageRelease("Big sprite %s: no grid read, one tile", name.c_str());
                return false;
            }
            return failure.mError != kFileOpen;
        });
}

void GcBigSprite::Build(float width, float height)
{
    // Comes before the divisions by the counts below.
    if (mRows == 0 || mColumns == 0)
        return;
    const float w = width, h = height;
    // The anchor is the lower left corner for the HUD and the centre for the world.
    const float x = mIsHud ? mLeft : mX, y = mIsHud ? mBottom : mY;
    mTileWidth = w / float(mColumns);
    mTileHeight = h / float(mRows);
    if (mIsHud) {
        mFirstX = mLeft;
        mFirstY = mBottom;
        mHudSprites.resize(std::size_t(mRows) * mColumns);
    } else {
        mLeft = x - w / 2;
        mBottom = y - h / 2;
        mRight = x + w / 2;
        mTop = y + h / 2;
        // World tiles are placed by centre, so the first lies half a tile in from the left and top
        // edges. A width of 100 about x = 0 in 4 columns gives tiles of 25 and a first centre at
        // -50 + 12.5 = -37.5.
        mFirstX = (x - w / 2) + mTileWidth / 2;
        mFirstY = (y + h / 2) - mTileHeight / 2;
        mSprites.resize(std::size_t(mRows) * mColumns);
    }
    // Repeat mode is left out even for a one by one grid: it takes the general path, where its
    // picture is read first.
    const bool oneTile = mRows == 1 && mColumns == 1 && !mRepeatMode;
    // Needs more than one row and more than one column; a strip of 1 by 4 does not count.
    const bool tiled = mRows > 1 && mColumns > 1;
    MtInt16 cw = 0, ch = 0;
    float runY = mFirstY;
    for (MtULong r = 0; r < mRows; ++r) {
        float runX = mFirstX;
        for (MtULong c = 0; c < mColumns; ++c) {
            McFixedStringTemplate<255> picture;
            if (oneTile) {
                // A lone picture carries no cell number: it is the prefix and ".tga", stretched
                // over the whole area.
                picture = Path(".tga");
                if (mIsHud)
                    mHudSprites[0] = new GcHudSprite(mLeft, mBottom, mRight, mTop, picture);
                else
                    mSprites[0] = new GcSprite(w, h, mX, mY, mZ, picture);
            } else {
                McFixedStringTemplate<255> cell;
                // Row first, then column, both from 0: "0_2.tga" is the third tile of the first
                // row.
                cell.Format("%lu_%lu.tga", static_cast<unsigned long>(r), static_cast<unsigned long>(c));
                picture = mRepeatMode ? Path(".tga") : Path(cell.c_str());
            }
            if (!oneTile && (mFrameMode || mRepeatMode)) {
                // At this cell mTileWidth and mTileHeight still hold what the cell before left,
                // the size of the top left corner picture. It is kept for the centre piece and, in
                // mPictureWidth and mPictureHeight, for FrameBase, so it must be taken before the
                // lines below overwrite it.
                if (mFrameMode && r == 0 && c == 1) {
                    cw = MtInt16(mTileWidth);
                    ch = MtInt16(mTileHeight);
                    mPictureWidth = mTileWidth;
                    mPictureHeight = mTileHeight;
                }
                MtInt16 pw = 0, ph = 0;
                // Repeat mode takes no size from this; the read matters because a picture that
                // cannot be opened raises here.
                PictureSize(picture, pw, ph);
                if (mFrameMode) {
                    mTileWidth = pw;
                    mTileHeight = ph;
                    if (c == 1 && r != 1) {
                        // An edge piece fills what two pieces of its own picture's width leave: a
                        // width of 200 with a 16 pixel picture gives 200 - 32 = 168.
                        mTileWidth = w - 2 * mTileWidth;
                        runX = x;
                    } else if (r == 1 && c != 1) {
                        mTileHeight = h - 2 * mTileHeight;
                        runY = y;
                    } else if (r == 1 && c == 1) {
                        // The centre stretches both ways between the corners, while its picture's
                        // own size is kept for FrameBase.
                        mTileWidth = w - 2 * float(cw);
                        mCenterWidth = pw;
                        mTileHeight = h - 2 * float(ch);
                        mCenterHeight = ph;
                        runX = x;
                        runY = y;
                    }
                    // World pieces sit flush with the outer edges. For a width of 200 about x = 0,
                    // a left piece 16 wide is centred at -100 + 8 = -92. The halves are
                    // whole-number ones, so 15 gives 7.
                    if (!mIsHud) {
                        if (r == 0)
                            runY = (y + h / 2) - float(ph / 2);
                        else if (r == 2)
                            runY = (y - h / 2) + float(ph / 2);
                        if (c == 0)
                            runX = (x - w / 2) + float(pw / 2);
                        else if (c == 2)
                            runX = (x + w / 2) - float(pw / 2);
                    }
                }
            }
            if (!oneTile) {
                const std::size_t i = std::size_t(r) * mColumns + c;
                if (mIsHud) {
                    mHudSprites[i] =
                        new GcHudSprite(runX, runY, runX + mTileWidth, runY + mTileHeight, picture);
                    mHudSprites[i]->SetLinear(false);
                } else {
                    mSprites[i] = new GcSprite(mTileWidth, mTileHeight, runX, runY, mZ, picture);
                    // Only a grid in both directions gets these two settings; a strip or a single
                    // row keeps the sprite's own.
                    if (tiled) {
                        mSprites[i]->SetTile(true);
                        mSprites[i]->SetLinear(false);
                    }
                }
            }
            // Each world tile is given the centre of the whole picture, not its own.
            if (!mIsHud)
                mSprites[std::size_t(r) * mColumns + c]->SetMiddle(mX, mY, mZ);
            // World frame pieces have their place set anew in each column, so this step only
            // carries plain and repeat grids along there.
            runX += mTileWidth;
        }
        runY = mIsHud ? runY + mTileHeight : runY - mTileHeight;
    }
}
