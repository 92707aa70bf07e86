/*
 * Draws a string through a tile font in one of three ways: fitted into a box, justified or at a
 * plain pen position. Process records the node's matrix, while Render hands the object's settings
 * to the font and picks the way to draw. The settings are handed over at each render because
 * another text may have left its own on the same font.
 */
#include "overlay/Fonts/MfTextObject.h"

#include "foundation/MfProcessManager.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"

MR_DEFINE_TYPE_INFO(McTextObject, McRenderObject)

McTextObject::McTextObject(float x, float y, float z, McTileFont* font,
                           const McFixedStringTemplate<255>& text)
    : mFont(font), mString(text), mX(x), mY(y), mZ(z)
{
}

// The pen position stays at 0, 0, which is where the text goes if box fit is later switched off.
McTextObject::McTextObject(float xMin, float yMin, float xMax, float yMax, float z, McTileFont* font,
                           const McFixedStringTemplate<255>& text)
    : mBoxFit(true), mFont(font), mString(text), mZ(z), mXMin(xMin), mXMax(xMax), mYMin(yMin), mYMax(yMax)
{
}

McTextObject* McTextObject::CreateTextObject(float xMin, float yMin, float xMax, float yMax, float z,
                                             McTileFont* font, const McFixedStringTemplate<255>& text)
{
    return new McTextObject(xMin, yMin, xMax, yMax, z, font, text);
}

bool McTextObject::Process(double, double, McRenderNode* node)
{
    // Push and pop pair up, so the matrix stack leaves as it came.
    gProcessManager->PushMatrix(gProcessManager->GetWorldMatrix());
    if (node)
        node->RecordWorldMatrix();
    gProcessManager->PopMatrix();
    return true;
}

int McTextObject::Render(McRenderNode*)
{
    if (!mFont)
        return McRenderer::kDone;
    // Converting a negative, NaN or too large float to an unsigned integer is undefined, so those
    // count as 0. The fraction is then dropped: 127.9 becomes 127, about 0.498 for the font.
    const float whole =
        mTransparentValue >= 0.0f && mTransparentValue < 4294967296.0f ? mTransparentValue : 0.0f;
    mFont->mTransparentValue = float(MtULong(whole)) * 0.003921568859368563f;
    mFont->mXScale = mXScale;
    mFont->mYScale = mYScale;
    if (mBoxFit)
        return mFont->DrawBox(mXMin, mYMin, mXMax, mYMax, mZ, mString);
    if (mJustified)
        return mFont->DrawJust(mJustification, mX, mY, mZ, mString);
    return mFont->Draw(mX, mY, mZ, mString);
}
