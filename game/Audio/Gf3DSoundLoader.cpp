/*
 * Turns an area's sound table into looping, positioned sounds that fade in. CreateAreaSounds loads
 * the table and hands it to CreateSounds, which checks a row, builds and places its sound,
 * registers it with the area's static sounds and only then starts the fade. Damage is contained at
 * two levels: a bad row costs that one sound, while an error that leaves CreateSounds or the
 * loading ends the work for this area without reaching the caller. The area records appended on
 * the way tell the caller which sounds were made.
 */
#include "Audio/Gf3DSoundLoader.h"

#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "foundation/MfLooseFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <cmath>

namespace {

// Cut toward zero; a value no integer holds counts as silence (0).
MtLong TruncatedVolume(float volume)
{
    // Converting a float outside the integer's range is undefined, so the range is checked first;
    // 2.0e9 lies below the 32-bit limit of 2147483647. For example, -1500.7 gives -1500, and NaN
    // or infinity gives 0.
    return std::isfinite(volume) && std::fabs(volume) < 2.0e9f ? MtLong(volume) : 0;
}

} // namespace

MtLong Gc3DSoundLoader::CreateSounds(McIdentifier areaID, std::vector<_GcAreaInfo>& areaInfo)
{
    const McSLKVector<McSLKRecord> rows = GetSounds();
    McAutoRefPtr<Gc3DSound> sound;
    for (MtULong n = 0; n < rows.Count(); ++n) {
        McSLKRecord row(nullptr, 0, 0);
        try {
            row = rows[n];
        } catch (const McCatchMessage&) {
            // Rows lie one after another: once one runs out of the table, so do all after it.
            __MrDebugMessageRelease("Area sounds of %s: rows from %u lie outside the table",
                                    GetFileName().c_str(), unsigned(n));
            break;
        }
        try {
            // The value is dropped on purpose: this reads the row's last field, bytes 64 to 67, so
            // a row cut short throws here, before a sound is made. The reads after the try block
            // all lie at or before this offset.
            row.Float(64);
            const char* name = row.Text(0);
            // The name is used from its second character on, so an empty one must be refused
            // before name + 1 steps past its terminator.
            if (*name == 0)
                MrThrow(kFileBad);
            sound = new Gc3DSound;
            sound->InitThisSound(McFixedStringTemplate<255>(name + 1), row.U8(8), row.U32(12), false, false);
        } catch (const McCatchMessage&) {
            __MrDebugMessageRelease("Area sounds of %s: row %u is damaged and skipped", GetFileName().c_str(),
                                    unsigned(n));
            // The number counts rows and not sounds, so a skipped row leaves a gap: with row 3
            // damaged, "0002" is followed by "0004" and later sounds keep their identifiers.
            continue;
        }
        // Silence is set before the sound is shown and processed, so that the fade below starts
        // from 0 and not from full loudness.
        sound->SetVolume(0.0f);
        sound->SetFrequency(row.S32(20));
        sound->SetPosition(row.Float(24), row.Float(28), row.Float(32));
        sound->SetConeOrientation(row.Float(36), row.Float(40), row.Float(44));
        sound->SetConeAngles(row.S32(48), row.S32(52));
        sound->SetConeOutsideVolume(TruncatedVolume(row.Float(56)));
        sound->SetMinDistance(row.Float(60));
        sound->SetMaxDistance(row.Float(64));
        McFixedStringTemplate<255> number;
        number.Format("%04d", int(n));
        const McIdentifier id = McMLOSIFoundation::StringToIdentifier(number);
        row.SetU32(4, id.mIdentifier);
        GcStaticSoundsPtrArray::AddSound(sound, id, areaID);
        GcStaticSoundsPtrArray::ShowSound(id, areaID);
        // This first pass takes no time and comes after the placing, so the position, cone and
        // distances are set before it runs.
        sound->Process(0.0, 0.0);
        sound->DriftToVolume(row.Float(16), 2.0f);
        areaInfo.push_back({id, GcStaticSoundsPtrArray::kStaticSounds});
    }
    return 0;
}

void Gc3DSoundLoader::CreateAreaSounds(const char* level, const char* area, McIdentifier areaID,
                                       std::vector<_GcAreaInfo>& areaInfo)
{
    const McFixedStringTemplate<128> fileName = FileName(level, area);
    try {
        McAutoRefPtr<Gc3DSoundLoader> table;
        {
            // The soundscape editor saves the table there; the sounds' own files still come
            // from the archives.
            const McLooseFileScope looseFirst(fileName.c_str());
            table = GetSLKFile(fileName.c_str());
        }
        table->CreateSounds(areaID, areaInfo);
    } catch (const McCatchMessage& error) {
        // A table that cannot be opened is normal for an area without placed sounds and stays
        // silent; other errors are logged. None is passed on to the caller.
        if (!(error.mError == kFileOpen))
            __MrDebugMessageRelease("Area sounds %s are damaged; the area has no placed sounds",
                                    fileName.c_str());
    }
}
