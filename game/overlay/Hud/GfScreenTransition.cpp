#include "overlay/Hud/GfScreenTransition.h"

#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfFilledRectangle.h"

GcScreenTransition::GcScreenTransition()
{
    for (McIdentifier& rectangle : mRectangles)
        rectangle = GcHudDirector::AddFilledRectangle(*new GcFilledRectangle(0, 0, 0, 0, kBlackRGBAFloats));
    mEdgeWidth = float(GcGame::GetResolutionWidth() * 0.0015625 * 100.0);
}

void GcScreenTransition::BlackOut(bool on)
{
    if (!on) {
        GcHudDirector::Hide(mRectangles[0]);
        return;
    }
    if (auto* black = dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(mRectangles[0]))) {
        black->mLeft = 0.0f;
        black->mTop = 0.0f;
        black->mRight = GcGame::GetResolutionWidth();
        black->mBottom = GcGame::GetResolutionHeight();
        black->mColour = kBlackRGBAFloats;
    }
    GcHudDirector::Show(mRectangles[0]);
}

void GcScreenTransition::CleanUp()
{
    for (McIdentifier rectangle : mRectangles)
        GcHudDirector::Remove(rectangle);
}
