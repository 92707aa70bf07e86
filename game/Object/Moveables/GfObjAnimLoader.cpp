#include "Object/Moveables/GfObjAnimLoader.h"

#include "foundation/MfLittleEndian.h"
#include "foundation/MfReleaseLog.h"

void GcObjAnimLoader::AfterConstruction()
{
    const McSLKRecord root = Root();
    const MtULong count = root.U32(8);
    // Checked once here, so that no later read can leave the image.
    const McSLKRecord records = root.Follow(12);
    // The records end where the relocation trailer (its offsets, their count, the marker)
    // begins; the load has checked that the trailer lies inside the image.
    const MtULong relocations = MrLoadLE32(GetImage() + GetImageSize() - 8);
    const MtULong end = GetImageSize() - 8 - 4 * relocations;
    const MtULong room = records.Offset() < end ? end - records.Offset() : 0;
    if (count > room / 4) {
        __MrDebugMessageRelease("%s: %u animations do not fit in %u bytes", GetFileName().c_str(),
                                unsigned(count), unsigned(room));
        MrThrow(kFileBad, kNoQualifier);
    }
}

McIdentifier GcObjAnimLoader::GetAnimID(const MtULong& index) const
{
    if (index >= GetSize())
        return kNoIdentifier;
    return McIdentifier(McSLKVector<MtULong>(Root().Record(8))[index]);
}
