#pragma once
// One large picture stored as a grid of tile pictures, drawn through one sprite per tile:
// world sprites standing about a centre, or HUD sprites over a screen rectangle. The grid is a
// plain one of equal tiles (its size read from the set's "ReadMe.bin"), a three by three frame
// whose corners keep their pixel size, or one picture on every tile (repeat mode). The set is
// read from the archive named by the name and ".col", mounted as the volume of its base name,
// or else from loose files beside the name.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "render/MfRenderObject.h"

#include "script/osi/MfOSIClassName.h"
#include <vector>

class GcBigSprite : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(GcBigSprite)

    // No grid: made by type name.
    GcBigSprite();
    // A world big sprite of width by height centred at (x, y, z). Raises what the set's files
    // raise (a missing loose "ReadMe.bin" gives one tile), with one release-log line.
    GcBigSprite(float width, float height, float x, float y, float z, const _McBaseString& name, bool frame,
                bool repeat);
    // A HUD big sprite over (x1, y1)-(x2, y2); a description file it cannot read gives one
    // tile, a frame or repeat picture it cannot read raises.
    GcBigSprite(float x1, float y1, float x2, float y2, const _McBaseString& name, bool frame, bool repeat);
    // The HUD form built with no block archive current, so that the pictures come from the
    // volumes and the disk; the archive current before is current again afterwards.
    static GcBigSprite* LoadHudSprite(float x1, float y1, float x2, float y2, const _McBaseString& name,
                                      bool frame, bool repeat);

    // Each tile's, with the big sprite's node; the last tile's answer (true and -1 with none).
    bool Process(double time, double step, McRenderNode* node) override;
    int Render(McRenderNode* node) override;

    // World: new size and centre, the tiles laid out again.
    void SetPosition(float width, float height, float x, float y, float z);
    // HUD: a plain grid keeps its tile size and starts at (x1, y1); one tile or a frame fills it.
    void SetHudPosition(float x1, float y1, float x2, float y2);
    void SetTransparency(MtULong value);
    void EnableTransparency(bool on);
    void EnableAlphaChannel(bool on);
    void SetColor(MtUInt8 red, MtUInt8 green, MtUInt8 blue, MtUInt8 alpha);
    void SetLinear(bool on);
    void SetZDepth(float z);
    void FaceCamera(bool on);
    void Roll(float degrees);
    void Pitch(float degrees);
    void Yaw(float degrees);
    void SetRotate(float x, float y, float z);

    GcSprite* Tile(MtULong row, MtULong column) const { return mSprites[row * mColumns + column]; }
    GcHudSprite* HudTile(MtULong row, MtULong column) const { return mHudSprites[row * mColumns + column]; }

    bool mIsHud = false;
    bool mFrameMode = false;
    bool mRepeatMode = false;
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;
    float mTileWidth = 0.0f;
    float mTileHeight = 0.0f;
    float mLeft = 0.0f;
    float mBottom = 0.0f;
    float mRight = 0.0f;
    float mTop = 0.0f;
    MtULong mRows = 0;
    MtULong mColumns = 0;
    float mFirstX = 0.0f;
    float mFirstY = 0.0f;
    // Row after row, mColumns to a row.
    std::vector<McAutoRefPtr<GcSprite>> mSprites;
    std::vector<McAutoRefPtr<GcHudSprite>> mHudSprites;
    McFixedStringTemplate<255> mName;
    float mPictureWidth = 0.0f;
    float mPictureHeight = 0.0f;
    float mCenterWidth = 0.0f;
    float mCenterHeight = 0.0f;

private:
    // Mounts the set's archive unless its volume is there, reads the grid size and lays the
    // tiles out over width by height; one release-log line for what it raises.
    void Load(const _McBaseString& name, float width, float height);
    void Open(const _McBaseString& name);
    void Build(float width, float height);
    McFixedStringTemplate<255> Path(const char* ending) const;
    // The frame piece's size for a re-layout: the top-left piece's at the corners, the
    // centre's elsewhere.
    void FrameBase(MtULong row, MtULong column, float& bw, float& bh) const;
    template <class Visit> void ForTiles(Visit visit) const;

    McFixedStringTemplate<255> mPrefix;
};

OSI_SCRIPT_CLASS(GcBigSprite);
// Keeps the script class "GcBigSprite" in a static link.
void GrLinkBigSpriteScript();

// The part of the name after its last slash (after a backslash that follows that slash); a
// name with no slash is its own base name.
McFixedStringTemplate<255> GrBigSpriteBaseName(const _McBaseString& name);
