/*
 * Turns table rows into texture settings for areas, moveable objects and characters. The rows are
 * checked once when the table is loaded; after that GetRecord decodes a row and the loading
 * methods hand the result to the target, adding an animated texture where Apply allows it.
 */
#include "Directors/GfSpecTextureLoader.h"

#include "Area/GfArea.h"
#include "Character/GfCharacter.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfAnimTexture.h"

#include <cstring>

void GcSpecTextureLoader::AfterConstruction()
{
    MrGuard(
        [&] {
            // Each name is read once and thrown away, so that a bad one shows up at load and not
            // in GetRecord.
            CheckRows(Records(), kRecordSize);
            for (MtULong i = 0; i < GetSize(); ++i)
                Records()[i].Text(0);
        },
        [&](const McCatchMessage&) {
            __MrDebugMessageRelease("%s: the special textures run past the table's %u bytes",
                                    GetFileName().c_str(), unsigned(GetImageSize()));
            return true;
        });
}

// The index must be below GetSize(). With directory "a/b/data" and a cell holding a marker and
// "rock.dds", the path becomes "a/b/textures/rock.dds".
GcSpecTextureLoader::Record GcSpecTextureLoader::GetRecord(const char* directory, MtULong index) const
{
    const McSLKRecord row = Records()[index];
    const char* cell = row.Text(0);
    // The converter puts a marker before every text; an empty cell has none to skip.
    const McFixedStringTemplate<64> name(*cell ? cell + 1 : cell);
    const McFixedStringTemplate<255> whole(directory);
    const McFixedStringTemplate<255> parent(whole, 0, whole.length() > 5 ? whole.length() - 5 : 0);
    Record record;
    record.mPath.Format("%s/textures/%s", parent.c_str(), name.c_str());
    record.mTransparency = row.Float(4);
    record.mU = row.Float(8);
    record.mV = row.Float(12);
    // Only the low eight bits survive: 260 gives 4 frames and 256 gives none.
    record.mFrames = MtUInt8(row.U32(16));
    return record;
}

template <class Target> void GcSpecTextureLoader::Apply(const char* directory, Target* target) const
{
    // Leaving out the first letter matches both "Character" and "character".
    const bool animated = std::strstr(directory, "haracter") == nullptr;
    for (MtULong i = 0; i < GetSize(); ++i) {
        const Record record = GetRecord(directory, i);
        target->SetSpecialTexture(record.mPath, record.mTransparency, record.mU, record.mV);
        // A count whose low eight bits are zero would make an animation without frames.
        if (!animated || record.mFrames == 0)
            continue;
        // Drops a four-character extension, so "rock.dds" gives "rock"; the length test keeps the
        // unsigned subtraction from wrapping.
        const McFixedStringTemplate<255> base(record.mPath, 0,
                                              record.mPath.length() > 4 ? record.mPath.length() - 4 : 0);
        const McAutoRefPtr<McAnimTexture> texture = new McAnimTexture(record.mPath, base, record.mFrames);
        target->SetAnimTexture(texture);
    }
}

void GcSpecTextureLoader::LoadTextures(const char* directory, GcArea* target) const
{
    Apply(directory, target);
}

void GcSpecTextureLoader::LoadTextures(const char* directory, GcMoveableObj* target) const
{
    Apply(directory, target);
}

void GcSpecTextureLoader::LoadCharacterTextures(const char* directory, GcCharacter* character) const
{
    for (MtULong i = 0; i < GetSize(); ++i) {
        const Record record = GetRecord(directory, i);
        character->AddSpecialTexture(record.mPath, record.mTransparency, record.mU, record.mV);
    }
}
