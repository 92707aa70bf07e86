#pragma once
// A player in the mud boss's arena, driven by a seed: every so often it takes up another act for
// a random while (standing to be struck, walking at the boss or into its mud ball, stepping
// aside or back, jumping, stamping, shooting with the reticle turned onto the boss, looking up
// and down), turning the hero with the mouse toward where the frame draws what it goes for. While
// the boss shows its heart it puts the drawn reticle on it and shoots, and once the boss roams
// underground it stamps now and then, as the fight asks, so the fight goes on.
// It plays through the input stand-in, as a player's keys and mouse would.

#include <random>

class GcArenaPlayer {
public:
    explicit GcArenaPlayer(unsigned seed);
    ~GcArenaPlayer();

    // One frame of play; frames counts on from one frame to the next.
    void Play(unsigned long frames);

private:
    enum class MeAct { kStand, kApproach, kIntoBall, kStrafe, kBack, kJump, kStamp, kShoot, kLook, kCount };

    void Start(MeAct act, unsigned long frames);
    void Hold(int scancode, bool down);
    void Click(int button, unsigned long frames, unsigned long every);
    void ReleaseAll();

    std::mt19937 mRandom;
    MeAct mAct = MeAct::kStand;
    unsigned long mUntil = 0;
    int mHeldKey = -1;
    int mHeldButton = -1;
    unsigned long mPressedAt = 0;
    int mLookStep = 0;
};
