/*
 * Builds the three table paths through one shared helper, which logs and returns an empty string
 * at the first identifier text it refuses, and otherwise puts the executable's folder and "/Data/"
 * in front of the relative path.
 */
#include "editor/Tables/GfEditorTablePath.h"

#include "foundation/MfReleaseLog.h"
#include "platform/win32/MfModule.h"

#include <cstring>
#include <initializer_list>

namespace {

bool IsNamePart(const char* text)
{
    // Only the whole texts "." and ".." are refused; dots inside a longer name, as in "a.b", pass.
    if (!*text || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0)
        return false;
    for (const char* c = text; *c; ++c)
        // Read as unsigned so that letters beyond ASCII stay allowed.
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
            return false;
    return true;
}

// The data folder's path followed by the pieces, or empty when an identifier text is refused.
std::string DataPath(std::initializer_list<const char*> identifiers, const std::string& relative)
{
    for (const char* identifier : identifiers) {
        if (!IsNamePart(identifier)) {
            __MrDebugMessageRelease("Editor table %s is not saved: \"%s\" cannot be part of a file name",
                                    relative.c_str(), identifier);
            return {};
        }
    }
    return MrExecutableDirectory() + "/Data/" + relative;
}

} // namespace

std::string GrSubtitleTablePath(const char* level, const char* cinema)
{
    // The texts are joined before DataPath checks them, so neither may be null, and a refused one
    // reaches only the log.
    return DataPath({level, cinema}, std::string("Cinematics/") + level + "/" + cinema + "_text");
}

std::string GrSoundTablePath(const char* level, const char* area)
{
    // Level "L1" and area "A2" give "Levels/L1/A2/A2_sounds" below the data folder.
    return DataPath({level, area}, std::string("Levels/") + level + "/" + area + "/" + area + "_sounds");
}

std::string GrConversationTablePath(const char* level, const char* area)
{
    return DataPath({level, area}, std::string("Conversations/") + level + "/" + area + "_CONV");
}
