/*
 * Serialises a prism outline as a 16-byte header and 8 bytes per vertex, in the order given, so
 * three vertices make 40 bytes and none leave just the header.
 */
#include "tools/collision/MfCollideWriter.h"

#include "tools/collision/MfBigEndianFields.h"

std::vector<MtUInt8> MrWriteCollide(float top, float bottom, const std::vector<MtCollideVertex>& vertices,
                                    MtULong leading)
{
    std::vector<MtUInt8> bytes;
    MrPutBig32(bytes, leading);
    MrPutBigFloat(bytes, top);
    MrPutBigFloat(bytes, bottom);
    MrPutBig32(bytes, MtULong(vertices.size()));
    for (const MtCollideVertex& v : vertices) {
        MrPutBigFloat(bytes, v.mX);
        MrPutBigFloat(bytes, v.mZ);
    }
    return bytes;
}
