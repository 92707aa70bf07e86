// The model director's vines: made and registered under identifiers of their own, hung in the
// vine group while shown, pre-processed and offered the hero's hand there.

#include "Area/GfGame.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/Moveables/GfVine.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <cmath>

bool GcModelDirector::AddVine(McIdentifier& id, bool tethered, bool swinging, float rate)
{
    id = GetUniqueIDForType(kVineType);
    TrackUniqueBySlkType(id, kVineType);
    return Insert(new GcVine(McMLOSIFoundation::IdentifierToString(id).c_str(), id, tethered, swinging, rate),
                  id);
}

GcVine* GcModelDirector::GetVine(McIdentifier id)
{
    return dynamic_cast<GcVine*>(Get(id));
}

void GcModelDirector::ShowVine(McIdentifier id, McIdentifier area)
{
    GcVine* vine = GetVine(id);
    if (!vine || !sVineNode)
        return;
    for (McRenderNode* child : *sVineNode)
        if (child->mID == vine->mID)
            return;
    GrAttachNode(*sVineNode, vine);
    // A tethered vine is something to aim at.
    if (vine->mTethered)
        GcCandidateTargetsArray::AddTarget(id, area, kTargetTypeVine);
}

void GcModelDirector::HideVine(McIdentifier id)
{
    GcVine* vine = GetVine(id);
    if (vine && vine->mTethered)
        GcCandidateTargetsArray::RemoveTarget(id);
    if (!vine || !sVineNode)
        return;
    GrDetachNode(*sVineNode, vine);
}

void GcModelDirector::PreProcessVines(double time, double step)
{
    if (!sVineNode)
        return;
    // A copy: a vine's pre-process may reach scripts that show or hide vines.
    const std::vector<McAutoRefPtr<McRenderNode>> vines(sVineNode->begin(), sVineNode->end());
    for (const McAutoRefPtr<McRenderNode>& node : vines)
        if (auto* vine = dynamic_cast<GcVine*>(static_cast<McRenderNode*>(node)))
            vine->PreProcess(time, step);
}

float GcModelDirector::GrabVine(const McPoint3d& hand, const McVector& forward, McIdentifier& caught)
{
    if (!sVineNode)
        return 0.0f;
    for (const McAutoRefPtr<McRenderNode>& node : *sVineNode)
        if (auto* vine = dynamic_cast<GcVine*>(static_cast<McRenderNode*>(node))) {
            const float answer = vine->CollisionWith(hand, forward);
            if (std::fabs(answer) > 0.00001f) {
                caught = vine->mID;
                return answer;
            }
        }
    return 0.0f;
}
