#pragma once
// What the conversation engine asks of its editor in edit mode. The editor lives in its own
// library over the game's: that library installs the maker at start-up, and a game without it
// never opens edit mode. The engine makes the editor the first time edit mode opens and keeps it
// alive through the shared object behind the face.

#include "base/MfTypes.h"
#include "foundation/MfReferenceCountable.h"

class GcConversationLoader;
struct GtConvChar;
struct GtConvInfo;
struct GtConversationCharacter;

// The command the editor leaves for the conversation engine; the engine treats any value above
// kRemoveConversation as no command.
enum GeFrameChange : MtUInt8 {
    kNoFrameChange = 0,
    kPrevFrame = 1,
    kNextFrame = 2,
    kExitEditor = 3,
    kPrevConversation = 4,
    kNextConversation = 5,
    kInsertFrame = 6,
    kAppendFrame = 7,
    kRemoveFrame = 8,
    kInsertConversation = 9,
    kAppendConversation = 10,
    kRemoveConversation = 11,
};

class GcConversationEditorFace {
public:
    // Makes an editor, hidden and bound to nothing; raises what its making raises.
    using Maker = GcConversationEditorFace* (*)();
    // Null until the editor library installs its maker.
    static inline Maker sMaker = nullptr;

    virtual ~GcConversationEditorFace() = default;

    // The shared object behind the face: holding it keeps the editor alive.
    virtual MxReferenceCountable& Shared() = 0;

    // Binds the editor to the table, the two speakers' records, the partner's entry and the
    // conversation; the frame follows with SetFrameNum.
    virtual void InitEditor(GcConversationLoader* loader, GtConversationCharacter* ruk,
                            GtConversationCharacter* partner, GtConvChar* convChar, GtConvInfo* convInfo) = 0;
    // Shows or hides the editor and schedules or unschedules its pass.
    virtual void SetActive(bool active) = 0;
    // The editor's pass over the mouse and its buttons, once a frame while editing.
    virtual bool Process(double time, double step) = 0;
    // Reports whether the frame's animation changed and the pending command, and clears both.
    virtual void GetEditorData(bool& changed, GeFrameChange& change) = 0;
    // Shows the current frame's settings on the buttons.
    virtual void InitFrame() = 0;
    // Shows n and makes frame n (from 1) of the bound conversation current.
    virtual void SetFrameNum(MtUInt8 n) = 0;
    // Shows n as the conversation's number.
    virtual void SetConvNum(MtUInt8 n) = 0;
};
