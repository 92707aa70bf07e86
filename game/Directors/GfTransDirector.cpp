/*
 * Keeps area models, sprite nodes and their drawing order in two places: a registry that finds
 * every added node by identifier, and a group that holds the nodes currently shown. Adding a node
 * only registers it; Show puts it into the group, Hide takes it out, and Remove hides it and then
 * forgets it. Init has to make the group before Show can have an effect. SortIt rebuilds the
 * group's order by giving each child a key and picking children one at a time. Scripts reach
 * Remove, Show and Hide through integer wrappers.
 */
#include "Directors/GfTransDirector.h"

#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "script/osi/MfOSIBinding.h"

#include <vector>

McAutoRefPtr<McRenderNodeGroup> GcTransDirector::sTransNode;

namespace {

constexpr MtULong kNodeFlags = 0x11;
constexpr McIdentifier kSky{MrFourCC("sky1")};
constexpr McIdentifier kWater{MrFourCC("watr")};

GcNodeRegistry sTransparent;

bool IsWater(McIdentifier id)
{
    // The low byte is the last character of the identifier, so 'lakw' counts as water just as
    // 'watr' does.
    return id == kWater || (id.mIdentifier & 0xFF) == 'w';
}

// What a child sorts by: the sky and water stand at the ends, others by a key point.
struct McSortKey {
    enum Kind { kSkyArea, kWaterArea, kPoint, kNone } mKind = kNone;
    float mDistance = 0.0f;
};

McSortKey KeyOf(McRenderNode* child, McPoint3d point)
{
    McPoint3d key;
    if (auto* area = dynamic_cast<GcArea*>(child)) {
        if (area->GetAreaID() == kSky)
            return {McSortKey::kSkyArea};
        if (IsWater(area->GetAreaID()))
            return {McSortKey::kWaterArea};
        const McFastVector greatest = area->GetGreatestZ();
        key = McPoint3d(greatest.x, greatest.y, greatest.z);
    } else if (auto* character = dynamic_cast<GcCharacter*>(child);
               character && character->mMoveInterpreter) {
        key = character->mMoveInterpreter->mPosition;
    } else {
        // A child that is neither an area nor a character with a move interpreter gets no key; it
        // can leave only through the fallback in Choose, after the children with a positive
        // distance.
        return {};
    }
    // Height is dropped from both points, so a tall or raised child sorts by its place on the
    // ground alone.
    key.mY = 0.0f;
    point.mY = 0.0f;
    return {McSortKey::kPoint, MrDistanceBetweenPoints(point, key, false)};
}

// One pass of the selection: the sky at once, water only when it is the last child left,
// otherwise the farthest (strictly). A pass that finds none takes the first child that is
// not water, so water still comes as late as it can.
size_t Choose(const std::vector<McSortKey>& keys)
{
    // The size of the list is no valid index and so stands for "nothing chosen yet".
    size_t choice = keys.size();
    float greatest = 0.0f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const McSortKey& key = keys[i];
        if (key.mKind == McSortKey::kSkyArea)
            return i;
        if (key.mKind == McSortKey::kWaterArea && keys.size() == 1)
            return i;
        // The strict test keeps the first of several equal distances, and leaves a child at
        // distance 0 to the fallback below.
        if (key.mKind == McSortKey::kPoint && key.mDistance > greatest) {
            greatest = key.mDistance;
            choice = i;
        }
    }
    if (choice != keys.size())
        return choice;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].mKind != McSortKey::kWaterArea)
            return i;
    // Reached when two or more water areas are all that is left; they go in their present order.
    // The list must not be empty, which the loop in SortIt ensures.
    return 0;
}

} // namespace

void GcTransDirector::Init()
{
    sTransNode = new McRenderNodeGroup(nullptr, nullptr, kTransDirector, kNodeFlags);
    if (GcGame::sMainTransNode)
        GrAttachNode(*GcGame::sMainTransNode, sTransNode);
}

bool GcTransDirector::AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos,
                                  const char* directory, McIdentifier area, bool show)
{
    const McAutoRefPtr<GcArea> model = new GcArea(name, id, pos, directory, area, show);
    // KeyOf sorts an area by this point, so it is set before the model can be shown.
    model->SetGreatestZ();
    if (GcAreaDirector::sSpecialTextures)
        GcAreaDirector::sSpecialTextures->LoadTextures(directory, model);
    return sTransparent.Insert(model, id);
}

