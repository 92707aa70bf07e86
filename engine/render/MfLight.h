#pragma once
// The base of the engine's lights: a render object with an intensity, three colours and two
// switches. It draws nothing itself; the light kinds hand their light to the device.

#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderObject.h"

class McLight : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McLight)

    McLight();
    McLight(float intensity, McRGBAFloats diffuse, McRGBAFloats specular, McRGBAFloats ambient,
            bool influenceShadows, bool active);

    bool Process(double, double, McRenderNode*) override { return true; }
    void CacheWorldTransform(McRenderNode*) override {}
    int Render(McRenderNode*) override { return -1; }

    static constexpr float kDefaultLightIntensity = 1.0f;
    static const McRGBAFloats kDefaultLightDiffuse;
    static const McRGBAFloats kDefaultLightSpecular;
    static const McRGBAFloats kDefaultLightAmbient;
    static constexpr bool kDefaultLightInfluenceShadows = true;
    static constexpr bool kDefaultLightActive = true;

    float mIntensity;
    McRGBAFloats mDiffuse;
    McRGBAFloats mSpecular;
    McRGBAFloats mAmbient;
    bool mInfluenceShadows;
    // An inactive light takes no light slot and sets nothing on the device.
    bool mActive;
};
