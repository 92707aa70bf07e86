#pragma once
// One model of an area (its main model, a backdrop, water, sky): a scene node that loads the
// model from the area's directory, hands its collision to the octree director and draws it with
// its own world matrix. The main model of the area "bech" also carries the lens flare of its
// two suns. Scripts reach it as the class "GcArea".

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "render/MfAnimTexture.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastMatrix.h"
#include "render/MfFastVector.h"
#include "render/MfRenderNodeGroup.h"

class GcSurfaceOctree;

class GcArea : public McRenderNodeGroup {
public:
    MR_DECLARE_TYPE_INFO(GcArea)

    // An empty area: no model, identity matrix, both identifiers none.
    GcArea();
    // The model is "<directory>/Xs/<name>", or "Data/areas/<name>/<name>.SHM" (first four
    // characters) without a directory; the collision is the octree image
    // "<directory>/bcls/<name>.ocl", placed at position. The caller places the drawn model
    // through mAreaMatrix. When the collision import fails the area keeps its model but has no
    // octree, both identifiers stay none and no flare is made; otherwise the node's identifier
    // becomes the pair of both identifiers.
    GcArea(const char* name, McIdentifier areaID, const McPoint3d& position, const char* directory,
           McIdentifier ownerAreaID, bool importFlag);
    // Removes the flare's sprites from the unlit director.
    ~GcArea() override;

    bool Process(double time, double step) override;
    // Draws the model alone with mAreaMatrix (or the collision octree while mRenderOctree is
    // set), then the flare; never deferred.
    int Render() override;

    // Transparency 1 with no offset changes nothing; otherwise every material with the named
    // texture takes the values.
    void SetSpecialTexture(const McFixedStringTemplate<255>& path, float transparency, float u, float v);
    // Leaves the outputs alone without a model.
    void GetSpecialTexture(MtInt16 material, float* transparency, float* u, float* v);
    void SetAnimTexture(McAnimTexture* texture);
    void KillAnimTexture();
    void StartWebWiggle() {}
    // Takes the model's highest point (its greatest second coordinate); nothing without a model.
    void SetGreatestZ();
    // That point moved by the matrix's translation, not turned.
    McFastVector GetGreatestZ() const;
    McIdentifier GetAreaID() const { return mAreaID; }
    McPoint3d GetPosition() const { return McPoint3d(mAreaMatrix._41, mAreaMatrix._42, mAreaMatrix._43); }

    // Positions, shows and hides the flare of each sun as the camera sees it.
    void SunFlare();
    // Whether the sun's four flare sprites are shown; shared by every area.
    static bool sFlareVisible[2];

    GcSurfaceOctree* mOctree = nullptr;
    bool mRenderOctree = false;
    McAutoRefPtr<McDrawableModel> mModel;
    // Turns the model's z-up coordinates into the world's y-up; translated by the loader.
    McFastMatrix mAreaMatrix;
    double mLastTime = 0.0;
    McIdentifier mAreaID = kNoIdentifier;
    McIdentifier mOwnerAreaID = kNoIdentifier;
    McFastVector mGreatestZ{};

private:
    bool HasFlare() const;
    void CreateFlare();
    void RemoveFlare();
};

OSI_SCRIPT_CLASS(GcArea);

// Referenced from the program so that a static link keeps the script class.
void GrLinkAreaScript();