bool GcTransDirector::AddAnimSprite(GcAnimSprite& sprite, McIdentifier id)
{
    // Being a plain render node, the sprite gets no distance key in KeyOf and is drawn after the
    // farther areas and characters, but before water.
    const McAutoRefPtr<McRenderNode> node = new McRenderNode(&sprite, nullptr, id, kNodeFlags);
    node->mStateStamp = kNeverProcess;
    return sTransparent.Insert(node, id);
}

McRenderNode* GcTransDirector::Get(McIdentifier id, McIdentifier)
{
    return sTransparent.Get(id);
}

void GcTransDirector::Show(McIdentifier id, McIdentifier)
{
    if (McRenderNode* node = sTransparent.Get(id); node && sTransNode)
        GrAttachNodeByID(*sTransNode, node);
}

void GcTransDirector::Hide(McIdentifier id, McIdentifier)
{
    if (McRenderNode* node = sTransparent.Get(id); node && sTransNode)
        GrDetachNode(*sTransNode, node);
}

void GcTransDirector::Remove(McIdentifier id, McIdentifier area)
{
    if (!sTransNode)
        return;
    // Hide finds the node through the registry, so it has to run before the erase; in the other
    // order the node would stay in the group with no identifier to reach it by.
    Hide(id, area);
    sTransparent.Erase(id);
}

void GcTransDirector::ResetNodes()
{
    if (sTransNode)
        GrEmptyGroup(*sTransNode);
}

void GcTransDirector::SortIt(const McPoint3d& point)
{
    if (!sTransNode || sTransNode->empty())
        return;
    // These counted references keep the children alive while the group is cleared and filled
    // again.
    std::vector<McAutoRefPtr<McRenderNode>> rest(sTransNode->begin(), sTransNode->end());
    std::vector<McSortKey> keys;
    for (McRenderNode* child : rest)
        keys.push_back(KeyOf(child, point));
    std::vector<McAutoRefPtr<McRenderNode>> sorted;
    // Water, a point at 3, a point at 8 and the sky come out as sky, 8, 3, water. Both lists lose
    // the same index in each pass, so that a key always matches its child.
    while (!rest.empty()) {
        const size_t choice = Choose(keys);
        sorted.push_back(rest[choice]);
        rest.erase(rest.begin() + std::ptrdiff_t(choice));
        keys.erase(keys.begin() + std::ptrdiff_t(choice));
    }
    sTransNode->clear();
    for (McRenderNode* child : sorted) {
        child->SetParentNode(sTransNode);
        sTransNode->emplace_back(child);
    }
}

GcArea* GcTransDirector::FindWaterArea()
{
    if (!sTransNode)
        return nullptr;
    for (McRenderNode* child : *sTransNode)
        if (auto* area = dynamic_cast<GcArea*>(child); area && IsWater(area->GetAreaID()))
            return area;
    return nullptr;
}

void GrInitTransDirector(bool stop)
{
    if (!stop)
        return;
    // Emptied before the reference is dropped, so the children leave even if the main transparent
    // node still holds the group.
    if (GcTransDirector::sTransNode)
        GrEmptyGroup(*GcTransDirector::sTransNode);
    GcTransDirector::sTransNode = nullptr;
    sTransparent.Clear();
}

namespace {

// The script class "GcTransDirector": object and area identifiers as integers.
template <void (*Operation)(McIdentifier, McIdentifier)> void ByIdentifiers(MtULong id, MtULong area)
{
    Operation(McIdentifier(id), McIdentifier(area));
}

// The constant exists so that its initialiser runs during static initialisation and registers the
// script methods without a call from elsewhere.
const bool theTransDirectorScriptClass = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&ByIdentifiers<&GcTransDirector::Remove>>(system, "GcTransDirector", "Remove");
    MrOSIRegisterMethod<&ByIdentifiers<&GcTransDirector::Show>>(system, "GcTransDirector", "Show");
    MrOSIRegisterMethod<&ByIdentifiers<&GcTransDirector::Hide>>(system, "GcTransDirector", "Hide");
    return true;
}();

} // namespace
