/*
 * Sets up a spot light by handing the shared light settings to the point light and keeping the two
 * cone angles itself.
 */
#include "render/MfSpotLight.h"

MR_DEFINE_TYPE_INFO(McSpotLight, McPointLight)

const McVector McSpotLight::kDefaultForward{0.0f, 0.0f, -1.0f};

// Delegates to the full constructor so that both share one initialisation. The cone defaults are
// 43 inside and 45 outside, and mFalloff stays 0 either way.
McSpotLight::McSpotLight()
    : McSpotLight(kDefaultLightIntensity, kDefaultLightDiffuse, kDefaultLightSpecular, kDefaultLightAmbient,
                  kDefaultLightInfluenceShadows, kDefaultLightActive, kDefaultLightAttenStart,
                  kDefaultLightAttenEnd, kDefaultLightAttenAlg, kDefaultLightInnerAngle,
                  kDefaultLightOuterAngle)
{
}

McSpotLight::McSpotLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                         bool influenceShadows, bool active, float attenStart, float attenEnd,
                         MeAttenuationAlgorithm algorithm, float innerAngle, float outerAngle)
    : McPointLight(intensity, diffuse, specular, ambient, influenceShadows, active, attenStart, attenEnd,
                   algorithm),
      mInnerAngle(innerAngle), mOuterAngle(outerAngle)
{
}
