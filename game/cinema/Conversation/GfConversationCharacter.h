#pragma once
// The conversation character table "Root/Data/conv_Char.slb": per speaker the camera's framing
// values, its distances for the four shot sizes and its count of conversation animations.

#include "foundation/MfIdentifier.h"
#include "foundation/MfSLKManager.h"

#include <optional>

// One speaker's row.
struct _GtConvCharInfoSlk {
    McIdentifier charID;
    McIdentifier auxID;
    float lookHeight = 0.0f;
    float xcuDist = 0.0f;
    float cuDist = 0.0f;
    float midDist = 0.0f;
    float wideDist = 0.0f;
    float sideOffset = 0.0f;
    float depthOffset = 0.0f;
    MtUInt8 animCount = 0;
};

class GcConversationCharacter : public McSLKFile {
public:
    static constexpr MtULong kRowSize = 40;

    explicit GcConversationCharacter(const char* name) : McSLKFile(name) {}

    // A fresh image of the table; kFileOpen when it is found nowhere.
    static McAutoRefPtr<GcConversationCharacter> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcConversationCharacter>(path);
    }

    // Raises kFileBad when the rows leave the image.
    void Check() const;

    // The first row of the speaker; none when the table has no such row, or when its rows
    // leave the image (kFileBad is not raised to the conversation that asks).
    std::optional<_GtConvCharInfoSlk> GetCharInfo(MtULong id) const;
};
