#pragma once
// One model of an area (its main model, a backdrop, water, sky): a scene node that loads the
// model from the area's directory and draws it with its own world matrix. The model's
// collision, special textures and lens flare join it with the collision and sprite code.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfMatrix.h"
#include "render/MfDrawableModel.h"
#include "render/MfRenderNodeGroup.h"

class GcArea : public McRenderNodeGroup {
public:
    // The model is "<directory>/Xs/<name>", or "Data/areas/<name>/<name>.SHM" (first four
    // characters) without a directory. Position places the collision; the caller places the
    // drawn model through mAreaMatrix. The node's identifier becomes the pair of both identifiers.
    GcArea(const char* name, McIdentifier areaID, const McPoint3d& position, const char* directory,
           McIdentifier ownerAreaID, bool importFlag);

    bool Process(double time, double step) override;
    // Draws the model alone with mAreaMatrix; never deferred.
    int Render() override;

    McAutoRefPtr<McDrawableModel> mModel;
    // Turns the model's z-up coordinates into the world's y-up; translated by the loader.
    McFastMatrix mAreaMatrix;
    double mLastTime = 0.0;
    McIdentifier mAreaID = kNoIdentifier;
    McIdentifier mOwnerAreaID = kNoIdentifier;
};
