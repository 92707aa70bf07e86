#pragma once
// A light at a point with an attenuation range; its bounds are the sphere of that range.

#include "foundation/MfPoint3d.h"
#include "render/MfLight.h"

enum MeAttenuationAlgorithm : MtUInt8 { kAttenuationLinear = 0 };

class McPointLight : public McLight {
public:
    MR_DECLARE_TYPE_INFO(McPointLight)

    McPointLight();
    McPointLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                 bool influenceShadows, bool active, float attenStart, float attenEnd,
                 MeAttenuationAlgorithm algorithm);

    bool Process(double time, double step, McRenderNode* node) override;
    void CacheWorldTransform(McRenderNode*) override {}
    // An active light takes the next device light slot and sets a point light there.
    int Render(McRenderNode* node) override;

    static constexpr float kDefaultLightAttenStart = 1.0f;
    static constexpr float kDefaultLightAttenEnd = 300.0f;
    static constexpr MeAttenuationAlgorithm kDefaultLightAttenAlg = kAttenuationLinear;

    McPoint3d mPosition;
    float mAttenStart;
    float mAttenEnd;
    MeAttenuationAlgorithm mAttenAlgorithm;
};
