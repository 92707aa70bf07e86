#include "cinema/Cinema/GfCinemaSound.h"

McAutoRefPtr<GcCinemaSound> GcCinemaSound::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaSound> table = McSLKManager::GetSLKFile<GcCinemaSound>(fileName);
    const McSLKVector<McSLKRecord> names = table->VectorRows(0);
    if (names.Count() == 0 || *names[0].Text(0) == 0)
        MrThrow(kFileBad, kNoQualifier);
    return table;
}

const char* GcCinemaSound::GetSound() const
{
    return VectorRows(0)[0].Text(0) + 1;
}
