// The light director's per-frame choice of the lights that shine.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "overlay/GfRenderNodeGroup.h"
#include "render/MfAmbientLight.h"
#include "render/MfDrawableSwitches.h"

#include <algorithm>
#include <array>

namespace {

constexpr MtULong kFirstShadowLight = MrFourCC("shd0");
constexpr MtULong kLastShadowLight = MrFourCC("shd9");
constexpr MtLong kLastCausticFrame = 30;

enum class Kind { kFixed, kMoving, kRanked };

// Fixed and moving lights are attached without regard to distance; ranked ones compete for the
// remaining places. Constant and spot styles are settled before the identifier is looked at, so a
// constant light named 'shd3' is fixed, while a local one of that name is moving.
Kind KindOf(const GcLight& light)
{
    if (light.mStyle == kLS_Constant || light.mStyle == kLS_Spot)
        return Kind::kFixed;
    const MtULong id = light.mID.mIdentifier;
    switch (light.mStyle) {
    case kLS_Projectile:
    case kLS_Flicker:
    case kLS_Orbit:
    case kLS_Lightning:
    case kLS_Sine:
    case kLS_Sword:
        return Kind::kMoving;
    default:
        return id >= kFirstShadowLight && id <= kLastShadowLight ? Kind::kMoving : Kind::kRanked;
    }
}

// The group must not be empty. The parent link is cleared before the pop, while the node can still
// be reached through the group, and only if it points here, so a node that now belongs to another
// group keeps its parent.
void DropLast(McRenderNodeGroup& group)
{
    if (group.back()->mParent == &group)
        group.back()->SetParentNode(nullptr);
    group.pop_back();
}

} // namespace

void GcLightDirector::GetNearest(const McPoint3d& point)
{
    if (!sLightNode || !sMovingLightNode)
        return;
    GrEmptyGroup(*sLightNode);
    GrEmptyGroup(*sMovingLightNode);
    sLightCount = 0;
    if (sCurAreaLightIDs.empty()) {
        // Clearing the flag makes the next frame with shown lights call ToggleConstantLights,
        // which replaces this ambient with black.
        sConstOn = false;
        MrSetGlobalAmbientLight(sNoLightsAmbient, 1.0f);
        return;
    }

    // Ranked lights nearest first, at most kMaxLights; a tie goes after the lights ranked.
    std::array<float, kMaxLights> distances{};
    MtUInt8 fixedOrMoving = 0;
    // First pass: ranks the local lights and counts the others. The first sLightCount distances
    // match the children of sLightNode index for index, so every change is made to both.
    for (McIdentifier id : sCurAreaLightIDs) {
        GcLight* light = GetLight(id);
        if (!light || !light->IsActive())
            continue;
        if (KindOf(*light) != Kind::kRanked) {
            ++fixedOrMoving;
            continue;
        }
        const float d = MrDistanceBetweenPoints(point, light->GetPosition(), false);
        const auto end = distances.begin() + sLightCount;
        // With 2, 5 and 9 ranked, a new distance of 5 lands at index 2 and gives 2, 5, 5, 9.
        const auto at = std::upper_bound(distances.begin(), end, d);
        if (sLightCount == kMaxLights) {
            // The list is full and this light is no nearer than the last one, so it is left out.
            if (at == end)
                continue;
            // Shifts the farther distances up by one and overwrites the last, whose node is
            // dropped to match.
            std::copy_backward(at, end - 1, end);
            DropLast(*sLightNode);
        } else {
            // There is room for one more, so writing at end stays inside the array.
            std::copy_backward(at, end, end + 1);
            ++sLightCount;
        }
        *at = d;
        McRenderNode* node = sLightMap.Get(id);
        // The node is inserted by hand because its place in the group is its rank; the parent link
        // has to be set along with it.
        node->SetParentNode(sLightNode);
        sLightNode->insert(sLightNode->begin() + (at - distances.begin()), McAutoRefPtr<McRenderNode>(node));
    }

    if (!sConstOn)
        ToggleConstantLights();

    // Each fixed or moving light costs the farthest ranked light its place. With 7 ranked, 2
    // directional and 1 flickering light, 3 are dropped and 4 + 2 + 1 = 7 remain. The minimum
    // keeps DropLast off an empty group.
    const std::size_t trimmed = std::min<std::size_t>(fixedOrMoving, sLightNode->size());
    for (std::size_t i = 0; i < trimmed; ++i)
        DropLast(*sLightNode);

    // Second pass, after the trimming: DropLast takes from the end, where the fixed lights
    // attached here would otherwise stand.
    for (McIdentifier id : sCurAreaLightIDs) {
        GcLight* light = GetLight(id);
        if (!light || !light->IsActive())
            continue;
        const Kind kind = KindOf(*light);
        if (kind == Kind::kFixed)
            GrAttachNode(*sLightNode, sLightMap.Get(id));
        else if (kind == Kind::kMoving)
            GrAttachNode(*sMovingLightNode, sLightMap.Get(id));
    }

    // This runs after the ranking, so a pickup light was ranked above by the position it had
    // before this move. If the object is gone or cannot move, the light stays where it was.
    for (int slot = 0; slot < 3; ++slot) {
        if (sPickupObjIDs[slot] == kNoIdentifier)
            continue;
        GcLight* light = GetLight(kPickupLightIDs[slot]);
        const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(sPickupObjIDs[slot]));
        if (light && object && object->mMoveInterpreter)
            light->SetPosition(object->mMoveInterpreter->mPosition);
    }

    for (GcRenderNodeGroup* group : {static_cast<GcRenderNodeGroup*>(GcGame::sMainAreaNode),
                                     static_cast<GcRenderNodeGroup*>(GcGame::sMainTransNode)})
        if (group)
            group->SetLighting(McDrawableSwitches::sUseSpecialLightColor);

    // The frame runs from 0 to 30 and starts again, a cycle of 31 steps.
    if (gUseCaustics && ++McDrawableSwitches::sCausticFrame > kLastCausticFrame)
        McDrawableSwitches::sCausticFrame = 0;
}
