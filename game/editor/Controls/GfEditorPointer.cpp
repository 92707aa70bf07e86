#include "editor/Controls/GfEditorPointer.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfAutoRefPtr.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "platform/d3d/MfD3DMath.h"

#include <algorithm>

namespace {

// The arrow's side in the picture: at the texts' scale, as the editors' controls are.
float Side()
{
    return GcEditorPointer::kSide * GrLayoutPlace(MeLayoutStand::kFoot).mScale;
}

// The cursor held to the screen: the mouse driver lets it run some way past the right and bottom
// edges, where the arrow's tip would leave the screen. Without a screen there is nothing to hold.
void Hold(MtUInt16& x, MtUInt16& y)
{
    const auto hold = [](MtUInt16& at, float size) {
        if (size >= 1.0f)
            at = std::min(at, MtUInt16(size - 1.0f));
    };
    hold(x, GcGame::GetResolutionWidth());
    hold(y, GcGame::GetResolutionHeight());
}

} // namespace

GcEditorPointer::~GcEditorPointer()
{
    Show(false);
    if (mSpriteID != kNoIdentifier)
        GcHudDirector::Remove(mSpriteID);
}

void GcEditorPointer::Show(bool show)
{
    if (show == mShown)
        return;
    mShown = show;
    GcMouseDriver::HoldForEditor(show);
    if (!show) {
        GcHudDirector::Hide(mSpriteID);
        return;
    }
    // Made on first showing, after the editor's own controls, so that it starts over them.
    if (mSpriteID == kNoIdentifier) {
        const McAutoRefPtr<GcHudSprite> arrow =
            new GcHudSprite(0.0f, 0.0f, kSide, kSide, _McBaseString(kArt));
        arrow->mDoAlphaChannel = true;
        mSpriteID = GcHudDirector::AddSprite(*arrow);
    }
    MtUInt16 x = 0, y = 0;
    GcMouseDriver::GetMousePosition(x, y);
    Hold(x, y);
    Place(x, y);
    GcHudDirector::Show(mSpriteID);
}

void GcEditorPointer::Read(MtUInt16& x, MtUInt16& y, bool& down)
{
    GcMouseDriver::GetMousePosition(x, y);
    Hold(x, y);
    down = (GcMouseDriver::GetMouseB() & 1) != 0;
    if (!mShown)
        return;
    Place(x, y);
    // Shown again, last: over whatever the editor showed since.
    GcHudDirector::Hide(mSpriteID);
    GcHudDirector::Show(mSpriteID);
}

void GcEditorPointer::Place(MtUInt16 x, MtUInt16 y)
{
    auto* arrow = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(mSpriteID));
    if (!arrow)
        return;
    // The arrow hangs right of and below its tip; where the screen ends first, it is turned to
    // hang left of or above the tip (both in the corner), so that all of it stays in sight.
    const float side = Side();
    const bool left = float(x) + side > GcGame::GetResolutionWidth();
    const bool up = float(y) + side > GcGame::GetResolutionHeight();
    const float x1 = left ? float(x) - side : float(x), y1 = up ? float(y) - side : float(y);
    arrow->SetPosition(x1, y1, x1 + side, y1 + side);
    const float quarters = left ? (up ? 2.0f : 1.0f) : (up ? -1.0f : 0.0f);
    D3DMATRIX flip, turn;
    D3DUtil_SetRotateXMatrix(flip, -3.1415927f);
    D3DUtil_SetRotateZMatrix(turn, quarters * 1.5707964f);
    D3DMath_MatrixMultiply(arrow->mRotate.mMatrix, flip, turn);
}
