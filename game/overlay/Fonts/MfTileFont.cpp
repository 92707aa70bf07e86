#include "overlay/Fonts/MfTileFont.h"

#include "foundation/MfCollectiveVolume.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfGraphicsDriver.h"

#include <exception>

namespace {

// The text after the last '/' or '\'.
McFixedStringTemplate<255> FontName(const _McBaseString& path)
{
    const char* name = path.c_str();
    for (const char* c = path.c_str(); *c; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return McFixedStringTemplate<255>(name);
}

// Unmounts the font's archive volume on every way out, whoever mounted it. A font named like a
// volume of another kind (a folder's "Root") leaves that volume alone.
class McFontVolumeScope {
public:
    explicit McFontVolumeScope(const _McBaseString& name) : mName(name) {}
    ~McFontVolumeScope()
    {
        if (dynamic_cast<McCollectiveVolume*>(McFileManager::GetSubVolume(mName)))
            McFileManager::UnMountVolume(mName);
    }
    McFontVolumeScope(const McFontVolumeScope&) = delete;
    McFontVolumeScope& operator=(const McFontVolumeScope&) = delete;

private:
    const _McBaseString& mName;
};

// The metrics file's bytes, freed on every way out.
struct McFileBytes {
    ~McFileBytes() { MrFree(mData); }
    void* mData = nullptr;
    MtULong mSize = 0;
};

} // namespace

McTileFont::McTileFont(const McFixedStringTemplate<255>& path)
{
    mScale = McFastMatrix::Identity();
    mRotate = McFastMatrix::Identity();
    D3DUtil_SetRotateXMatrix(mRotate.mMatrix, 3.1415927f);

    const char* refusal = nullptr;
    const McCatchMessage failure = MrGuard([&] { refusal = Load(path); });
    if (!refusal && failure.mError == _kNoException)
        return;
    // Every font made from the file fails alike: one line a run says it.
    if (refusal) {
        __MrDebugMessageReleaseOnce("Tile font %s refused: %s", path.c_str(), refusal);
    } else {
        char code[5];
        McIdentifier(MtULong(failure.mError.mError)).GetText(code);
        __MrDebugMessageReleaseOnce("Tile font %s not loaded: error '%s'", path.c_str(), code);
    }
    // A font without characters: it draws nothing and measures every text as empty.
    mFontHeader = MsFontHeader{};
    mKerning = 0;
    mChar.clear();
    mTexture.clear();
}

const char* McTileFont::Load(const McFixedStringTemplate<255>& path)
{
    const McFixedStringTemplate<255> name = FontName(path);
    McFixedStringTemplate<255> archive(path);
    archive.append(".col");
    McFixedStringTemplate<255> metrics(name);
    metrics.append("/");
    metrics.append(name.c_str());
    metrics.append(".fnt");

    const McFontVolumeScope volume(name);
    if (!McFileManager::GetSubVolume(name)) {
        // An archive that cannot be read leaves the metrics to a file beside it.
        MrGuard([&] { MrMountCollectiveVolume(name, archive, false); },
                [&](const McCatchMessage& failure) {
                    if (failure.mError != kFileClose && failure.mError != kFileRead)
                        return true;
                    metrics = path;
                    metrics.append(".fnt");
                    return false;
                });
    }

    McFileBytes file;
    McFileManager::GetFileData(metrics, file.mData, file.mSize);
    MtULong rows = 0, columns = 0;
    const char* reason = nullptr;
    if (!GrReadFontMetrics(static_cast<const MtUInt8*>(file.mData), file.mSize, mFontHeader, mChar, rows,
                           columns, reason))
        return reason;
    mKerning = mFontHeader.kerning;

    // The tiles come from the font's volume, not from a block archive.
    const McCurrentBlockFileScope noArchive(nullptr);
    mTexture.resize(mChar.size());
    for (MtULong r = 0, k = 0; r < rows; ++r)
        for (MtULong c = 0; c < columns; ++c, ++k) {
            MsFontCharacter& character = mChar[k];
            character.texture = name;
            character.texture.append("/");
            character.texture.append(name.c_str());
            McFixedStringTemplate<32> cell;
            cell.Format("%d_%d", int(r), int(c));
            character.texture.append(cell.c_str());
            mTexture[k] = McDrawableMaterial::Create(character.texture.c_str(), 0);
            mTexture[k]->Optimize(McGraphicsDriver::mpContext);
        }
    return nullptr;
}

void McTileFont::SetColor(MtLong red, MtLong green, MtLong blue, MtLong alpha)
{
    constexpr float kByte = 0.003921568859368563f;
    mDiffuseColor =
        McRGBAFloats(float(red) * kByte, float(green) * kByte, float(blue) * kByte, float(alpha) * kByte);
}

MtLong McTileFont::FindCharacter(MtUInt16 code) const
{
    for (MtULong k = 0; k < mFontHeader.numberOfCharacters; ++k)
        if (mChar[k].ascii == code)
            return MtLong(k);
    return -1;
}
