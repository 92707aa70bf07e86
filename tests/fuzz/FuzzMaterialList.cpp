// A material list from arbitrary bytes: the group lookup of a few names, short and long.
#include "render/MfDrawableMaterial.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const MtUInt8> list(data, size);
    for (const std::string& name :
         {std::string("skin"), std::string(), std::string(31, 'a'), std::string(40, 'a')})
        MrFindMaterialListGroup(list, name.c_str());
    return 0;
}
