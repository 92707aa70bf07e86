// The HUD director's movies.
#include "Directors/GfHudDirector.h"

#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfFixedString.h"
#include "script/osi/MfOSICallBudget.h"

bool GcHudDirector::sCanPlayCinematic = true;
McAutoRefPtr<GcPreRenderCinema> GcHudDirector::sMainCinema;

void GcHudDirector::PlayCinematic(const _McBaseString& path, bool skippable)
{
    const McFixedStringTemplate<255> movie(path);
    if (!sCanPlayCinematic || !sMainCinema)
        return;
    // The movie plays to its end here, drawing its own frames: the script that asked for it is
    // not what the player waits on meanwhile.
    const McOSICallBudget::McTimeLeftOut playing;
    sMainCinema->Init();
    sMainCinema->LoadCinematic(movie, skippable);
    sMainCinema->Process(0.0, 0.0);
    KillCinematic();
}

void GcHudDirector::KillCinematic()
{
    if (sMainCinema)
        sMainCinema->UnLoadCinematic();
}
