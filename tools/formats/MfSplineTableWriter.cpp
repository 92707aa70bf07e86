/*
 * Writes all curve records with empty offsets, then patches each one as its points are appended.
 */
#include "tools/formats/MfSplineTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

std::vector<MtUInt8> MrSplineTableImage(const std::vector<MtSplineCurve>& curves)
{
    McSLKImageBuilder image;
    image.PutVector(MtULong(curves.size()), 8);
    std::vector<MtULong> pointFields;
    for (const MtSplineCurve& curve : curves) {
        // Keeps the place of the offset field, just past the count. Two curves fill bytes 8 to 31,
        // so the first points start at 32.
        pointFields.push_back(image.PutVector(MtULong(curve.size()), 0) + 4);
        image.PutU32(0);
    }
    for (std::size_t c = 0; c < curves.size(); ++c) {
        image.SetU32(pointFields[c], image.Size());
        for (const MtSplinePoint& point : curves[c]) {
            image.PutFloat(point.mTime);
            image.PutFloat(point.mValue);
        }
    }
    return image.Bytes();
}
