/*
 * Sets up a light's starting state. The default colours are white for diffuse and specular and
 * black for ambient, and the constructor without arguments hands all defaults to the full one, so
 * members are filled in one place.
 */
#include "render/MfLight.h"

MR_DEFINE_TYPE_INFO(McLight, McRenderObject)

const McRGBAFloats McLight::kDefaultLightDiffuse = kWhiteRGBAFloats;
const McRGBAFloats McLight::kDefaultLightSpecular = kWhiteRGBAFloats;
const McRGBAFloats McLight::kDefaultLightAmbient = kBlackRGBAFloats;

McLight::McLight()
    : McLight(kDefaultLightIntensity, kDefaultLightDiffuse, kDefaultLightSpecular, kDefaultLightAmbient,
              kDefaultLightInfluenceShadows, kDefaultLightActive)
{
}

McLight::McLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                 bool influenceShadows, bool active)
    : mIntensity(intensity), mDiffuse(diffuse), mSpecular(specular), mAmbient(ambient),
      mInfluenceShadows(influenceShadows), mActive(active)
{
}
