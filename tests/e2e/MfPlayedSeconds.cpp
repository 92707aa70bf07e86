/*
 * Sums the step of every frame into one total for the process, which a new count sets back to
 * zero.
 */
#include "tests/e2e/MfPlayedSeconds.h"

#include "foundation/MfProcessManager.h"

namespace {

double sPlayed = 0.0;

class McStepCount : public McProcess {
public:
    bool Process(double, double delta) override
    {
        sPlayed += delta;
        return true;
    }
};

} // namespace

void MrCountPlayedSeconds()
{
    sPlayed = 0.0;
    // Without a process manager nothing is registered and the total stays 0.
    if (gProcessManager)
        gProcessManager->AddProcess(new McStepCount, McProcessManager::kPriority0);
}

double MrPlayedSeconds()
{
    return sPlayed;
}
