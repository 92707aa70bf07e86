#pragma once
// The conversation engine, as far as input reaches it.

class McAction;

class GcConversationEngine {
public:
    virtual ~GcConversationEngine() = default;
    // The action key was pressed: starts or steps a conversation. The action is not read.
    virtual void ActionKeyPressed(const McAction*) {}
};

inline GcConversationEngine* gConversationEngine = nullptr;
