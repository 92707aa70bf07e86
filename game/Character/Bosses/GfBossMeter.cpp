#include "Character/Bosses/GfBossMeter.h"

#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfHudSprite.h"

#include <algorithm>

namespace {

constexpr MtULong kNoLight = 0xFFFFFFFF;

MtULong AddShown(float left, float top, float right, float bottom, const char* texture)
{
    const McAutoRefPtr<GcHudSprite> sprite =
        new GcHudSprite(left, top, right, bottom, McFixedStringTemplate<255>(texture));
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

    const float s = GcGame::GetResolutionWidth() * 0.0015625f;
    const float left = ((320.0f - float(count) * 8.0f) - 16.0f) * s;
    const float top = 452.0f * s;
    const float size = 16.0f * s;
    PicSpriteID = AddShown(300.0f, 440.0f, 340.0f, 480.0f, "Root/art/particles/star");
    // The star is a glow on a clear ground, the particles' picture: cut out by its alpha, it
    // shows no square round it.
    if (auto* star = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(McIdentifier(PicSpriteID))))
        star->mDoAlphaChannel = true;
    MainSpriteID[0] = AddShown(left, top, left + size, top + size, "Root/art/Hud/16x16frntend__clr");
    for (MtULong i = 1; i < BarLength; ++i) {
        const float d = float(i) * size;
        MainSpriteID[i] =
            AddShown(left + d, top, left + size + d, top + size, "Root/art/Hud/16x16circle__clr");
        CircleSpriteID[i - 1] = AddShown(left + d, top, left + size + d, top + size, "Root/art/Hud/1redon");
    }
    const float d = float(BarLength) * size;
    MainSpriteID[BarLength] =
        AddShown(left + d, top, left + size + d, top + size, "Root/art/Hud/16x16end__clr");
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
