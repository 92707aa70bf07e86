// The conversation engine's life: its construction, its per-frame step and the area's table.
#include "cinema/Conversation/GfConversationEngine.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Audio/Gf3DSound.h"
#include "Character/GfCharacter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "base/MfError.h"
#include "cinema/Conversation/GfConversationEditorFace.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Fonts/GfTextLayoutScale.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

const McFixedStringTemplate<255> kFontPath("Root/Data/Art/Fonts/QuarvineFont");
constexpr const char* kCharTable = "Root/Data/conv_Char.slb";
constexpr MtLong kPromptColor[3] = {128, 176, 255};

// A HUD text line, centred and scaled with the screen.
McTextObject* MakeLine(float x, float y, McTileFont* font, const McFixedStringTemplate<255>& text,
                       float scale, McIdentifier& id)
{
    auto* line = new McTextObject(x, y, 0.0f, font, text);
    line->mJustification = kFontHCenter;
    line->mJustified = true;
    line->mXScale = scale;
    line->mYScale = scale;
    id = GcHudDirector::AddTextObject(*line);
    return line;
}

} // namespace

GcConversationEngine::GcConversationEngine() : mControllerID(kCont1)
{
    {
        // The character table comes from the main archive, or from the folders when there is none.
        McBlockFile mainBlock;
        const McCurrentBlockFileScope scope(mainBlock.LoadHeader("Root/Data/main.blk") ? &mainBlock
                                                                                       : nullptr);
        // Without it no conversation plays: a table missing or damaged is named here, once.
        const McCatchMessage failure = MrGuard([&] {
            const McAutoRefPtr<GcConversationCharacter> table =
                GcConversationCharacter::GetSLKFile(kCharTable);
            if (table)
                table->Check();
            mCharTable = table;
        });
        if (failure.mError != _kNoException)
            __MrDebugMessageRelease("Conversation character table %s not loaded: error '%s'", kCharTable,
                                    MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
    }

    const McAutoRefPtr<McTileFont> lineFont = new McTileFont(kFontPath);
    mFont = lineFont;
    const double w = GcGame::GetResolutionWidth();
    const double h = GcGame::GetResolutionHeight();
    const double s = GrTextLayoutScale(w, h);
    const float x = float(w * 0.5);
    const float step = float(20.0 * s);
    const float scale = float(1.2 * s);
    const float top = float(h - 100.0 * s);
    for (int i = 0; i < 4; ++i)
        mLineText[i] = MakeLine(x, top + float(i) * step, lineFont, kConvNullString, scale, mLineTextID[i]);

    McFixedStringTemplate<255> prompt;
    prompt.Format("(%s)", GcAreaDirector::GetScriptFluffString(MrFourCC("fend"), 1, 39).c_str());
    mFont = new McTileFont(kFontPath);
    // A light blue: pure blue reads as dark on the black band under the conversation's view.
    mFont->SetColor(kPromptColor[0], kPromptColor[1], kPromptColor[2], 255);
    mPromptText = MakeLine(x, top + 4.0f * step, mFont, prompt, scale, mPromptTextID);
}

GcConversationEngine::~GcConversationEngine()
{
    mEditor = nullptr;
    mEditorHold = nullptr;
    mConvLoader = nullptr;
    if (gConversationEngine == this)
        gConversationEngine = nullptr;
}

GcConversationEngine* GcConversationEngine::GetConversationEngine()
{
    return gConversationEngine;
}

bool GcConversationEngine::Process(double time, double step)
{
    if (!mInConversation)
        return true;
    if (mEditMode) {
        mEditor->Process(time, step);
        UpdateFrame();
        // Leaving the editor ends it all here: nothing of the conversation moves or speaks on.
        if (!mInConversation)
            return true;
    }
    if (GcGame::sRuk)
        AnimateCharacter(GcGame::sRuk, time, step);
    if (mPartnerKind == kCharacterPartner) {
        if (GcCharacter* const partner = PartnerCharacter())
            AnimateCharacter(partner, time, step);
    }
    if (!mSpeechSound || !mSpeechSound->IsPlaying())
        ParseSounds();
    return true;
}

void GcConversationEngine::LoadConversation(const _McBaseString& level, const _McBaseString& area)
{
    McFixedStringTemplate<255> path;
    const McCatchMessage failure = MrGuard([&] {
        path.Format("Root/Data/Conversations/%s/%s_CONV.slb", level.c_str(), area.c_str());
        const McAutoRefPtr<GcConversationLoader> table = GcConversationLoader::GetSLKFile(path.c_str());
        if (!table)
            return;
        // The old records go with the new table's: nothing may point into them any longer.
        StopQuietly();
        mConvLoader = table;
        mConvLoader->InitConversation();
    });
    // Most areas have no conversations: only a table that is there and damaged is named.
    if (failure.mError != _kNoException && (failure.mError != kFileOpen || MrBlockFileExists(path.c_str())))
        __MrDebugMessageRelease("Conversation table %s not loaded: error '%s'", path.c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
}

void GcConversationEngine::Cleanup()
{
    // A conversation cannot outlive its table: the talk key could no longer end it.
    if (mInConversation)
        __MrDebugMessageRelease("The area was cleaned up during a conversation with '%s'; it ends here",
                                MrAsString(mPartnerID).c_str());
    StopQuietly();
    mConvLoader = nullptr;
}

void GcConversationEngine::StopQuietly()
{
    if (mInConversation) {
        if (mEditMode)
            LeaveEditMode(false);
        else
            EndConversation(false);
    }
    mConversation = nullptr;
}

GcCharacter* GcConversationEngine::PartnerCharacter() const
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(mPartnerID));
}

void GcConversationEngine::SendEvent(MtULong event, MtULong argument, bool withArgument) const
{
    if (!GcGame::sVM)
        return;
    const McOSIVariant nothing;
    GcGame::sVM->Call("OnEvent", CreateVariant(event), withArgument ? CreateVariant(argument) : nothing);
}

namespace {

// The script class "GcConversationEngine": the engine, and a conversation started by name.
void ScriptForceConversation(GcConversationEngine* engine, MtULong character)
{
    engine->ForceConversation(McIdentifier(character));
}

const bool theConversationEngineScriptClass = [] {
    McOSISystem& system = GetGlobalOSISystem();
    MrOSIRegisterMethod<&GcConversationEngine::GetConversationEngine>(system, "GcConversationEngine",
                                                                      "GetConversationEngine");
    MrOSIRegisterMethod<&ScriptForceConversation>(system, "GcConversationEngine", "ForceConversation");
    return true;
}();

} // namespace
