#pragma once
// Tiles that record where a font draws its glyphs, and the box a text object's glyphs fill.

#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <algorithm>
#include <ostream>
#include <vector>

// Where one glyph was drawn: its record, the left and bottom edges of its cell and its size.
struct MtDrawnGlyph {
    MtULong mRecord;
    float mLeft, mBottom, mWidth, mHeight;
    bool operator==(const MtDrawnGlyph&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const MtDrawnGlyph& glyph)
{
    return out << "{" << glyph.mRecord << ", " << glyph.mLeft << ", " << glyph.mBottom << ", " << glyph.mWidth
               << ", " << glyph.mHeight << "}";
}

// A tile that keeps the cell its world matrix places instead of drawing.
class McGlyphRecorder : public McDrawableMaterial {
public:
    McGlyphRecorder(MtULong record, std::vector<MtDrawnGlyph>& drawn) : mRecord(record), mDrawn(drawn) {}
    MtULong Draw(const McAutoRefPtr<McDrawableContext>&, McFastMatrix* m, MtULong, float, MtUInt8) override
    {
        // The glyph's quad: the unit square scaled, turned over about X and moved to its cell.
        mDrawn.push_back({mRecord, m->_41 - 0.5f * m->_11, m->_42 - 0.5f * m->_22, m->_11, -m->_22});
        mDepth = m->_43;
        return 0;
    }
    MtULong mRecord;
    std::vector<MtDrawnGlyph>& mDrawn;
    float mDepth = 0.0f;
};

// The least box round the cells of a text object's glyphs, in the pixels of the screen, y
// downward; empty when it draws none.
struct MtTextBox {
    float mLeft = 0.0f, mTop = 0.0f, mRight = 0.0f, mBottom = 0.0f;
    bool mEmpty = true;

    bool Inside(float width, float height) const
    {
        return !mEmpty && mLeft >= 0.0f && mTop >= 0.0f && mRight <= width && mBottom <= height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const MtTextBox& box)
{
    if (box.mEmpty)
        return out << "{nothing drawn}";
    return out << "{" << box.mLeft << ", " << box.mTop << " to " << box.mRight << ", " << box.mBottom << "}";
}

// Draws the text once, outside any renderer's buckets and on a recording device of its own when
// there is none, with its font's tiles swapped for recorders; all is put back afterwards.
inline MtTextBox MrDrawnTextBox(McTextObject& text)
{
    std::vector<MtDrawnGlyph> drawn;
    McTileFont& font = *text.mFont;
    const std::vector<McAutoRefPtr<McDrawableMaterial>> tiles = font.mTexture;
    for (MtULong k = 0; k < font.mTexture.size(); ++k)
        font.mTexture[k] = new McGlyphRecorder(k, drawn);
    const McAutoRefPtr<McRenderer> renderer = McRendererDirector::sCurrentRenderer;
    McRendererDirector::sCurrentRenderer = nullptr;
    McRecordingDevice* own = nullptr;
    if (!McGraphicsDriver::mpDevice)
        McGraphicsDriver::mpDevice = own = new McRecordingDevice(D3DPRESENT_PARAMETERS{});
    text.Render(nullptr);
    if (own) {
        McGraphicsDriver::mpDevice = nullptr;
        own->Release();
    }
    McRendererDirector::sCurrentRenderer = renderer;
    font.mTexture = tiles;
    MtTextBox box;
    for (const MtDrawnGlyph& glyph : drawn) {
        const float left = glyph.mLeft, right = glyph.mLeft + glyph.mWidth;
        const float top = glyph.mBottom - glyph.mHeight, bottom = glyph.mBottom;
        if (box.mEmpty)
            box = {left, top, right, bottom, false};
        box.mLeft = std::min(box.mLeft, left);
        box.mTop = std::min(box.mTop, top);
        box.mRight = std::max(box.mRight, right);
        box.mBottom = std::max(box.mBottom, bottom);
    }
    return box;
}
