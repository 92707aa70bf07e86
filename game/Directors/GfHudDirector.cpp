// The HUD director's movies.
#include "Directors/GfHudDirector.h"

#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfFixedString.h"

bool GcHudDirector::sCanPlayCinematic = true;
McAutoRefPtr<GcPreRenderCinema> GcHudDirector::sMainCinema;

void GcHudDirector::PlayCinematic(const _McBaseString& path, bool skippable)
{
    const McFixedStringTemplate<255> movie(path);
    if (!sCanPlayCinematic || !sMainCinema)
        return;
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
