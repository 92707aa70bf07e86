#include "Directors/Lighting/GfLightDirector.h"

#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/Lighting/GfFastLight.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfAmbientLight.h"
#include "render/MfGraphicsDriver.h"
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
    explicit McAmbientLightObject(const McRGBAFloats& colour) : mColour(colour) {}
    int Render(McRenderNode*) override
    {
        MrSetGlobalAmbientLight(mColour, 1.0f);
        return McRenderer::kDone;
    }

private:
    McRGBAFloats mColour;
};

// A light description handed to the device in the next free light slot each time the pass
// reaches it.
class McDeviceLightObject : public McRenderObject {
public:
    int Render(McRenderNode*) override
    {
        if (!mLight.IsActive() || !McGraphicsDriver::mpDevice)
            return McRenderer::kDone;
        const MtULong slot = McRenderer::GetLightID();
        McGraphicsDriver::mpDevice->SetLight(slot, &mLight.mLight);
        McGraphicsDriver::mpDevice->LightEnable(slot, TRUE);
        return McRenderer::kDone;
    }

    GcFastLight mLight;
};

McFastVector FastVector(float x, float y, float z)
{
    return McFastVector{x, y, z};
}

} // namespace

void GcLightDirector::Init()
{
    sLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
    sMovingLightNode = new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kGroupFlags);
    MrAttachNode(*GcGame::sMainMovingLightNode, sMovingLightNode);
    MrAttachNode(*GcGame::sMainStaticLightNode, sLightNode);
}

bool GcLightDirector::AddAmbientLight(McIdentifier id, const McRGBAFloats& colour)
{
    return sLights.Insert(new McRenderNode(new McAmbientLightObject(colour), nullptr, id, kGroupFlags), id);
}

bool GcLightDirector::AddSpotLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                   const McPoint3d& position, const McVector& direction, float inner,
                                   float outer, float range)
{
    const McAutoRefPtr<McDeviceLightObject> light = new McDeviceLightObject;
    light->mLight.SetSpotLight(McFastColor(colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha),
                               FastVector(position.mX, position.mY, position.mZ),
                               FastVector(direction.mX, direction.mY, direction.mZ), inner, outer, range,
                               true);
    // A spot light is never brighter than its colour; a negative intensity darkens by a fixed amount.
    light->mLight.SetIntensity(intensity > 1.0f ? 1.0f : intensity < 0.0f ? -1.9f : intensity);
    return sLights.Insert(new McRenderNode(light, nullptr, id, kGroupFlags), id);
}

bool GcLightDirector::AddPointLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                    const McPoint3d& position, GeLightStyle,
                                    MeAttenuationAlgorithm attenuation, float range)
{
    auto* light = new McPointLight(intensity, colour, colour, McLight::kDefaultLightAmbient,
                                   McLight::kDefaultLightInfluenceShadows, true,
                                   McPointLight::kDefaultLightAttenStart, range, attenuation);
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
    Hide(id);
    sLights.Erase(id);
}

void GcLightDirector::ResetNodes()
{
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
    GcLightDirector::ResetNodes();
    GcLightDirector::sLightNode = nullptr;
    GcLightDirector::sMovingLightNode = nullptr;
}
