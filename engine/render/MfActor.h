#pragma once
// An orientor that moves and turns itself every frame: movement flags pick the axes to move
// along at mSpeed, and three rates turn it about its own right, up and forward axes.

#include "render/MfOrientor.h"

class McActor : public McOrientor {
public:
    MR_DECLARE_TYPE_INFO(McActor)

    static constexpr MtUInt16 kMoveRight = 0x01;
    static constexpr MtUInt16 kMoveLeft = 0x02;
    static constexpr MtUInt16 kMoveUp = 0x04;
    static constexpr MtUInt16 kMoveDown = 0x08;
    static constexpr MtUInt16 kMoveForward = 0x10;
    static constexpr MtUInt16 kMoveBackward = 0x20;
    static constexpr MtUInt16 kMoveDirection = 0x40;

    explicit McActor(McRenderObject* object = nullptr, McTransformation* transform = nullptr)
        : McOrientor(object, transform)
    {
    }

    bool Process(double time, double step, McRenderNode* node) override;

    McVector mDirection; // moved along with kMoveDirection
    MtUInt16 mMoveFlags = 0;
    float mSpeed = 0.0f;     // per second along each selected axis
    McVector mRotationRates; // radians per second: x pitch, y yaw, z roll

protected:
    void ProcessDirection(const double& step);
    void ProcessOrientation(const double& step);
};
