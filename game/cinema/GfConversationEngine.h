#pragma once
// The conversation engine, as far as areas and input reach it: the current area's conversation
// table, loaded with the area and dropped with it, and the action key.

#include "cinema/GfConversationLoader.h"
#include "foundation/MfBaseString.h"

class McAction;

class GcConversationEngine {
public:
    virtual ~GcConversationEngine() = default;
    // The action key was pressed: starts or steps a conversation. The action is not read.
    virtual void ActionKeyPressed(const McAction*) {}

    // Loads "Root/Data/Conversations/<level>/<area>_CONV.slb" as the current table and prepares
    // its conversations. Never raises: a failure is written to the release log and a table that
    // cannot be read leaves the previous one current.
    void LoadConversation(const _McBaseString& level, const _McBaseString& area);
    // Drops the current table.
    void Cleanup() { mConvLoader = nullptr; }

    McAutoRefPtr<GcConversationLoader> mConvLoader;
};

// Made by the game's set-up and kept for the run.
inline GcConversationEngine* gConversationEngine = nullptr;
