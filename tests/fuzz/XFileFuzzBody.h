#pragma once
// The body shared by the X-file fuzz targets: parse the file and load every mesh in it; the
// only failure allowed is the engine's kFileBad error.

#include "platform/xfile/MfXFileParser.h"
#include "platform/xfile/MfXStandardTemplates.h"

#include "foundation/MfError.h"

#include <cstdlib>
#include <cstring>
#include <vector>

inline void MrXFuzzOneFile(const char* header, const MtUInt8* data, std::size_t size)
{
    static const McXTemplateSet standard =
        MrXParseFile(std::span(reinterpret_cast<const MtUInt8*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES), {})
            ->mTemplates;
    std::vector<MtUInt8> file(header, header + std::strlen(header));
    file.insert(file.end(), data, data + size);
    try {
        MrXParseFile(file, standard);
    } catch (const McCatchMessage& message) {
        if (message.mError != kFileBad)
            std::abort();
    }
}
