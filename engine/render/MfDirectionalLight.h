#pragma once
// Parallel light.

#include "render/MfLight.h"

class McDirectionalLight : public McLight {
public:
    MR_DECLARE_TYPE_INFO(McDirectionalLight)

    McDirectionalLight() = default;
    McDirectionalLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
                       bool influenceShadows, bool active)
        : McLight(intensity, diffuse, specular, ambient, influenceShadows, active)
    {
    }

    bool Process(double time, double step, McRenderNode* node) override;
    void CacheWorldTransform(McRenderNode*) override {}
    // An active directional light takes a device light slot and hands no light to the device.
    int Render(McRenderNode* node) override;
};
