#pragma once
// A scene group that carries a render-mode word: each time the render pass reaches it, the
// word (turned to wire frame by the debug switch, or given caustics and fog under water) becomes
// the current renderer's mode, applied at once, and governs everything drawn below it until the
// next node applies a word of its own. Nothing restores the previous word.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "render/MfFastColor.h"
#include "render/MfRenderNodeGroup.h"

class GcRenderNodeGroup : public McRenderNodeGroup {
public:
    MR_DECLARE_TYPE_INFO(GcRenderNodeGroup)

    // The node flags that the game gives its main groups and that creation by type name gives.
    static constexpr MtULong kMainGroupFlags = 0x13;

    explicit GcRenderNodeGroup(McRenderObject* object = nullptr, MtULong renderMode = 0,
                               McRenderNode* parent = nullptr, McIdentifier id = kNoIdentifier,
                               MtULong flags = kMainGroupFlags);
    // A deep copy of the subtree with the source's word and lighting switch.
    GcRenderNodeGroup(const GcRenderNodeGroup& other);
    GcRenderNodeGroup& operator=(const GcRenderNodeGroup&) = delete;

    McRenderNode* Clone() const override;
    // Applies the adjusted word, then draws as a plain group.
    int Render() override;

    // Takes effect at the next Render.
    void SetRenderMode(MtULong renderMode) { mRenderMode = renderMode; }
    MtULong GetRenderMode() const { return mRenderMode; }
    // Sets or clears the word's lighting bit.
    void SetLighting(bool on);

    MtULong mRenderMode;
    bool mLighting = false;
    McFastColor mColor;

private:
    // The word that Render applies for the stored one under the current switches.
    MtULong AppliedRenderMode() const;
};
