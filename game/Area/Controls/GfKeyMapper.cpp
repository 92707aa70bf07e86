/*
 * Turns keys, mouse buttons and the wheel into the hero's key flags and into calls of the script's
 * "Input". Keyboard keys arrive through triggers that call KeyPressed, the mouse is polled by
 * Process, and both paths meet in ProcessKey. That method serves the hero first and then decides
 * from the camera mode whether the script hears of the key. mKeys holds one key per action, and
 * codes from kMouseButton1 on have no trigger. Releases that come while the game stands are kept
 * in mHeldReleases and applied once it runs again.
 */
#include "Area/Controls/GfKeyMapper.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfTriggerManager.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr McIdentifier kKeyboard{MrFourCC("cnt1")};
constexpr MtUInt16 kW = 0x57, kS = 0x53, kA = 0x41, kD = 0x44;
constexpr MtUInt16 kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;
constexpr MtUInt16 kSpace = 0x20, kCtrl = 0x11, kQ = 0x51, kTab = 0x09, kShift = 0x10;
constexpr MtUInt8 kHoldMask = 7;
constexpr MtUInt8 kPressMask = 2;

// The default key of each binding, action 0xE3 first.
constexpr MtUInt16 kDefaultKeys[GcKeyMapper::kBindings] = {
    kW,
    kS,
    kA,
    kD,
    kSpace,
    kCtrl,
    GcKeyMapper::kMouseButton2,
    GcKeyMapper::kMouseButton1,
    kQ,
    kTab,
    kShift,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    0x30,
    0xBD,
    0xBB,
    0xDC,
    0x1B,
};

bool IsHeroAction(MtULong id)
{
    // Tests the upper end only. Callers index sKeyFlagMap with id - kFirstAction, so the id has to
    // be kFirstAction or higher already.
    return id <= GcKeyMapper::kAttack;
}

bool IsAction(MtULong id)
{
    return id >= GcKeyMapper::kFirstAction && id <= GcKeyMapper::kLastAction;
}

// flag may combine several bits, as it does for the held releases. Without a hero or a move
// interpreter there is nothing to clear.
void ClearFlag(MtULong flag)
{
    if (GcGame::sRuk && GcGame::sRuk->GetMoveInterpreter())
        GcGame::sRuk->GetMoveInterpreter()->mActiveKeyFlags &= ~flag;
}

// No camera counts as follow mode, so the keys then act as they do in normal play.
MtUInt8 CameraMode()
{
    return GcGame::sCamera ? GcGame::sCamera->mCameraAIMode : MtUInt8(GcZorvCamera::kFollowMode);
}

// The camera modes in which even the escape key stays away from the script.
bool IsScriptedCameraMode(MtUInt8 mode)
{
    return mode == GcZorvCamera::kConversationMode || mode == GcZorvCamera::kSplineMode ||
           mode == GcZorvCamera::kSplineLookMode || mode == GcZorvCamera::kInterpolateMode;
}

// The cinema editor's scene holds the camera, playing or paused, while the developer still works
// the editor: its key, which the script closes the editor with, answers in every state of the
// scene, and the other keys stay away from the script, so that neither the other editors' keys
// nor Escape's pause act over the scene.
bool EditorSceneHoldsTheGame()
{
    const GcCinemaEngine* scene = GcCinemaEngine::SceneHoldingTheGame();
    return scene && scene->mEditorActive;
}

// Calls the script's "Input" with the keyboard's controller, the action and its state (any
// state but a start or a continuation as an end).
void CallInput(MtULong id, MeActionState state)
{
    if (!GcGame::sVM)
        return;
    const MtLong scriptState = state == kStart || state == kContinuous ? state : kEnd;
    GcGame::sVM->Call("Input", CreateVariant(kKeyboard.mIdentifier), CreateVariant(id),
                      CreateVariant(scriptState));
}

} // namespace

