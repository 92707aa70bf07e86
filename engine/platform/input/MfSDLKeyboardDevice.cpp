#include "platform/input/MfSDLKeyboardDevice.h"

#include "platform/input/MfSDLInput.h"

#include <cstring>

void McSDLKeyboardDevice::Read(void* data)
{
    const auto& keys = MrSDLInputState().keys;
    std::memcpy(data, keys.data(), keys.size());
}
