#include "Character/Bosses/GfBossMeter.h"

#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"

#include <algorithm>

namespace {

constexpr MtULong kNoLight = 0xFFFFFFFF;

// The square of the row's place i (0 the front cap) in the layout, its row starting at left.
MtLayoutRect Square(float left, MtULong i)
{
    const float x = left + float(i) * 16.0f;
    return {x, 452.0f, x + 16.0f, 468.0f};
}

MtULong AddShown(const MtLayoutRect& at, const char* texture)
{
    const McAutoRefPtr<GcHudSprite> sprite =
        new GcHudSprite(at.mLeft, at.mTop, at.mRight, at.mBottom, McFixedStringTemplate<255>(texture));
    const McIdentifier id = GcHudDirector::AddSprite(*sprite);
    GcHudDirector::Show(id);
    return id.mIdentifier;
}

} // namespace

void GcBossMeter::InitMeter(int lights)
{
    if (InitCalled)
        return;
    InitCalled = true;
    const MtULong count = MtULong(std::clamp(lights, 1, int(kMaxLights)));
    BossHealth = count - 1;
    BossTotalHealth = BossHealth;
    BarLength = BossHealth + 2;

    // Laid out for 640 by 480 at the middle of the foot, the row centred under the star.
    const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kFoot);
    const float left = (320.0f - float(count) * 8.0f) - 16.0f;
    PicSpriteID = AddShown(place.Rect({300.0f, 440.0f, 340.0f, 480.0f}), "Root/art/particles/star");
    // The star is a glow on a clear ground, the particles' picture: cut out by its alpha, it
    // shows no square round it.
    if (auto* star = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(McIdentifier(PicSpriteID))))
        star->mDoAlphaChannel = true;
    MainSpriteID[0] = AddShown(place.Rect(Square(left, 0)), "Root/art/Hud/16x16frntend__clr");
    for (MtULong i = 1; i < BarLength; ++i) {
        MainSpriteID[i] = AddShown(place.Rect(Square(left, i)), "Root/art/Hud/16x16circle__clr");
        CircleSpriteID[i - 1] = AddShown(place.Rect(Square(left, i)), "Root/art/Hud/1redon");
    }
    MainSpriteID[BarLength] = AddShown(place.Rect(Square(left, BarLength)), "Root/art/Hud/16x16end__clr");
}

void GcBossMeter::DecMeter()
{
    if (!InitCalled || BossHealth == kNoLight)
        return;
    GcHudDirector::Hide(McIdentifier(CircleSpriteID[BossHealth]));
    --BossHealth;
}

void GcBossMeter::Reset()
{
    if (!InitCalled)
        return;
    for (MtULong i = 0; i <= BossTotalHealth; ++i)
        GcHudDirector::Show(McIdentifier(CircleSpriteID[i]));
    BossHealth = BossTotalHealth;
}

void GcBossMeter::Remove()
{
    if (!InitCalled)
        return;
    for (MtULong i = 0; i <= BarLength; ++i)
        GcHudDirector::Remove(McIdentifier(MainSpriteID[i]));
    for (MtULong i = 0; i <= BossTotalHealth; ++i)
        GcHudDirector::Remove(McIdentifier(CircleSpriteID[i]));
    // The star is made with the rest, so it goes with them even when the HUD gave it the
    // identifier 0.
    GcHudDirector::Remove(McIdentifier(PicSpriteID));
}
