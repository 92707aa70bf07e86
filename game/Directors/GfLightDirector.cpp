/*
 * Registers lights as render nodes under identifiers and switches them on by attaching them to a
 * group in the game's light tree. Init builds a static and a moving group and has to run before
 * Show can have an effect. The two Add functions only register; Show and Hide work on the static
 * group, while the moving one is just created, emptied and released here.
 */
#include "Directors/GfLightDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "render/MfAmbientLight.h"
#include "render/MfRenderObject.h"
#include "render/MfRenderer.h"

McAutoRefPtr<McRenderNodeGroup> GcLightDirector::sLightNode;
McAutoRefPtr<McRenderNodeGroup> GcLightDirector::sMovingLightNode;

namespace {

constexpr MtULong kGroupFlags = 0x11;

GcNodeRegistry sLights;

// Sets the device's ambient colour each time the pass reaches it.
class McAmbientLightObject : public McRenderObject {
public:
    // Copies the colour, so later changes to the caller's value do not reach the light.
    explicit McAmbientLightObject(const McRGBAFloats& colour) : mColour(colour) {}
    int Render(McRenderNode*) override
    {
        MrSetGlobalAmbientLight(mColour, 1.0f);
        return McRenderer::kDone;
    }

private:
    McRGBAFloats mColour;
};

} // namespace

void GcLightDirector::Init()
{
    sLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
    sMovingLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
    // Both of the game's light groups must exist already, as they are dereferenced without a test.
    MrAttachNode(*GcGame::sMainMovingLightNode, sMovingLightNode);
    MrAttachNode(*GcGame::sMainStaticLightNode, sLightNode);
}

bool GcLightDirector::AddAmbientLight(McIdentifier id, const McRGBAFloats& colour)
{
    return sLights.Insert(new McRenderNode(new McAmbientLightObject(colour), nullptr, id, kGroupFlags), id);
}

bool GcLightDirector::AddPointLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                    const McPoint3d& position, GeLightStyle,
                                    MeAttenuationAlgorithm attenuation, float range)
{
    // The one colour fills two of the light's colour arguments, and the style parameter is unnamed
    // because it is not used.
    auto* light = new McPointLight(intensity, colour, colour, McLight::kDefaultLightAmbient,
                                   McLight::kDefaultLightInfluenceShadows, true,
                                   McPointLight::kDefaultLightAttenStart, range, attenuation);
    // Set separately, since the position is not among the constructor's arguments.
    light->mPosition = position;
    return sLights.Insert(new McRenderNode(light, nullptr, id, kGroupFlags), id);
}

void GcLightDirector::Show(McIdentifier id)
{
    if (sLightNode)
        MrAttachNode(*sLightNode, sLights.Get(id));
}

void GcLightDirector::Hide(McIdentifier id)
{
    if (McRenderNode* light = sLights.Get(id); light && sLightNode)
        MrDetachNode(*sLightNode, light);
}

void GcLightDirector::Remove(McIdentifier id)
{
    // Comes first because Hide needs the registry entry to find the node.
    Hide(id);
    sLights.Erase(id);
}

void GcLightDirector::ResetNodes()
{
    // The groups are emptied but stay attached to the game's nodes, so lights can be added and
    // shown again without another Init.
    if (sLightNode)
        MrEmptyGroup(*sLightNode);
    if (sMovingLightNode)
        MrEmptyGroup(*sMovingLightNode);
    sLights.Clear();
}

void GrInitLightDirector(bool stop)
{
    if (!stop)
        return;
    // Must come before the pointers are cleared, or the groups would be skipped and keep their
    // lights.
    GcLightDirector::ResetNodes();
    GcLightDirector::sLightNode = nullptr;
    GcLightDirector::sMovingLightNode = nullptr;
}
