/*
 * Fills the numbered sound slots from a table stored inside the sound archive. LoadGameSounds
 * empties the stores, makes sure the archive's directory is loaded, makes the archive the current
 * block file for the time of the load and calls Load. Load turns row n into a sound and hands it
 * to slot n, so skipped rows leave gaps and never shift the later ones.
 */
#include "Audio/GfSoundTableLoader.h"

#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfReleaseLog.h"
#include "platform/window/MfMessageBox.h"

#include <cstdlib>
#include <cstring>

namespace {

// The longest name the sound archive's reader takes.
constexpr std::size_t kLongestWaveName = 64;
constexpr int kInconsistentExitCode = 3;

// std::_Exit ends the process without running static destructors or exit handlers. The function
// returns only when sAbort is set and itself returns, which is why Load has a return after the
// call.
void AbortInconsistent()
{
    MrMessageBoxBeforeExit(kInconsistentExitCode, nullptr,
                           "Inconsistent sound data files.\n\nQuarvine will abort!", "Quarvine Error", MB_OK);
    __MrDebugMessageRelease("Sound table %s: more rows than the %u slots; the game ends",
                            GcSoundTableLoader::kFileName, unsigned(GcStaticSoundsPtrArray::kTableSize));
    if (GcSoundTableLoader::sAbort)
        GcSoundTableLoader::sAbort();
    else
        std::_Exit(kInconsistentExitCode);
}

} // namespace

MtLong GcSoundTableLoader::Load()
{
    const McSLKVector<McSLKRecord> rows = GetRows();
    // A count past the image is a damaged table, refused whole before any row is read.
    CheckRows(rows, kRowSize);
    McFixedStringTemplate<255> path;
    for (MtULong n = 0; n < rows.Count(); ++n) {
        // Checked row by row, so the slots are already filled when the first surplus row is met;
        // exactly kTableSize rows still pass.
        if (n >= GcStaticSoundsPtrArray::kTableSize) {
            AbortInconsistent();
            return 0;
        }
        const McSLKRecord row = rows[n];
        // The try block covers a single row, so a damaged one costs its own slot and the loop goes
        // on.
        try {
            const char* text = row.Text(0);
            if (*text == 0) {
                __MrDebugMessageRelease("Sound table: row %u has no name; its slot stays empty", unsigned(n));
                continue;
            }
            // The first character is skipped and only a prefix is compared: "xdummy7" counts as a
            // dummy row.
            const char* name = text + 1;
            if (std::strncmp(name, "dummy", 5) == 0)
                continue;
            path.Format("Root/data/sounds/%s", name);
            const bool hasExtension =
                path.size() >= 4 && std::strcmp(path.c_str() + path.size() - 4, ".wav") == 0;
            // A path without ".wav" is counted with four characters more. The folder prefix takes
            // 17, which leaves 43 for a name without extension and 47 for one with it.
            if (path.size() + (hasExtension ? 0 : 4) > kLongestWaveName) {
                __MrDebugMessageRelease("Sound table: the name of row %u is too long; its slot stays empty",
                                        unsigned(n));
                continue;
            }
            McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
            sound->InitThisSound(path, row.U8(4), 0xFFFF, true, true);
            sound->SetVolume(row.Float(8));
            GcStaticSoundsPtrArray::AddSoundToTable(sound, n);
        } catch (const McCatchMessage&) {
            __MrDebugMessageRelease("Sound table: row %u is damaged; its slot stays empty", unsigned(n));
        }
    }
    return 0;
}

void GcSoundTableLoader::LoadGameSounds()
{
    // Comes before the archive test, so that after a failure the slots are empty and playing by
    // number does nothing.
    GcStaticSoundsPtrArray::Init(false);
    McBlockFile& archive = GcBlockWaveReader::sSoundBlockFile;
    if (!archive.IsHeaderLoaded() && !archive.LoadHeader("Root/Data/Sounds/Sounds.blk")) {
        __MrDebugMessageRelease(
            "Sound archive Root/Data/Sounds/Sounds.blk cannot be read; the game runs silent");
        return;
    }
    // The table is a member of the sound archive.
    McBlockFile* const current = MrGetCurBlockFile();
    MrSetCurBlockFile(&archive);
    try {
        GetSLKFile(kFileName)->Load();
    } catch (const McCatchMessage&) {
        __MrDebugMessageRelease("Sound table %s is missing or damaged; the game goes on without it",
                                kFileName);
    }
    // Reached after a caught failure too, so later loads do not go on reading from the sound
    // archive.
    MrSetCurBlockFile(current);
}
