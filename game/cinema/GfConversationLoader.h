#pragma once
// An area's conversation table: per partner the hero's and the partner's speaker keys, the
// partner object and its conversations, each with its frames.

#include "foundation/MfSLKManager.h"

class GcConversationLoader : public McSLKFile {
public:
    static constexpr MtULong kCharRowSize = 20;
    static constexpr MtULong kConvRowSize = 28;
    static constexpr MtULong kFrameRowSize = 24;

    explicit GcConversationLoader(const char* name) : McSLKFile(name) {}

    // A fresh image of the table; kFileOpen when it is found nowhere.
    static McAutoRefPtr<GcConversationLoader> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcConversationLoader>(path);
    }

    // Rebuilds the area's partners from this table. A table whose rows leave the image raises
    // kFileBad and leaves no partners.
    void InitConversation() const;
};