GcKeyMapper::GcKeyMapper()
{
    // The position in the table decides the action: entry 4, kSpace, belongs to 0xE3 + 4 = 0xE7.
    // Lookups elsewhere use id - kFirstAction as the index, so the entries cannot be reordered on
    // their own.
    for (std::size_t i = 0; i < kBindings; ++i)
        mKeys[i] = GtKeyMapper{MtULong(kFirstAction + i), kDefaultKeys[i]};

    // The four movement actions get two triggers each, a letter and an arrow key, although mKeys
    // records just the letter. Jump and attack are absent because their default keys are mouse
    // buttons, which Process polls.
    const struct {
        MtULong id;
        MtUInt16 key;
        MtUInt8 mask;
    } kTriggers[] = {
        {0xE3, kW, kHoldMask},           {0xE4, kS, kHoldMask},
        {0xE5, kA, kHoldMask},           {0xE6, kD, kHoldMask},
        {0xE3, kUp, kHoldMask},          {0xE4, kDown, kHoldMask},
        {0xE5, kLeft, kHoldMask},        {0xE6, kRight, kHoldMask},
        {kActionKey, kSpace, kHoldMask}, {kGlyphSpecial, kCtrl, kPressMask},
    };
    for (const auto& trigger : kTriggers)
        AddKeyTrigger(trigger.id, trigger.key, trigger.mask);
    // The remaining actions have one key each, taken from the table filled above.
    for (MtULong id = kWheelBack; id <= kLastAction; ++id)
        AddKeyTrigger(id, mKeys[id - kFirstAction].mKey, kPressMask);
}

// The trigger carries the action's id as its own identifier, which is what lets ReMapKey find and
// remove it later. The action calls back into this object, so the key mapper has to outlive its
// triggers.
void GcKeyMapper::AddKeyTrigger(MtULong id, MtUInt16 key, MtUInt8 mask)
{
    McInputDriver* keyboard = GrChooseDriver(kKeyboard);
    McInputElement* element = keyboard ? keyboard->GetElement(McIdentifier(key)) : nullptr;
    auto* action = new McCallbackAction<GcKeyMapper>(McIdentifier(id), mask, this, &GcKeyMapper::KeyPressed);
    McTriggerManager::AddTrigger(new McControlTrigger(McIdentifier(id), action, element), kAllContexts,
                                 kDefaultContextProvider, false);
}

void GcKeyMapper::KeyPressed(const McAction* action)
{
    ProcessKey(action->mID.mIdentifier, action->mState);
}

