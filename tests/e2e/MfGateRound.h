#pragma once
// For a hook of MrRunSampleHere: sends the hero through the gate of each sample area into the
// next, round the level's three areas (are1, are2, the arena are3 and back to are1), as the hero's
// crossing of a gate asks for it: each switch through the covered screen that saves the game,
// loads the new area and places the hero.
class McGateRound {
public:
    // `stay`: the frames each area plays after its transition has ended.
    explicit McGateRound(unsigned long stay) : mStay(stay), mNextSwitch(stay) {}

    // True once the last switch has ended and its area has played its frames.
    bool Settled(unsigned long frames) const;
    // Starts the switch into the next area; the arena's gate is opened first, as the defeat of
    // its boss opens it.
    void Switch(unsigned long frames);
    int Switches() const { return mSwitches; }

    static constexpr int kAreas = 3;

private:
    unsigned long mStay;
    unsigned long mNextSwitch;
    int mSwitches = 0;
};
