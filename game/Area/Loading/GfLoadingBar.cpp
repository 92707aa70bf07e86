#include "Area/Loading/GfLoadingBar.h"

#include "Directors/GfHudDirector.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "platform/window/MfWindow.h"
#include "render/MfScreen.h"

namespace {

constexpr const char* kDots = "................";
constexpr const char* kFontPath = "Root/Data/Art/Fonts/QuarvineFont";
constexpr const char* kPicturePath = "Root/Data/Art/hud/loading.tga";

// An empty text at (x, y) on its own font in the colour given, justified on its base line.
McTextObject* BarText(float x, float y, float scale, MtUInt8 red, MtUInt8 green)
{
    const McAutoRefPtr<McTileFont> font = new McTileFont(McFixedStringTemplate<255>(kFontPath));
    auto* text = new McTextObject(x, y, 0.0f, font, McFixedStringTemplate<255>(""));
    font->SetColor(red, green, 0, 255);
    text->mJustified = true;
    text->mJustification = kFontVBaseLine;
    text->mXScale = scale;
    text->mYScale = scale;
    return text;
}

McIdentifier ShowText(McTextObject& text)
{
    const McIdentifier id = GcHudDirector::AddTextObject(text);
    GcHudDirector::Show(id);
    return id;
}

} // namespace

GcLoadingBar::GcLoadingBar(float width, float height)
{
    try {
        PutUp(width, height);
    } catch (...) {
        // Whatever went up before the failure comes down again.
        TakeDown();
        throw;
    }
}

GcLoadingBar::~GcLoadingBar()
{
    TakeDown();
}

void GcLoadingBar::PutUp(float width, float height)
{
    // Laid out for 640 by 480: the dots from (176, 240) on the middle of the screen, the picture
    // under them. The bar stands on the black-out as a whole screen does, its dots' base line
    // across the middle of the picture at every shape.
    const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kWhole, width, height);
    const float x = place.X(176.0f), y = place.Y(240.0f), s = place.mScale;
    {
        const McCurrentBlockFileScope none(nullptr);
        mProgress = BarText(x, y, 5.3f * s, 0, 255);
        mTrack = BarText(x, y, 5.3f * s, 255, 0);
        const McAutoRefPtr<GcHudSprite> picture = new GcHudSprite(
            x - 13.0f * s, y + 29.0f * s, x + 275.0f * s, y + 61.0f * s, _McBaseString(kPicturePath));
        mPictureID = GcHudDirector::AddSprite(*picture);
        picture->mDoAlphaChannel = true;
        picture->SetZDepth(0.0f);
        GcHudDirector::Show(mPictureID);
    }
    mTrackID = ShowText(*mTrack);
    mProgressID = ShowText(*mProgress);
}

void GcLoadingBar::TakeDown()
{
    for (const McIdentifier item : {mTrackID, mProgressID, mPictureID}) {
        if (item == kNoIdentifier)
            continue;
        GcHudDirector::Hide(item);
        GcHudDirector::Remove(item);
    }
    if (!mTransition)
        return;
    if (mBlackOut)
        mTransition->BlackOut(false);
    mTransition->CleanUp();
}

void GcLoadingBar::AddTransition(bool blackOut)
{
    mTransition = new GcScreenTransition;
    mBlackOut = blackOut;
    if (mBlackOut)
        mTransition->BlackOut(true);
}

void GcLoadingBar::Step(MtUInt16 step) const
{
    McFixedStringTemplate<255> text;
    if (step >= 1 && step <= kFullBar)
        text.Init(kDots, step);
    mProgress->mString = text;
    if (step < kFullBar)
        mTrack->mString = kDots;
    Frame();
}

void GcLoadingBar::Frame() const
{
    // The main loop waits on the load: each frame takes the window's events, so that the window
    // answers meanwhile and the keys stand as they are when the game goes on.
    MrTakeWindowEvents();
    McScreenManager::sPrimaryScreen->RenderLoop();
}
