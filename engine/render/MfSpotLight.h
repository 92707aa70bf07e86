#pragma once
// A point light with a cone.

#include "render/MfPointLight.h"

class McSpotLight : public McPointLight {
public:
    MR_DECLARE_TYPE_INFO(McSpotLight)

    McSpotLight();
    McSpotLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                bool influenceShadows, bool active, float attenStart, float attenEnd,
                MeAttenuationAlgorithm algorithm, float innerAngle, float outerAngle);

    // An active spot light takes a device light slot and hands no light to the device.
    int Render(McRenderNode* node) override;
    const McVector& GetDefaultForward() const override { return kDefaultForward; }

    static constexpr float kDefaultLightInnerAngle = 43.0f;
    static constexpr float kDefaultLightOuterAngle = 45.0f;
    static const McVector kDefaultForward;

    float mInnerAngle;
    float mOuterAngle;
    float mFalloff = 0.0f;
};