// Takes one key event through the hero and then the script. Nothing but Escape gets to the script
// while the game stands or there is no hero.
void GcKeyMapper::ProcessKey(MtULong id, MeActionState state)
{
    GcRuk* hero = GcGame::sRuk;
    if (GcGame::GameStands() || !hero) {
        // A hero key let go in this state is only noted. Dropping the release would leave its flag
        // active after the game resumes, with no further event to clear it.
        if (id == kEscape)
            CallInput(id, state);
        else if (state == kEnd && hero && IsHeroAction(id))
            mHeldReleases |= sKeyFlagMap[id - kFirstAction];
        return;
    }
    // Old releases are applied before the new event; the other way round, they could clear a flag
    // that this very key press has just raised.
    GiveBackHeldReleases();
    // Taken before the handling, because the action key can reach the conversation engine below
    // and the camera may be in another mode afterwards.
    const MtUInt8 before = CameraMode();
    const bool heroMode = before == GcZorvCamera::kFollowMode || before == GcZorvCamera::kManualMode;
    // Remembers that this press began outside the hero's camera modes. If the camera returns to
    // the hero while the key is still down, the continuing states are swallowed and the release
    // resets the mark, so the press that served a conversation does not also make the hero act.
    // Each new start sets the mark afresh.
    if (id == kActionKey && state == kStart)
        mActionKeyHeldElsewhere = !heroMode;
    if (heroMode && IsHeroAction(id)) {
        MtULong flag = sKeyFlagMap[id - kFirstAction];
        if (id == kActionKey && mActionKeyHeldElsewhere) {
            if (state == kEnd)
                mActionKeyHeldElsewhere = false;
        } else if (mIgnoreRukInput && id != kAttack) {
            // Presses are dropped while the hero's input is ignored, but a release still clears
            // its flag, so a key held since before that does not stay active.
            if (state == kEnd)
                ClearFlag(flag);
        } else {
            // May replace flag, so it has to run before the hero sees it.
            HandleKeyFlag(id, flag, state);
            // The hero gets the first chance at the flag. If he declines, it is cleared on release
            // or raised in the move interpreter on the other states.
            if (!hero->HandleKeyFlag(flag, state, 0.0f)) {
                if (state == kEnd)
                    ClearFlag(flag);
                else if (hero->GetMoveInterpreter())
                    hero->GetMoveInterpreter()->ActivateKeyFlag(flag);
            }
        }
    } else if (id == kActionKey) {
        // Outside the hero's modes the action key still goes through HandleKeyFlag, because that
        // is where the conversation engine learns of the press. The flag itself goes no further.
        MtULong flag = sKeyFlagMap[id - kFirstAction];
        HandleKeyFlag(id, flag, state);
    } else if (state == kEnd && IsHeroAction(id)) {
        // A key pressed in a hero mode and let go after the camera has changed would otherwise
        // leave its flag on.
        ClearFlag(sKeyFlagMap[id - kFirstAction]);
    }

    // The handling above may have moved the camera on.
    const MtUInt8 after = CameraMode();
    if (EditorSceneHoldsTheGame()) {
        if (id == kEditorKey)
            CallInput(id, state);
    } else if (before == GcZorvCamera::kFollowMode && after == GcZorvCamera::kFollowMode &&
               !hero->IsHanging() && !hero->IsPlayingAnim(kLiftSlot)) {
        // The camera must follow the hero both before and after the handling. A press that moves
        // the camera from follow to conversation mode is therefore not sent to the script as well,
        // not even if it is Escape.
        CallInput(id, state);
    } else if (!IsScriptedCameraMode(after) && id == kEscape) {
        CallInput(id, state);
    }
}

// Clears all releases gathered while the game stood in one step, then empties the mask so that
// they are not applied again to keys pressed later.
void GcKeyMapper::GiveBackHeldReleases()
{
    if (mHeldReleases == 0)
        return;
    ClearFlag(mHeldReleases);
    mHeldReleases = 0;
}

// Adjusts the flag for the few actions whose effect depends on the state of the game; the others
// keep the one from sKeyFlagMap. The outcome reaches ProcessKey through the flag reference.
bool GcKeyMapper::HandleKeyFlag(MtULong id, MtULong& flag, MeActionState state)
{
    switch (id) {
    case kActionKey:
        flag = mUseContext;
        // Only the start of a press is reported, so holding the key does not advance a
        // conversation again and again. In script camera mode the engine is not told.
        if (state == kStart && CameraMode() != GcZorvCamera::kScriptMode && gConversationEngine) {
            McAutoRefPtr<McAction> pressed(new McAction(McIdentifier(kActionKey), kHoldMask));
            gConversationEngine->ActionKeyPressed(pressed);
        }
        break;
    case kGlyphSpecial:
        if (GcGame::sRuk->GlyphDone())
            flag = 0x200;
        break;
    case kJump:
        mJumpState = state;
        break;
    case kAttack:
        // The special attack is asked first and wins over ammunition. With neither, the flag from
        // the map stands.
        if (GcGame::sRuk->UseSpecialAttack(state))
            flag = 0x100;
        else if (GcSaver::sAmmoCount != 0)
            flag = 0x80;
        break;
    default:
        break;
    }
    return false;
}

