#pragma once
// A rectangle of the HUD filled with one colour.

#include "foundation/MfRGBAFloats.h"
#include "render/MfRenderObject.h"

class GcFilledRectangle : public McRenderObject {
public:
    GcFilledRectangle(float left, float top, float right, float bottom, const McRGBAFloats& colour)
        : mLeft(left), mTop(top), mRight(right), mBottom(bottom), mColour(colour)
    {
    }

    int Render(McRenderNode* node) override;

    float mLeft;
    float mTop;
    float mRight;
    float mBottom;
    McRGBAFloats mColour;
};
