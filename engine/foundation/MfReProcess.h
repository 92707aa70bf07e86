#pragma once
// A one-shot process that repeats another process's step later in the frame, under the
// world matrix that was current when the repeat was asked for.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfProcess.h"

class McReProcess : public McProcess {
public:
    McReProcess(const McMatrix& worldMatrix, McProcess* process)
        : mWorldMatrix(worldMatrix), mProcess(process)
    {
    }

    bool Process(double time, double delta) override;

    McMatrix mWorldMatrix;
    McAutoRefPtr<McProcess> mProcess;
};
