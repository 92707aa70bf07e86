#pragma once
// A character or world object drawn as a timed blend of two of its morph targets (by way of a
// middle one for a three-target morph), or as one chosen target still. The blend runs on the
// processor at every draw into one vertex buffer; the faces are those of target 0. Held by its
// owner, never placed in the scene graph: the owner calls Process from its update and Render
// from its drawing, with the world transform set.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNode.h"

#include <vector>

class IDirect3DIndexBuffer8;
class IDirect3DVertexBuffer8;
class McDrawableModel;

class GcMorphModel : public McRenderNode {
public:
    // The 36-byte vertex with a diffuse colour; every other format is the 32-byte one.
    static constexpr MtULong kColouredFVF = 0x152;
    static constexpr MtULong kPlainFVF = 0x112;

    explicit GcMorphModel(McIdentifier owner);
    ~GcMorphModel() override;

    void SetSpecialTextureDelta(float ds, float dt)
    {
        mDs = ds;
        mDt = dt;
    }
    void SetFirstTarget(MtULong target) { mFirstTarget = target; }
    void SetEndTarget(MtULong target) { mEndTarget = target; }
    // A change of morphOn raises a morph event, except while a target is shown still.
    void SetMorphOn(bool on);
    // Shows target still (-1: back to blending); only for a registered character with an
    // animation player.
    void SetDisplayModel(MtLong target);
    // Starts a morph at time 0 (middle -1: two targets); the order of the steps decides which
    // morph events go out.
    void Start(MtULong start, MtLong middle, MtULong end, float duration);
    // Advances the weights; false in the update that ends the morph.
    bool Process(double time, double step) override;
    // Blends (or copies the still target) and draws; nothing for a model without targets or
    // with a target number that names none. Always 0.
    int Render() override;
    // Whether the targets and buffers are in place.
    bool IsLoaded() const { return mDrawBuffer != nullptr; }
    static MtULong VertexSize(MtULong fvf) { return fvf == kColouredFVF ? 36 : 32; }

    bool morphOn = false;
    MtLong startTarget = -1;
    MtLong midTarget = -1;
    MtLong endTarget = -1;
    float mDurration = 0.0f;
    float mCurrentTime = 0.0f;
    MtULong mFirstTarget = 0;
    MtULong mEndTarget = 0;
    float mFirstPercent = 1.0f;
    float mEndPercent = 0.0f;
    float mDs = 0.0f;
    float mDt = 0.0f;
    McIdentifier mCharacterID;
    MtLong mDisplayModel = -1;

    // Filled by the loader: the targets by number, their shared format and counts, the
    // blended vertices and target 0's faces.
    std::vector<McAutoRefPtr<McDrawableModel>> morphGroup;
    MtULong mFVF = 0;
    MtULong mNumVertices = 0;
    MtULong mNumFaces = 0;
    IDirect3DVertexBuffer8* mDrawBuffer = nullptr;
    IDirect3DIndexBuffer8* morphIB = nullptr;

private:
    // The target's vertices, or null when the number names no loaded target.
    const MtUInt8* TargetVertices(MtULong target) const;
};
