#pragma once
// Morphs the vertices of a mesh between stored target shapes. Each update either plays a script
// (a cyclic list of targets stepped through every 0.25 s, interpolating linearly between
// neighbours; the default script before the user script) or holds one chosen target. A step's
// shape may be the even blend of two targets; blends are kept in the engine's timed cache.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "render/MfPointInterp.h"
#include "render/MfRenderObject.h"

#include <vector>

// The vertex positions a mesh draws from.
using McPoint3dArray = std::vector<McPoint3d>;

struct MtTargetLink {
    McPoint3d mPoint;
    bool mIgnore = false; // this target does not place the vertex
};

// One link per entry of the morph's index list, in its order.
using McMorphTarget = std::vector<MtTargetLink>;

struct MtTargetScriptEntry {
    MtULong target1 = 0;
    MtULong target2 = 0;
    bool blended = false; // the shape is the blend of target1 and target2
};

class McMeshTargetMorph : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McMeshTargetMorph)

    static constexpr double kStepSeconds = 0.25;

    explicit McMeshTargetMorph(McPoint3dArray* points = nullptr);
    ~McMeshTargetMorph() override;

    // Plays or holds; always true.
    bool Process(double time, double step, McRenderNode* node) override;
    // The first call starts the clock at the game time; draws nothing.
    int Render(McRenderNode* node) override;

    // Per link: the midpoint when neither is ignored, a's point when only b's is, else b's link.
    McMorphTarget GetBlendedTarget(MtULong a, MtULong b) const;

    // Identifies the morph to the blend cache; never reused by another morph.
    MtULong GetCacheIdentity() const { return mCacheIdentity; }

    McPoint3dArray* mPoints;                 // not owned
    std::vector<MtULong> mIndexArray;        // vertex driven by link i
    std::vector<McMorphTarget> mTargetArray; // numbered from 0
    std::vector<MtTargetScriptEntry> mDefaultScript;
    std::vector<MtTargetScriptEntry> mUserScript;
    McPointInterp mInterp;
    bool mPlayingUser = false;
    bool mPlayingDefault = true;
    bool mStart = false;
    double mStartTime = 0.0;
    double mEndTime = 0.0;
    MtULong mScriptIndex = 1; // the entry being approached
    MtTargetScriptEntry mRenderTarget;

protected:
    // One step of script play. A script of fewer than two entries does not play.
    void PlayScript(double time, const std::vector<MtTargetScriptEntry>& script);

private:
    friend class McBlendedTargetCacheManager;

    // The shape of an entry, or null when it names a target the morph does not have. A blend
    // that the cache cannot hold is built into scratch slot `slot`.
    const McMorphTarget* ShapeOf(const MtTargetScriptEntry& entry, int slot);
    void Apply(const McMorphTarget& shape);

    MtULong mCacheIdentity;
    std::vector<McIdentifier> mCacheIDs; // blends this morph entered in the cache
    McMorphTarget mScratch[2];
};
