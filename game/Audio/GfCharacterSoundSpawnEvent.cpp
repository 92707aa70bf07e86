/*
 * Turns characters' animation events into sounds of the sound table. HandleEvent finds the
 * character that raised the event, casts a ray at the ground below it and turns the material's
 * flags into a surface through SurfaceOf. The surface gives the footstep slot and, for the hero, a
 * footprint or dust. The hero's sounds start by slot number, while another character's sound is
 * fetched, moved to where that character stands and then played.
 */
#include "Audio/GfCharacterSoundSpawnEvent.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfMaterialTable.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfSharedConstants.h"

#include <algorithm>
#include <array>

namespace {

// Used where the ray meets nothing: the same footstep offset as the fallback surface, but without
// its dust.
constexpr _GtSurfaceSound kNoGround{1, false, false};
constexpr MtULong kTakeOffSlot = 1096;
constexpr MtULong kLandingSlot = 1095;
constexpr MtULong kShuffleSlot = 500;
constexpr MtULong kCreatureFootsteps = 960;
// The surface offsets run from 0 to 9, so a block of ten slots holds one footstep for each.
constexpr MtULong kCreatureSlotsPerRuk = 10;
// Indexed by the current hero type, so each type needs its entry here; type 2 takes slot 105.
constexpr std::array<MtULong, 6> kAttackSlots = {1088, 54, 105, 146, 194, 240};

// By the single bit 16 + i of the flags.
constexpr std::array<_GtSurfaceSound, 12> kSurfaces = {{
    {0, false, true},
    {1, false, true},
    {3, true, false},
    {3, true, false},
    {4, false, false},
    {2, false, true},
    {7, false, true},
    {5, true, false},
    {6, false, true},
    {9, false, false},
    {8, false, true},
    {5, false, false},
}};

bool IsOneOf(MtULong kind, std::initializer_list<MtULong> codes)
{
    return std::find(codes.begin(), codes.end(), kind) != codes.end();
}

} // namespace

// A surface matches only when its bit stands alone in the upper half. Flags 0x00040000 give upper
// 4, which is bit 2: offset 3 with a footprint. Flags 0x00060000 have two bits set and fall back
// to entry 1, as zero flags do.
_GtSurfaceSound GcCharacterSoundSpawnEvent::SurfaceOf(MtULong flags)
{
    const MtULong upper = flags >> 16;
    for (std::size_t bit = 0; bit < kSurfaces.size(); ++bit)
        if (upper == 1u << bit)
            return kSurfaces[bit];
    return kSurfaces[1];
}

bool GcCharacterSoundSpawnEvent::HandleEvent(GcEvent* event)
{
    const auto& animation = static_cast<const GcAnimationEvent&>(*event);
    const auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(animation.mEventObject));
    if (!character || !character->GetMoveInterpreter())
        return true;
    const McPoint3d p = character->GetMoveInterpreter()->mPosition;
    _GtSurfaceSound surface = kNoGround;
    // The ray reaches 10 units straight down; a character higher above the ground than that keeps
    // kNoGround.
    const McAutoRefPtr<GcPolyList> ground =
        GcOctreeDirector::CastRay(p, McPoint3d(p.mX, p.mY - 10.0f, p.mZ), nullptr, nullptr);
    if (ground && ground->mFirst) {
        const GcMaterialTable* table = GcAreaDirector::sMaterialTable;
        surface = SurfaceOf(table ? table->GetMaterialFlags(ground->mFirst->mPoly.mMaterialID) : 0);
    }
    const MtULong hero = GcStaticSoundsPtrArray::GetCurrentRuk();
    const MtULong kind = animation.mAnimationEventType;
    if (animation.mEventObject == kCont1) {
        if (IsOneOf(kind, {MrFourCC("Elst"), MrFourCC("Erst"), MrFourCC("Estp"), MrFourCC("step")})) {
            GcStaticSoundsPtrArray::PlayTableSound(
                GcStaticSoundsPtrArray::kSoundsPerRuk * hero + surface.mOffset, false, false);
            // A bone number past the table names no bone.
            if (animation.mVar1 != 0 && animation.mVar1 < GcCharacter::kNumBoneSlots && GcGame::sRuk) {
                const McIdentifier bone = GcCharacter::mBones[animation.mVar1];
                if (surface.mFootprint)
                    GcGame::sRuk->AddFootprint(bone);
                if (surface.mDust)
                    GcGame::sRuk->AddDust(bone);
            }
        } else if (IsOneOf(kind, {MrFourCC("Etkf"), MrFourCC("jump")})) {
            GcStaticSoundsPtrArray::PlayTableSound(kTakeOffSlot, false, false);
        } else if (IsOneOf(kind, {MrFourCC("Elnd"), MrFourCC("land")})) {
            GcStaticSoundsPtrArray::PlayTableSound(kLandingSlot, false, false);
        } else if (IsOneOf(kind, {MrFourCC("Eclw"), MrFourCC("Ehak"), MrFourCC("Ekik"), MrFourCC("attk"),
                                  MrFourCC("claw"), MrFourCC("hack"), MrFourCC("kick")})) {
            GcStaticSoundsPtrArray::PlayTableSound(kAttackSlots[hero], false, false);
        }
        return true;
    }
    // The current hero type picks the creatures' block too: type 2 and offset 3 give slot 960 + 10
    // * 2 + 3 = 983. An event kind not named below leaves the pointer null and makes no sound.
    Gc3DSound* sound = nullptr;
    if (IsOneOf(kind, {MrFourCC("E1st"), MrFourCC("E2st"), MrFourCC("E3st"), MrFourCC("Ebst"),
                       MrFourCC("Efst"), MrFourCC("Elnd"), MrFourCC("Elst"), MrFourCC("Emst"),
                       MrFourCC("Erst"), MrFourCC("Estp"), MrFourCC("Etkf")}))
        sound = GcStaticSoundsPtrArray::GetTableSoundPtr(kCreatureFootsteps + kCreatureSlotsPerRuk * hero +
                                                         surface.mOffset);
    else if (kind == MrFourCC("shfl"))
        sound = GcStaticSoundsPtrArray::GetTableSoundPtr(kShuffleSlot);
    if (sound) {
        // The slot's sound is shared by the characters that use it, so both positions are set
        // before the play; otherwise the old one would still be where the previous user stood.
        sound->SetPosition(p);
        sound->SetOldPosition(p);
        sound->Play(false, true);
    }
    return true;
}
