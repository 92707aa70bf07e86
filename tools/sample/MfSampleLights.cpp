#include "tools/sample/MfSampleLights.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

constexpr MtULong kPointLight = 0x40;
constexpr MtULong kFlicker = 0x04;

// Capacity (not read), count, then the rows' offset: the table form both light tables share.
MtULong BeginRows(McSLKImageBuilder& image, MtULong count)
{
    image.PutU32(count);
    const MtULong list = image.PutVector(count, 0);
    image.SetU32(list + 4, image.Size());
    return list;
}

} // namespace

std::vector<MtUInt8> MrSampleLightTable(const std::array<float, 3>& o)
{
    McSLKImageBuilder image;
    BeginRows(image, 1);
    image.PutU32(0x666C6931); // 'fli1'
    for (float value : {o[0], o[1] + 150.0f, o[2], 1.0f, 600.0f, 1.0f, 0.75f, 0.4f, 1.0f})
        image.PutFloat(value);
    image.PutU32(kPointLight | kFlicker);
    return image.Bytes();
}

std::vector<MtUInt8> MrSampleSpotTable(const std::array<float, 3>& o)
{
    McSLKImageBuilder image;
    BeginRows(image, 1);
    image.PutU32(0x73706F31); // 'spo1'
    for (float value : {o[0] - 300.0f, o[1] + 400.0f, o[2] + 300.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.5f, 0.6f,
                        1.0f, 1.0f, 30.0f, 60.0f, 300.0f})
        image.PutFloat(value);
    return image.Bytes();
}
