// The lights' Direct3D 8 half: only the point light reaches the device; the spot and
// directional lights take their slot so the slots stay in step with the other back ends.

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDirectionalLight.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"
#include "render/MfSpotLight.h"

int McPointLight::Render(McRenderNode*)
{
    if (!mActive)
        return -1;
    const MtULong index = McRenderer::GetLightID();
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {mDiffuse.mRed * mIntensity, mDiffuse.mGreen * mIntensity, mDiffuse.mBlue * mIntensity,
                     0.0f};
    light.Specular = {mSpecular.mRed * mIntensity, mSpecular.mGreen * mIntensity,
                      mSpecular.mBlue * mIntensity, 0.0f};
    light.Position = {mPosition.mX, mPosition.mY, mPosition.mZ};
    if (mAttenEnd <= 0.0f) {
        light.Range = 10000.0f;
        light.Attenuation0 = 1.0f;
    } else {
        light.Range = mAttenEnd;
        light.Attenuation1 = float(1.0 / (0.15 * double(mAttenEnd)));
    }
    McGraphicsDriver::mpDevice->SetLight(index, &light);
    McGraphicsDriver::mpDevice->LightEnable(index, TRUE);
    return -1;
}

int McSpotLight::Render(McRenderNode*)
{
    if (mActive)
        McRenderer::GetLightID();
    return -1;
}

int McDirectionalLight::Render(McRenderNode*)
{
    if (mActive)
        McRenderer::GetLightID();
    return -1;
}
