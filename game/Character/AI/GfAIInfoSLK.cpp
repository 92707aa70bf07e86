/*
 * Rejects an image too short for the fixed offsets that the accessors read without a check, and
 * copies the sprite name out as a string.
 */
#include "Character/AI/GfAIInfoSLK.h"

#include "foundation/MfReleaseLog.h"

#include <cstring>

void GcAIInfoSLK::AfterConstruction()
{
    // The record, then at least the trailer's count and marker.
    if (GetImageSize() < kRecordSize + 8) {
        __MrDebugMessageRelease("%s: %u bytes, an AI record needs %u", GetFileName().c_str(),
                                unsigned(GetImageSize()), unsigned(kRecordSize));
        MrThrow(kFileBad, kNoQualifier);
    }
}

std::string GcAIInfoSLK::ProjectileSprite() const
{
    const char* text = reinterpret_cast<const char*>(GetImage() + 33);
    // A full 32-character name has no NUL, so memchr gives null and the whole field is taken.
    const void* end = std::memchr(text, 0, kSpriteSize);
    return std::string(text, end ? static_cast<const char*>(end) - text : kSpriteSize);
}
