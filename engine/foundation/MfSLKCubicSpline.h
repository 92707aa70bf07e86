#pragma once
// A table of cubic-spline curves (".slb"). The image holds a vector of curve records (point
// count, offset of the points, a 32-bit slot the file leaves 0); the points are (time, value)
// floats. Every curve is checked and prepared once, right after loading; the prepared data lives
// beside the image, owned by the table. Only a retiming of a curve's points writes the image.

#include "foundation/MfCubicSpline.h"
#include "foundation/MfSLKManager.h"

#include <vector>

class McSLKCubicSpline : public McSLKFile {
public:
    using Spline = McCubicSpline<float, float>;

    // The curve record's size in the image.
    static constexpr MtULong kSplineSize = 12;
    // Curves are numbered by a byte.
    static constexpr MtULong kMaxSplines = 255;

    explicit McSLKCubicSpline(const char* name) : McSLKFile(name) {}

    // A fresh, prepared copy of the table: kFileOpen when it is found nowhere, kFileBad when it
    // is damaged or breaks the limits of AfterConstruction.
    static McAutoRefPtr<McSLKCubicSpline> GetSLKFile(const char* name);

    // Reads and prepares every curve in index order. A table of more than 255 curves, a curve of
    // fewer than two points or points outside the image raise kFileBad.
    void AfterConstruction();

    MtULong GetCount() const { return MtULong(mSplines.size()); }
    // kOutOfRange for a number at or past the count.
    const Spline& GetSpline(MtULong number) const;
    Spline& GetSpline(MtULong number);

private:
    std::vector<Spline> mSplines;
};
