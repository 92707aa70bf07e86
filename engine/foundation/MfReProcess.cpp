/*
 * Steps the held process between a matched push and pop of the saved matrix.
 */
#include "foundation/MfReProcess.h"

#include "foundation/MfProcessManager.h"

bool McReProcess::Process(double time, double delta)
{
    gProcessManager->PushMatrix(mWorldMatrix);
    const bool done = mProcess->Process(time, delta);
    gProcessManager->PopMatrix();
    return done;
}
