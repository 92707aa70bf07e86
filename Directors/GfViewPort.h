#pragma once
// A view port of the game, as far as input reaches it: the game camera it shows.

class GcZorvCamera;

class GcViewPort {
public:
    GcZorvCamera* GetCamera() const { return mCamera; }

    GcZorvCamera* mCamera = nullptr;
};