// Polls the mouse and feeds ProcessKey with the same kinds of events that the keyboard triggers
// deliver.
bool GcKeyMapper::Process(double, double)
{
    // Lasts the whole run, as the one key mapper does.
    static MtUInt16 sLastMouseButtons = 0;
    // Leaves before the button state is updated. A button held when the game stops and let go
    // meanwhile is still marked as down, so the first pass afterwards sends its kEnd.
    if (GcGame::GameStands())
        return true;
    GiveBackHeldReleases();
    float x = 0.0f;
    float y = 0.0f;
    MtUInt16 buttons = 0;
    GcMouseDriver::GetMouseData(x, y, buttons);
    for (const GtKeyMapper& binding : mKeys) {
        const MtULong id = binding.mActionID;
        MtUInt16 bit = 0;
        // kMouseButton3Action answers to the third button whatever key it has, unless it is bound
        // to button 1 or 2, which are tested first.
        if (binding.mKey == kMouseButton1)
            bit = 1;
        else if (binding.mKey == kMouseButton2)
            bit = 2;
        else if (binding.mKey == kMouseButton3 || id == kMouseButton3Action)
            bit = 4;
        if (bit) {
            // The change since the last pass gives the state: up then down is kStart, down twice
            // is kContinuous, down then up is kEnd, and up twice sends nothing.
            const bool now = (buttons & bit) != 0;
            const bool before = (sLastMouseButtons & bit) != 0;
            if (now)
                ProcessKey(id, before ? kContinuous : kStart);
            else if (before)
                ProcessKey(id, kEnd);
        } else if (id == kWheelForward) {
            // A wheel movement has no release, so a kStart is all that is sent, with no kEnd to
            // follow.
            if (GcMouseDriver::GetMouseWheelMovement() > 0.0f)
                ProcessKey(id, kStart);
        } else if (id == kWheelBack) {
            if (GcMouseDriver::GetMouseWheelMovement() < 0.0f)
                ProcessKey(id, kStart);
        }
    }
    // Stored after the loop, so that several actions bound to one button all see the same change.
    sLastMouseButtons = buttons;
    return true;
}

// Moves an action to another key and keeps triggers and table in step. Ids outside the action
// range are ignored.
void GcKeyMapper::ReMapKey(MtULong id, MtUInt16 key, MtUInt8 mask)
{
    if (!IsAction(id))
        return;
    GtKeyMapper& binding = mKeys[id - kFirstAction];
    // Comes before the mask is looked at, so a call that names the present key changes nothing,
    // even with a different mask.
    if (binding.mKey == key)
        return;
    // Only a keyboard key has a trigger to take away, and only a keyboard key gets a new one
    // below. Going from a mouse button to a key just adds, the reverse just removes.
    if (binding.mKey < kMouseButton1)
        if (McTriggerTree* tree =
                McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false))
            tree->RemoveTrigger(McIdentifier(id));
    if (key < kMouseButton1)
        AddKeyTrigger(id, key, mask);
    binding.mKey = key;
}

MtUInt16 GcKeyMapper::GetKey(MtULong id) const
{
    return IsAction(id) ? mKeys[id - kFirstAction].mKey : kNoKey;
}

// Switches seven actions between two layouts; the other actions keep their keys. Option 1 includes
// the mouse buttons and lets the camera use the mouse, option 2 does neither, and any other value
// counts as 1. The saver receives the corrected option.
void GcKeyMapper::SetKeyOption(MtUInt8 option)
{
    mKeyOption = option == 1 || option == 2 ? option : 1;
    const bool mouse = mKeyOption == 1;
    GcZorvCamera::sCameraUseMouse = mouse;
    ReMapKey(kActionKey, mouse ? kSpace : 0x6B, kHoldMask);
    ReMapKey(kAttack, mouse ? kMouseButton1 : 0x60, kHoldMask);
    ReMapKey(kJump, mouse ? kMouseButton2 : 0x6C, kHoldMask);
    ReMapKey(kGlyphSpecial, mouse ? kCtrl : 0xBE, kPressMask);
    ReMapKey(kWheelForward, mouse ? kTab : 0x67, kPressMask);
    ReMapKey(kWheelBack, mouse ? kQ : 0x69, kPressMask);
    ReMapKey(kMouseButton3Action, mouse ? kShift : 0x61, kPressMask);
    GcSaver::SetKeyOption(mKeyOption);
}

