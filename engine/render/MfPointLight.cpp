/*
 * Sets up a point light at the zero point from its intensity, colours and attenuation range. The
 * default constructor passes the class's defaults through the full one, so a new field needs
 * setting in one place.
 */
#include "render/MfPointLight.h"

#include "render/MfRenderNode.h"

MR_DEFINE_TYPE_INFO(McPointLight, McLight)

McPointLight::McPointLight()
    : McPointLight(kDefaultLightIntensity, kDefaultLightDiffuse, kDefaultLightSpecular, kDefaultLightAmbient,
                   kDefaultLightInfluenceShadows, kDefaultLightActive, kDefaultLightAttenStart,
                   kDefaultLightAttenEnd, kDefaultLightAttenAlg)
{
}

McPointLight::McPointLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                           bool influenceShadows, bool active, float attenStart, float attenEnd,
                           MeAttenuationAlgorithm algorithm)
    : McLight(intensity, diffuse, specular, ambient, influenceShadows, active), mPosition(kZeroPoint3d),
      mAttenStart(attenStart), mAttenEnd(attenEnd), mAttenAlgorithm(algorithm)
{
    mBounder = McBoundingSphere(kZeroPoint3d, attenEnd * attenEnd);
}

bool McPointLight::Process(double, double, McRenderNode* node)
{
    // Clears this one bit and keeps the rest: 0x7 becomes 0x5. Neither time is used.
    node->mFlags &= ~MtULong(0x2);
    return true;
}
