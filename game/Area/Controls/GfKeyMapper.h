#pragma once
// The game's keyboard and mouse mapping for the hero: 25 remappable bindings, each an action
// identifier (0xE3 to 0xFB) and a key code. Keys below 0xFC are virtual-key codes read
// through control triggers; 0xFC, 0xFD and 0xFE are mouse buttons 1 to 3, read once per
// frame from the game mouse. A binding's press, hold and release become key flags of the
// hero's move interpreter and calls of the script function "Input". Two presets (1: mouse
// and keyboard, 2: keyboard only) are kept in the settings file. Scripts rebind keys through
// the script class "GcKeyMapper".

#include "foundation/MfIdentifier.h"
#include "foundation/MfProcess.h"
#include "input/MfAction.h"
#include "script/osi/MfOSIClassName.h"

#include <array>

struct GtKeyMapper {
    MtULong mActionID = kNoIdentifier.mIdentifier;
    MtUInt16 mKey = 0;
};

class GcKeyMapper : public McProcess {
public:
    static constexpr MtULong kFirstAction = 0xE3;
    static constexpr MtULong kLastAction = 0xFB;
    static constexpr MtULong kActionKey = 0xE7;
    static constexpr MtULong kGlyphSpecial = 0xE8;
    static constexpr MtULong kJump = 0xE9;
    static constexpr MtULong kAttack = 0xEA;
    static constexpr MtULong kWheelBack = 0xEB;
    static constexpr MtULong kWheelForward = 0xEC;
    static constexpr MtULong kMouseButton3Action = 0xED;
    // Backslash's binding, a key that no editor types with: the developer's script switches the
    // cinema editor with it, and over the editor's scene it is the one that reaches the script.
    static constexpr MtULong kEditorKey = 0xFA;
    static constexpr MtULong kEscape = 0xFB;
    static constexpr MtUInt16 kMouseButton1 = 0xFC;
    static constexpr MtUInt16 kMouseButton2 = 0xFD;
    static constexpr MtUInt16 kMouseButton3 = 0xFE;
    static constexpr MtUInt16 kNoKey = 0xFF;
    static constexpr std::size_t kBindings = kLastAction - kFirstAction + 1;

    // The default bindings and their keyboard triggers in the default provider's
    // all-contexts tree. The triggers stay there after the key mapper goes.
    GcKeyMapper();

    // What the key mapper's callback actions call when they fire.
    void KeyPressed(const McAction* action);
    // The special cases of the actions 0xE7 to 0xEA; may replace the flag; always false.
    bool HandleKeyFlag(MtULong id, MtULong& flag, MeActionState state);
    // The mouse buttons and the wheel, once per frame; always true.
    bool Process(double time, double step) override;

    // Binds a new key to an action; an action identifier outside 0xE3 to 0xFB is ignored.
    void ReMapKey(MtULong id, MtUInt16 key, MtUInt8 mask);
    void SetUseContext(MtULong flag) { mUseContext = flag; }
    // The action's key; kNoKey for an action identifier outside 0xE3 to 0xFB.
    MtUInt16 GetKey(MtULong id) const;
    // Applies preset 1 or 2 (anything else acts as 1) and stores it in the settings file.
    void SetKeyOption(MtUInt8 option);
    MtUInt8 GetKeyOption() const { return mKeyOption; }
    MtUInt8 GetJumpState() const { return mJumpState; }
    void SetIgnoreRukInput(bool ignore) { mIgnoreRukInput = ignore; }

    std::array<GtKeyMapper, kBindings> mKeys;
    MtULong mUseContext = 4;
    MtUInt8 mJumpState = kEnd;
    MtUInt8 mKeyOption = 1;
    bool mIgnoreRukInput = false;
    // The action key went down outside the hero's camera modes (the press that ends a talk):
    // held on into them, it is not the hero's until it is let go.
    bool mActionKeyHeldElsewhere = false;
    // The flags of hero keys let go while the game stood (the focus lost with a key down, or a
    // pause): nothing reaches the hero while it stands, and they are cleared as it goes on.
    MtULong mHeldReleases = 0;

    // The hero key flags of the actions 0xE3 to 0xEA.
    static constexpr MtULong sKeyFlagMap[8] = {0x400, 0x800, 0x1000, 0x2000, 4, 0, 1, 0};

protected:
    // Applies one event of one binding to the hero and to the script's "Input".
    void ProcessKey(MtULong id, MeActionState state);
    void GiveBackHeldReleases();

private:
    void AddKeyTrigger(MtULong id, MtUInt16 key, MtUInt8 mask);
};

OSI_SCRIPT_CLASS(GcKeyMapper);
