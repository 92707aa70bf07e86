#pragma once
// The group of objects that move on their own each frame (a process at priority 1), as far as
// the game's set-up and the area clean-up reach it.

#include "foundation/MfProcess.h"

class GcBAGroup : public McProcess {
public:
    bool Process(double time, double step) override;
    // Forgets the objects of the area that goes.
    static void ResetNodes();
};
