#include "cinema/Cinema/GfCinemaSound.h"

McAutoRefPtr<GcCinemaSound> GcCinemaSound::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaSound> table = McSLKManager::GetSLKFile<GcCinemaSound>(fileName);
    // Read once here, so that a damaged first name refuses the table rather than the playback.
    (void)table->GetSound();
    return table;
}

const char* GcCinemaSound::GetSound() const
{
    const McSLKVector<McSLKRecord> names = VectorRows(0);
    if (names.Count() == 0)
        return nullptr;
    // The leading character may be a NUL, so the name's own end is looked for past it; a read
    // outside the image raises kFileBad.
    const McSLKRecord text = names[0].Follow(0);
    MtULong at = 1;
    while (text.U8(at) != 0)
        ++at;
    return names[0].Text(0) + 1;
}
