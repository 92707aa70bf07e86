// Image decoders and the texture loader on arbitrary bytes: no crash, no overrun, a failed
// decode never leaves a texture, and what decodes has the size its header gives.

#include <cstdlib>

#include "platform/d3d/MfD3DXTexture.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "platform/image/MfDecodedImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    McDecodedImage image;
    const MeImageError error = MrDecodeImage(data, size, image);
    if (error != MeImageError::kNone && !image.mLevels.empty())
        std::abort();
    UINT width = 0, height = 0;
    const MeImageError sized = MrReadImageSize(data, size, width, height);
    if (error == MeImageError::kNone &&
        (sized != MeImageError::kNone || width != image.Width() || height != image.Height()))
        std::abort();

    static McRecordingDevice* device = [] {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        return new McRecordingDevice(parameters);
    }();
    IDirect3DTexture8* texture = nullptr;
    const HRESULT result = D3DXCreateTextureFromFileInMemory(device, data, UINT(size), &texture);
    if (FAILED(result) != (texture == nullptr))
        std::abort();
    if (texture != nullptr)
        texture->Release();
    return 0;
}
