#pragma once
// The reward pickups a defeated creature (or a thankful conversation partner) throws out: one
// to three fruit, spheres or ammunition, thrown along arcs toward open, flat ground. A landed
// reward becomes a pickup of the collision-physics group and an object of the current area.
// The launcher is a process of its own from the frame after its launch until the frame after
// its last reward landed; the scheduler's reference is then its only one. A launcher destroyed
// early leaves its rewards in the air where they are, visible, with no pickup.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcess.h"
#include "overlay/Hud/GfAnimSprite.h"

#include <array>

class GcRewards : public McProcess {
public:
    enum GeRewardState : MtUInt8 { kRS_NoReward, kRS_Launch, kRS_Firing, kRS_Landed };
    static constexpr int kMaxRewards = 3;

    // Queues the launcher at priority 2; its next step throws from the point.
    void LaunchRewards(const McPoint3d& point);
    // The throw in kRS_Launch, one flight step in kRS_Firing. Always true.
    bool Process(double time, double step) override;

    McPoint3d mLaunchPos;
    GeRewardState mRewardState = kRS_NoReward;
    std::array<McPoint3d, kMaxRewards> mRewardPos{};
    std::array<McPoint3d, kMaxRewards> mRewardVel{};
    std::array<McAutoRefPtr<GcAnimSprite>, kMaxRewards> mRewardSprite;
    int mNumRewards = 0;
    std::array<McIdentifier, kMaxRewards> mRewardID{};

private:
    // Count, kinds, sprites, identifiers and speeds, all from the game time.
    void Launch(double time);
    // Gravity and the move of each reward in the air; a reward over ground lands on it.
    void Fly(double step);
    void Land(int reward, const McPoint3d& ground);
};
