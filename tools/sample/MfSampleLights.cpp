#include "tools/sample/MfSampleLights.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

constexpr MtULong kPointLight = 0x40;
constexpr MtULong kFlicker = 0x04;
constexpr MtULong kDirectionalLight = 0x80;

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
    BeginRows(image, 2);
    // The sun, from behind the hero's way and to its right, high; the game adds a dim light from
    // the other side.
    image.PutU32(0x73756E31); // 'sun1'
    for (float value : {-0.4f, -0.75f, -0.53f, 1.0f, 0.0f, 1.0f, 0.95f, 0.85f, 1.0f})
        image.PutFloat(value);
    image.PutU32(kDirectionalLight);
    // A flickering light under the gate's lintel.
    image.PutU32(0x666C6931); // 'fli1'
    for (float value : {o[0], o[1] + 7.0f, o[2] - 1196.0f, 1.0f, 25.0f, 1.0f, 0.75f, 0.4f, 1.0f})
        image.PutFloat(value);
    image.PutU32(kPointLight | kFlicker);
    return image.Bytes();
}

std::vector<MtUInt8> MrSampleSpotTable(const std::array<float, 3>& o)
{
    McSLKImageBuilder image;
    BeginRows(image, 1);
    // Straight down onto the foot of the ledge, where the crate lands.
    image.PutU32(0x73706F31); // 'spo1'
    for (float value : {o[0] + 7.0f, o[1] + 14.0f, o[2] - 1128.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.5f, 0.6f, 1.0f,
                        1.0f, 30.0f, 60.0f, 30.0f})
        image.PutFloat(value);
    return image.Bytes();
}
