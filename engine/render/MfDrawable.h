#pragma once
// The base of the engine's drawable resources (materials, models, textures): loaded once,
// then drawn and optimised through the drawing context. Results are 32-bit codes, 0 for
// success.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfDrawableContext.h"
#include "render/MfFastMatrix.h"

class McDrawable : public MxReferenceCountable {
public:
    // Non-zero once a load succeeded.
    virtual MtLong IsLoaded() { return mIsLoaded; }

    virtual MtULong Load(const char* path) = 0;
    virtual McAutoRefPtr<McDrawable> Clone() = 0;
    // Draws with count matrices at the game time; stage is the texture stage of a material
    // or texture and the frame of a model.
    virtual MtULong Draw(const McAutoRefPtr<McDrawableContext>& context, McFastMatrix* matrices,
                         MtULong count, float time, MtUInt8 stage) = 0;
    virtual MtULong Optimize(const McAutoRefPtr<McDrawableContext>& context) = 0;
    virtual MtULong GetReqMatrixCount(const McAutoRefPtr<McDrawableContext>& context) = 0;

    MtLong mIsLoaded = 0;
};