namespace {

// The script class "GcKeyMapper": every method takes the key mapper as argument 0.
McOSIVariant ScriptReMapKey(McOSIVirtualMachine*, MtOSIWord mapper, MtOSIWord id, MtOSIWord key,
                            MtOSIWord mask, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    MrOSIArgument<GcKeyMapper*>(mapper)->ReMapKey(MrOSIArgument<MtULong>(id), MrOSIArgument<MtUInt16>(key),
                                                  MtUInt8(MrOSIArgument<MtULong>(mask)));
    return {};
}

McOSIVariant ScriptSetUseContext(McOSIVirtualMachine*, MtOSIWord mapper, MtOSIWord flag, MtOSIWord, MtOSIWord,
                                 MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    MrOSIArgument<GcKeyMapper*>(mapper)->SetUseContext(MrOSIArgument<MtULong>(flag));
    return {};
}

McOSIVariant ScriptGetKey(McOSIVirtualMachine*, MtOSIWord mapper, MtOSIWord id, MtOSIWord, MtOSIWord,
                          MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(MrOSIArgument<GcKeyMapper*>(mapper)->GetKey(MrOSIArgument<MtULong>(id)));
}

McOSIVariant ScriptSetKeyOption(McOSIVirtualMachine*, MtOSIWord mapper, MtOSIWord option, MtOSIWord,
                                MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    MrOSIArgument<GcKeyMapper*>(mapper)->SetKeyOption(MtUInt8(MrOSIArgument<MtULong>(option)));
    return {};
}

McOSIVariant ScriptGetKeyOption(McOSIVirtualMachine*, MtOSIWord mapper, MtOSIWord, MtOSIWord, MtOSIWord,
                                MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    return CreateVariant(MrOSIArgument<GcKeyMapper*>(mapper)->GetKeyOption());
}

// Its one static instance registers the script methods during static initialization, so the
// constructor may not depend on a running game.
const struct McKeyMapperScriptClass {
    McKeyMapperScriptClass()
    {
        constexpr MtUInt16 n = kOSINothing;
        constexpr MtUInt16 i = kOSIInteger;
        const MtUInt16 self = GetVariantType<GcKeyMapper*>::GetIt();
        // The lists are named after the arguments that follow the mapper, while the counts passed
        // below include it: three goes with 4, one with 2 and none with 1.
        const MtUInt16 three[kOSIMaxArguments] = {self, i, i, i, n, n, n, n, n, n};
        const MtUInt16 one[kOSIMaxArguments] = {self, i, n, n, n, n, n, n, n, n};
        const MtUInt16 none[kOSIMaxArguments] = {self, n, n, n, n, n, n, n, n, n};
        McOSISystem& system = GetGlobalOSISystem();
        system.RegisterFunction("GcKeyMapper", "ReMapKey", ScriptReMapKey, 4, 4, three);
        system.RegisterFunction("GcKeyMapper", "SetUseContext", ScriptSetUseContext, 2, 2, one);
        system.RegisterFunction("GcKeyMapper", "GetKey", ScriptGetKey, 2, 2, one);
        system.RegisterFunction("GcKeyMapper", "SetKeyOption", ScriptSetKeyOption, 2, 2, one);
        system.RegisterFunction("GcKeyMapper", "GetKeyOption", ScriptGetKeyOption, 1, 1, none);
    }
} theKeyMapperScriptClass;

} // namespace
