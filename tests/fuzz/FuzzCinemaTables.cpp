// A cut-scene's five tables from arbitrary bytes: each track loaded from the same file, and what
// playback reads without a game (the camera's keys and length, the characters' and objects' keys
// at chosen times, the soundtrack's name, the subtitles' records) read in full.
#include "MfFuzzFile.h"

#include "cinema/Cinema/GfCinemaCamera.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "cinema/Cinema/GfCinemaObject.h"
#include "cinema/Cinema/GfCinemaSound.h"
#include "cinema/Cinema/GfCinemaText.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

#include <cstring>

namespace {

constexpr double kTimes[] = {-1.0, 0.0, 0.5, 3.9, 1.0e9};

void ReadKeys(const McSLKVector<McSLKRecord>& keys)
{
    for (const double t : kTimes)
        if (const MtLong chosen = GcCinemaObject::ChooseKey(keys, t); chosen >= 0)
            (void)keys[MtULong(chosen)].Float(24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("track.slb", data, size);
    MrGuard([] {
        const McAutoRefPtr<GcCinemaCamera> camera = GcCinemaCamera::GetSLKFile("Root/track.slb");
        (void)camera->GetDuration();
        (void)camera->GetViewAngle();
        const McSLKVector<McSLKRecord> keys = camera->GetKeys();
        for (const double t : kTimes)
            if (const MtLong chosen = camera->ChooseKey(t); chosen >= 0)
                (void)keys[MtULong(chosen)].Float(24);
    });
    MrGuard([] {
        const McAutoRefPtr<GcCinemaCharacter> characters = GcCinemaCharacter::GetSLKFile("Root/track.slb");
        const McSLKVector<McSLKRecord> rows = characters->GetRows();
        for (MtULong r = 0; r < rows.Count(); ++r)
            ReadKeys(McSLKVector<McSLKRecord>(rows[r].Record(20), GcCinemaCharacter::kKeySize));
    });
    MrGuard([] {
        const McAutoRefPtr<GcCinemaObject> objects = GcCinemaObject::GetSLKFile("Root/track.slb");
        const McSLKVector<McSLKRecord> entries = objects->GetObjects();
        for (MtULong e = 0; e < entries.Count(); ++e)
            ReadKeys(McSLKVector<McSLKRecord>(entries[e].Record(8), GcCinemaObject::kKeySize));
    });
    MrGuard([] {
        if (const char* music = GcCinemaSound::GetSLKFile("Root/track.slb")->GetSound())
            (void)std::strlen(music);
    });
    MrGuard([] {
        const McAutoRefPtr<GcCinemaText> text = GcCinemaText::GetSLKFile("Root/track.slb");
        (void)text->GetLabel();
        (void)text->GetIdx();
        text->InitText();
        for (const double t : kTimes)
            (void)GcCinemaText::GetCurrentText(t);
    });
    gCinemaTexts.clear();
    MrInitFileManager(true);
    return 0;
}
