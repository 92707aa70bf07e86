// The script class "GcCinemaEngine": scripts make cut-scene players, load, play and stop scenes.
#include "cinema/Cinema/GfCinemaEngine.h"

#include "script/osi/MfOSIBinding.h"

namespace {

GcCinemaEngine* Create()
{
    return new GcCinemaEngine;
}

void Load(GcCinemaEngine* engine, _McBaseString name)
{
    engine->Load(name);
}

MtLong IsPlaying(GcCinemaEngine* engine)
{
    return engine->IsPlaying() ? 1 : 0;
}

void SetNextArea(GcCinemaEngine* engine, MtULong area)
{
    engine->SetNextArea(area);
}

void StartAtTime(GcCinemaEngine* engine, float seconds)
{
    engine->StartAtTime(seconds);
}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcCinemaEngine", name);
}

// Registered in this order when the program's static objects are built.
const struct McCinemaEngineScriptClass {
    McCinemaEngineScriptClass()
    {
        Add<&Create>("Create");
        Add<&Load>("Load");
        Add<&GcCinemaEngine::Play>("Play");
        Add<&GcCinemaEngine::Stop>("Stop");
        Add<&IsPlaying>("IsPlaying");
        Add<&SetNextArea>("SetNextArea");
        Add<&StartAtTime>("StartAtTime");
        Add<&GcCinemaEngine::StartAtFrame>("StartAtFrame");
    }
} theCinemaEngineScriptClass;

} // namespace

void GrLinkCinemaEngineScript() {}
