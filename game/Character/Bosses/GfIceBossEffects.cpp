// The ice boss's fist effects, which the level script starts and ends from the boss's
// animation events: an emitter following each swinging fist, and two bursts where a fist lands.
#include "Character/Bosses/GfIceBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "overlay/Particles/GfEmitter.h"

namespace {

constexpr MtULong kRightEffect = 100, kLeftEffect = 101, kBothEffect = 102;
constexpr MtULong kFistEmitter = 42, kBurstA = 43, kBurstB = 44;
// The data words of a bone-following emitter that name its character and the bone.
constexpr MtULong kCharacterWord = 19, kBoneWord = 20;
// The bursts appear this far below the fist's bone.
constexpr float kBurstDrop = 2.0f;

McIdentifier BoneID(const char* name)
{
    return McIdentifier(MrHashString(McFixedStringTemplate<32>(name)));
}

} // namespace

McPoint3d GcIceBoss::BonePosition(const char* bone) const
{
    McPoint3d at = mMoveInterpreter->mPosition;
    GetBonePosition(BoneID(bone), &at);
    return at;
}

void GcIceBoss::StartFistEmitter(GcEmitter*& held, const char* bone)
{
    if (held)
        GcEmitter::Release(&held, true);
    held = GcEmitter::Create(kFistEmitter);
    held->Set(BonePosition(bone), true, nullptr);
    if (held->GetDataWords() > kBoneWord) {
        held->Data()[kCharacterWord] = kIceBossID.mIdentifier;
        held->Data()[kBoneWord] = BoneID(bone).mIdentifier;
    }
}

void GcIceBoss::EndFistEmitter(GcEmitter*& held, const char* bone)
{
    if (held)
        GcEmitter::Release(&held, false);
    McPoint3d at = BonePosition(bone);
    at.mY -= kBurstDrop;
    for (MtULong burst : {kBurstA, kBurstB})
        GcEmitter::Create(burst)->Set(at, true, nullptr);
}

void GcIceBoss::EmitterBegin(MtULong effect, MtULong)
{
    if (effect == kRightEffect) {
        StartFistEmitter(mpEmitterR, kRightFist);
    } else if (effect == kLeftEffect) {
        StartFistEmitter(mpEmitterL, kLeftFist);
    } else if (effect == kBothEffect) {
        for (GcEmitter** held : {&mpEmitterL, &mpEmitterR})
            if (*held)
                GcEmitter::Release(held, true);
        StartFistEmitter(mpEmitterL, kLeftFist);
        StartFistEmitter(mpEmitterR, kRightFist);
    }
}

void GcIceBoss::EmitterEnd(MtULong effect, MtULong)
{
    if (effect == kRightEffect) {
        EndFistEmitter(mpEmitterR, kRightFist);
    } else if (effect == kLeftEffect) {
        EndFistEmitter(mpEmitterL, kLeftFist);
    } else if (effect == kBothEffect) {
        if (mpEmitterR)
            GcEmitter::Release(&mpEmitterR, false);
        EndFistEmitter(mpEmitterL, kLeftFist);
        EndFistEmitter(mpEmitterR, kRightFist);
    }
}

void GcIceBoss::ResetEmitters()
{
    for (GcEmitter** held : {&mpEmitterM, &mpEmitterL, &mpEmitterR})
        if (*held)
            GcEmitter::Release(held, true);
}
