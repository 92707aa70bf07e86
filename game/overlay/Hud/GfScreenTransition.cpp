/*
 * Makes the four rectangles of a transition, hands them to the HUD and afterwards reaches them by
 * identifier alone. They start with no area. CleanUp takes them off the HUD but keeps the stored
 * identifiers.
 */
#include "overlay/Hud/GfScreenTransition.h"

#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfLayoutPlace.h"

GcScreenTransition::GcScreenTransition()
{
    for (McIdentifier& id : mRectangles) {
        auto* rectangle = new GcFilledRectangle;
        // Without this the corner alphas would not count, and fades and soft edges depend on them.
        rectangle->mDoAlphaChannel = true;
        rectangle->SetPosition(0.0f, 0.0f, 0.0f, 0.0f);
        id = GcHudDirector::AddFilledRectangle(*rectangle);
    }
    // By the width alone, a two-sided wipe's soft edge reached out of a picture far wider than 4:3.
    mEdgeWidth = 100.0f * GrLayoutPlace(MeLayoutStand::kWhole).mScale;
}

void GcScreenTransition::BlackOut(bool on)
{
    if (!on) {
        GcHudDirector::Hide(mRectangles[0]);
        return;
    }
    // The size is read at each call, so it follows the current resolution. The rectangle is placed
    // and coloured before Show; mState is untouched.
    if (auto* black = dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(mRectangles[0]))) {
        black->SetPosition(0.0f, 0.0f, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
        black->SetColor(MtRGBABytes{0, 0, 0, 255});
    }
    GcHudDirector::Show(mRectangles[0]);
}

void GcScreenTransition::CleanUp()
{
    for (McIdentifier rectangle : mRectangles)
        GcHudDirector::Remove(rectangle);
}
