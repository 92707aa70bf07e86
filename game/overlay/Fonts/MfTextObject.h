#pragma once
// A string shown with a tile font: at a pen position, at a position moved by justification
// flags, or stretched into a box (box fit wins over justification). At every render it hands
// its transparency and scales to the font, which keeps them afterwards, and draws through it;
// a new text shows from the next frame on without any further call.

#include "foundation/MfAutoRefPtr.h"
#include "overlay/Fonts/MfTileFont.h"
#include "render/MfRenderObject.h"
#include "script/osi/MfOSIClassName.h"

class McTextObject : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McTextObject)

    // No font and no text: draws nothing until a font is set.
    McTextObject() = default;
    // Drawn at (x, y).
    McTextObject(float x, float y, float z, McTileFont* font, const McFixedStringTemplate<255>& text);
    // Fitted into the box from (xMin, yMin) to (xMax, yMax).
    McTextObject(float xMin, float yMin, float xMax, float yMax, float z, McTileFont* font,
                 const McFixedStringTemplate<255>& text);

    // A box-fitted text object, returned without a reference of the caller's.
    static McTextObject* CreateTextObject(float xMin, float yMin, float xMax, float yMax, float z,
                                          McTileFont* font, const McFixedStringTemplate<255>& text);

    // Keeps the node's world matrix; the text is drawn at its own coordinates all the same.
    bool Process(double time, double step, McRenderNode* node) override;
    // The font's answer: -1 drawn, 100 to be drawn in the transparent bucket; -1 without a font.
    int Render(McRenderNode* node) override;

    bool mJustified = false;
    bool mBoxFit = false;
    MeFontJustify mJustification = kFontVBaseLine;
    McAutoRefPtr<McTileFont> mFont;
    McFixedStringTemplate<255> mString;
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;
    float mXMin = 0.0f;
    float mXMax = 0.0f;
    float mYMin = 0.0f;
    float mYMax = 0.0f;
    // 0 to 255.
    float mTransparentValue = 255.0f;
    float mXScale = 1.0f;
    float mYScale = 1.0f;
};

OSI_SCRIPT_CLASS(McTextObject);
// Keeps the script class "McTextObject" in a static link.
void GrLinkTextObjectScript();
