#include "overlay/Fonts/MfTextObject.h"

#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

McTextObject::McTextObject(float x, float y, float z, McTileFont* font,
                           const McFixedStringTemplate<255>& text)
    : mX(x), mY(y), mZ(z), mFont(font), mString(text)
{
}

int McTextObject::Render(McRenderNode*)
{
    // Text blends, so it waits for the transparent bucket, over what is drawn at once.
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (renderer && renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    if (mFont)
        mFont->Draw(mString.c_str(), mX, mY, mZ, mXScale, mYScale);
    return McRenderer::kDone;
}
