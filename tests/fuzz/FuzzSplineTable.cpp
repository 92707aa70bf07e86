// A spline table from arbitrary bytes: the checks and preparation of every curve at load, then
// values and derivatives inside and beyond each curve's time range.
#include "MfFuzzFile.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfSLKCubicSpline.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("splines.slb", data, size);
    MrGuard([&] {
        McAutoRefPtr<McSLKCubicSpline> table = McSLKCubicSpline::GetSLKFile("Root/splines.slb");
        float sum = 0.0f;
        for (MtULong n = 0; n < table->GetCount(); ++n) {
            const McSLKCubicSpline::Spline& spline = table->GetSpline(n);
            const float first = spline.GetMinTime(), last = spline.GetMaxTime();
            for (float t : {first - 1.0f, first, 0.5f * (first + last), last, last + 1.0f})
                sum += spline.Interpolate(t) + spline.GetFirstDerivative(t);
        }
        (void)sum;
    });
    MrInitFileManager(true);
    return 0;
}
