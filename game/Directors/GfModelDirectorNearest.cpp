// The model director's per-frame choice of the characters that are drawn and run by the
// object group, and ray casts against what it drew.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Moveables/GfVine.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "render/MfDrawableModel.h"

#include <algorithm>
#include <vector>

namespace {

// Taken with room to spare, a character this far into its death is not drawn.
constexpr float kDyingShown = 0.5f;

McPoint3d PositionOf(const GcCharacter& character)
{
    // A character without a move interpreter is measured from a default-constructed point.
    return character.mMoveInterpreter ? character.mMoveInterpreter->mPosition : McPoint3d();
}

} // namespace

void GcModelDirector::GetNearest(const McPoint3d& point)
{
    // The queue is taken over before the loop, so a removal queued while these run waits for the
    // next call. The removals come first because Remove hides the character, which erases it from
    // sCharacterIDs, and that list must not change while it is walked below.
    const std::vector<McIdentifier> removals = std::move(sSafeRemoveIDs);
    sSafeRemoveIDs.clear();
    for (McIdentifier id : removals)
        Remove(id, kNoIdentifier);
    if (!sNearestNode)
        return;

    // Counted references keep last frame's nodes alive after the group is emptied; they are needed
    // for the fade test and the parent clean-up at the end.
    const std::vector<McAutoRefPtr<McRenderNode>> previous(sNearestNode->begin(), sNearestNode->end());
    GrEmptyGroup(*sNearestNode);
    GcBAGroup::ClearCreatures();
    const bool cutScene = GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;

    std::vector<float> distances;
    MtUInt8 taken = 0;
    for (McIdentifier id : sCharacterIDs) {
        auto* character = dynamic_cast<GcCharacter*>(Get(id));
        if (!character)
            continue;
        const float d = MrDistanceBetweenPoints(point, PositionOf(*character), false);
        // A character exactly at the limit, 300 by default, is already too far.
        if (!(d < sMaxCharacterDist) && !cutScene)
            continue;
        // distances runs parallel to the drawn group, so an index in one is valid in the other.
        // upper_bound places equal distances after those present: 20 into {10, 20, 30} gets index
        // 2, which keeps the earlier shown character ahead.
        const auto place = std::upper_bound(distances.begin(), distances.end(), d);
        const bool room = taken < sMaxCharacters || cutScene;
        if (room) {
            ++taken;
            // A dying character is run, not drawn.
            if (character->mPainfullySlowDeath >= kDyingShown) {
                GcBAGroup::AddCreature(character);
                continue;
            }
        } else if (place == distances.end()) {
            continue;
        }
        character->SetParentNode(sNearestNode);
        sNearestNode->insert(sNearestNode->begin() + (place - distances.begin()),
                             McAutoRefPtr<McRenderNode>(character));
        distances.insert(place, d);
        // The newcomer displaced someone. With a maximum of 5 and {10, 20, 30, 40, 50}, a
        // character at 25 goes in at index 2 and the one at 50 drops out. Its parent is cleared
        // before pop_back, which releases the group's reference.
        if (!room) {
            McRenderNode* farthest = sNearestNode->back();
            if (farthest->mParent == sNearestNode)
                farthest->SetParentNode(nullptr);
            sNearestNode->pop_back();
            distances.pop_back();
        }
    }

    // Must run before the hero's and vines' groups are attached: until then the group holds only
    // characters, which the static_cast below depends on.
    if (!cutScene)
        for (McRenderNode* member : *sNearestNode) {
            auto* character = static_cast<GcCharacter*>(member);
            GcBAGroup::AddCreature(character);
            const bool wasDrawn = std::any_of(previous.begin(), previous.end(), [member](McRenderNode* old) {
                return old->mID == member->mID;
            });
            if (wasDrawn || !character->mMdFade)
                continue;
            // The model is given the starting value right away, so that it does not appear for a
            // frame with its former one.
            character->mTrans = 0.0f;
            character->mFadeSpeed = 1.0f;
            if (character->mpModel)
                character->mpModel->SetTransparency(character->mTrans);
        }
    GrAttachNode(*sNearestNode, sRukNode);
    GrAttachNode(*sNearestNode, sVineNode);
    // Those not chosen again keep no link to this frame's choice.
    for (McRenderNode* old : previous)
        if (old->mParent == sNearestNode &&
            std::find(sNearestNode->begin(), sNearestNode->end(), old) == sNearestNode->end())
            old->SetParentNode(nullptr);
}

bool GcModelDirector::CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit, McIdentifier* hitID)
{
    if (sNearestNode) {
        // The group also holds the hero's and the vines' groups; the cast to a character skips
        // them, which is why the hero is never hit. The first hit in group order ends the search,
        // even if a later character is struck closer to the start of the segment.
        const std::vector<McAutoRefPtr<McRenderNode>> drawn(sNearestNode->begin(), sNearestNode->end());
        for (McRenderNode* child : drawn)
            if (auto* character = dynamic_cast<GcCharacter*>(child);
                character && character->CastRay(from, to, hit)) {
                if (hitID)
                    *hitID = character->mControllerID;
                return true;
            }
    }
    // Only a tethered vine stands in the way; a free one swings with what holds it.
    if (sVineNode) {
        const std::vector<McAutoRefPtr<McRenderNode>> vines(sVineNode->begin(), sVineNode->end());
        for (McRenderNode* child : vines)
            if (auto* vine = dynamic_cast<GcVine*>(child);
                vine && vine->mTethered && vine->CastRay(from, to, hit)) {
                if (hitID)
                    *hitID = vine->mID;
                return true;
            }
    }
    return false;
}
