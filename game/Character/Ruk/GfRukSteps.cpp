// The hero's marks of its steps and of entering water: footprints, dust and splashes.
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfNoLightDirector.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"

namespace {

constexpr McIdentifier kFootprintID{MrFourCC("foot")};
constexpr MtULong kDustClass = 10, kSplashClass = 11;
// A step's mark lies this far below the foot's bone.
constexpr float kBelowFoot = 0.4f;
constexpr float kFootprintSize = 1.5f;

GcSprite* FootprintSprite(MtULong slot)
{
    McRenderNode* node = GcNoLightDirector::Get(McIdentifier(kFootprintID.mIdentifier + slot), kNoIdentifier);
    return node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// No marks from a wading or swimming step.
bool InWater(const GcMotionSystem* motion)
{
    return motion && ((motion->mMS2_Flags & GcMotionSystem::kFeetUnderWater) || motion->IsHeadUnderWater());
}

} // namespace

void GcRuk::AddFootprint(McIdentifier bone)
{
    McPoint3d at;
    if (InWater(mMotionSystem) || !GetBonePosition(bone, &at))
        return;
    // Each slot at a height of its own, so overlapping prints never fight for the same depth.
    at.mY = (at.mY - kBelowFoot) + (0.01f + 0.05f * float(footprintIndex) / 16.0f);
    McMatrix rotation;
    rotation.MakeIdentity();
    const float heading = GetMoveInterpreter() ? GetMoveInterpreter()->mEulerAngles.mY : 0.0f;
    rotation.MakeRotation(McPoint3d(1.5707964f, heading, 0.0f));
    GcNoLightDirector::Show(McIdentifier(kFootprintID.mIdentifier + footprintIndex), kNoIdentifier);
    if (GcSprite* sprite = FootprintSprite(footprintIndex)) {
        sprite->SetRotate(rotation);
        sprite->SetPosition(kFootprintSize, kFootprintSize, at.mX, at.mY, at.mZ);
    }
    // The ring's order is the prints' age: the next to be reused vanishes, the newest is the most opaque.
    for (MtULong i = 0; i < sMaxFootprints; ++i)
        if (GcSprite* sprite = FootprintSprite((footprintIndex + 1 + i) % sMaxFootprints))
            sprite->SetTransparency(MtLong(i * 255 / 16));
    footprintIndex = MtUInt16((footprintIndex + 1) % sMaxFootprints);
}

void GcRuk::AddDust(McIdentifier bone)
{
    McPoint3d at;
    if (InWater(mMotionSystem) || !GetBonePosition(bone, &at))
        return;
    at.mY -= kBelowFoot;
    GcEmitter::Create(kDustClass)->Set(at, true, nullptr);
}

void GcRuk::AddSplash(const McPoint3d& point)
{
    GcEmitter::Create(kSplashClass)->Set(point, true, nullptr);
}
