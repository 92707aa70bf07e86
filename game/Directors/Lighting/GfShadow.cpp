#include "Directors/Lighting/GfShadow.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

void GcShadow::Init()
{
    if (!IsCapable())
        return;
    spPool = std::make_unique<GcShadow[]>(kMaxShadows);
    Reset();
}

void GcShadow::Exit()
{
    if (!IsCapable())
        return;
    spPool.reset();
    sCount = 0;
}

void GcShadow::Reset()
{
    if (!IsCapable() || !IsEnabled() || !spPool)
        return;
    for (unsigned short i = 0; i < kMaxShadows; ++i)
        spPool[i].mActive = false;
    sCount = 0;
}

void GcShadow::AddShadow(GcCharacter* character)
{
    if (!IsCapable() || !IsEnabled() || !spPool)
        return;
    for (unsigned short i = 0; i < kMaxShadows; ++i) {
        GcShadow& entry = spPool[i];
        if (entry.mActive)
            continue;
        entry.mActive = true;
        ++sCount;
        entry.build(character);
        return;
    }
}

void GcShadow::build(GcCharacter* character)
{
    mpCharacter = character;
    const McPoint3d p = character->mMoveInterpreter ? character->mMoveInterpreter->mPosition : McPoint3d();
    McVector d = kDefaultLightDir;
    d.Normalize(0.00001f);
    // A point q relative to the character slides along d down to the ground point's height k.
    const float k = character->mShadowPos.mY - p.mY;
    mMatrix = McFastMatrix::Identity();
    mMatrix._21 = -d.mX / d.mY;
    mMatrix._22 = 0.0f;
    mMatrix._23 = -d.mZ / d.mY;
    mMatrix._41 = k * d.mX / d.mY;
    mMatrix._42 = k;
    mMatrix._43 = k * d.mZ / d.mY;
}
