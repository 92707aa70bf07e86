// The area director's particle emitters made for the scripts, named by handles.
#include "Directors/GfAreaDirector.h"
#include "overlay/Particles/GfEmitter.h"

MtULong GcAreaDirector::CreateEmitter(MtULong emitterClass, float x, float y, float z)
{
    GcEmitter* emitter = GcEmitter::Create(emitterClass);
    emitter->Set({x, y, z}, true, nullptr);
    return emitter->GetHandle();
}

void GcAreaDirector::ReleaseEmitter(MtULong, MtULong handle)
{
    if (GcEmitter* emitter = GcEmitter::FromHandle(handle))
        GcEmitter::Release(&emitter, true);
}
