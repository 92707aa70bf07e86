// The HUD director's movies.
#include "Directors/GfHudDirector.h"

#include "cinema/Cinema/GfPreRenderCinema.h"
#include "foundation/MfFixedString.h"
#include "platform/clock/MfTimeAside.h"

#include <optional>

bool GcHudDirector::sCanPlayCinematic = true;
McAutoRefPtr<GcPreRenderCinema> GcHudDirector::sMainCinema;

void GcHudDirector::PlayCinematic(const _McBaseString& path, bool skippable)
{
    const McFixedStringTemplate<255> movie(path);
    if (!sCanPlayCinematic || !sMainCinema)
        return;
    // The movie plays to its end here, drawing its own frames: the script that asked for it is
    // not what the player waits on meanwhile. A movie that could not be played or ended early
    // before is no movie the player watches: its time is the script's, so that a loop replaying
    // it is stopped as any other.
    std::optional<McTimeAside> playing;
    if (!sMainCinema->Failed(movie))
        playing.emplace();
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
