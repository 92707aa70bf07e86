/*
 * Serialises bounding spheres as a 32-bit count and one 20-byte record each, in the order given,
 * so two spheres make 44 bytes and none make 4.
 */
#include "tools/collision/MfSpheresWriter.h"

#include "tools/collision/MfBigEndianFields.h"

std::vector<MtUInt8> MrWriteSpheres(const std::vector<GtSphereRecord>& spheres)
{
    std::vector<MtUInt8> bytes;
    MrPutBig32(bytes, MtULong(spheres.size()));
    for (const GtSphereRecord& sphere : spheres) {
        MrPutBigFloat(bytes, sphere.mRadius);
        MrPutBig32(bytes, sphere.mBoneID.mIdentifier);
        MrPutBigFloat(bytes, sphere.mCenter.mX);
        MrPutBigFloat(bytes, sphere.mCenter.mY);
        MrPutBigFloat(bytes, sphere.mCenter.mZ);
    }
    return bytes;
}
