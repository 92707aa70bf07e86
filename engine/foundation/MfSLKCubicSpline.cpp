/*
 * Turns the curve records of a loaded table into prepared splines that read their points from the
 * image. GetSLKFile has the manager load and construct the table, which then calls
 * AfterConstruction; GetSpline hands out references into the finished list.
 */
#include "foundation/MfSLKCubicSpline.h"

McAutoRefPtr<McSLKCubicSpline> McSLKCubicSpline::GetSLKFile(const char* name)
{
    return McSLKManager::GetSLKFile<McSLKCubicSpline>(name);
}

void McSLKCubicSpline::AfterConstruction()
{
    mSplines.clear();
    // The stride is passed explicitly because a plain McSLKRecord has no kSize to default to.
    const McSLKVector<McSLKRecord> records(Root(), kSplineSize);
    if (records.Count() > kMaxSplines)
        MrThrow(kFileBad, kNoQualifier);
    // Built aside, so a bad curve leaves mSplines empty rather than half filled.
    std::vector<Spline> splines;
    splines.reserve(records.Count());
    for (MtULong i = 0; i < records.Count(); ++i) {
        const McSLKRecord record = records[i];
        const MtULong count = record.U32(0);
        const MtULong pointsAt = record.Follow(4).Offset();
        if (count < 2 || MtUInt64(pointsAt) + MtUInt64(count) * Spline::kPointSize > GetImageSize())
            MrThrow(kFileBad, kNoQualifier);
        splines.emplace_back(GetImage() + pointsAt, count);
    }
    mSplines = std::move(splines);
}

const McSLKCubicSpline::Spline& McSLKCubicSpline::GetSpline(MtULong number) const
{
    if (number >= mSplines.size())
        MrThrow(kOutOfRange, kNoQualifier);
    return mSplines[number];
}

McSLKCubicSpline::Spline& McSLKCubicSpline::GetSpline(MtULong number)
{
    return const_cast<Spline&>(static_cast<const McSLKCubicSpline*>(this)->GetSpline(number));
}
