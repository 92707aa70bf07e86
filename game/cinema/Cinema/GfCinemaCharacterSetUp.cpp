// The character track's set-up: characters made or taken over, the others hidden, every
// listed one at the origin, opaque, playing its animation and dressed with its masks.
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr McIdentifier kNone{0x3F3F3F3F};

bool IsHeroKind(McIdentifier kind)
{
    constexpr McIdentifier kHeroKinds[] = {MrFourCC("uvno"), MrFourCC("vyra"), MrFourCC("drav"),
                                           MrFourCC("ysel"), MrFourCC("fenu"), MrFourCC("vask")};
    return std::find(std::begin(kHeroKinds), std::end(kHeroKinds), kind) != std::end(kHeroKinds);
}

// The character takes its animation from the start; a created one, or any but the hero, also
// its bone hierarchy.
void StartAnimation(GcCharacter& character, McIdentifier animation, bool withHierarchy)
{
    character.LoadCharBlockHeader();
    character.mMoveInterpreter->LoadAnimation(animation);
    character.mMoveInterpreter->SwitchAnimation(animation, false, true);
    if (withHierarchy)
        character.LoadNSetAnimHierarchy(animation);
}

} // namespace

void GcCinemaCharacter::InitCharacters()
{
    // Kept in a global because DressMasks and the closing Hide loop read the area from there.
    gCinemaCharacterArea = GcAreaDirector::sCurAreaID;
    const McCurrentBlockFileScope archive(MrGetCurBlockFile());
    const MtUInt8 digit = GrLevelNumber(MrAsString(GcAreaDirector::sLevelID).c_str());
    gCinemaMaskID = LevelMask(digit, gCinemaCharacterArea);
    gCinemaAddedCharacters.clear();
    // This copy is taken before any row can create a character. It starts with every identifier
    // the director lists, and each row strikes its own out, so what remains at the end is exactly
    // what no row named.
    gCinemaHiddenCharacters = GcModelDirector::sCharacterIDs;

    const McSLKVector<McSLKRecord> rows = GetRows();
    // ProcessingOrder yields row numbers, so r is the row's place in the table, not the count of
    // passes. The log line below relies on that.
    for (const MtULong r : ProcessingOrder()) {
        const McSLKRecord row = rows[r];
        const McIdentifier controller = row.U32(0);
        const McIdentifier kind = row.U32(4);
        const McIdentifier animation = row.U32(8);
        if (controller == kNone) {
            __MrDebugMessageRelease("Cut-scene %s: row %u names no character; it is left out",
                                    GetFileName().c_str(), unsigned(r));
            continue;
        }
        const auto hidden =
            std::find(gCinemaHiddenCharacters.begin(), gCinemaHiddenCharacters.end(), controller);
        // The strike happens before the set-up is tried, so a character whose set-up fails stays
        // out of the hiding loop. A second row with the same controller may find nothing here, and
        // erase must not be given end().
        if (hidden != gCinemaHiddenCharacters.end())
            gCinemaHiddenCharacters.erase(hidden);
        try {
            GcCharacter* character = GrCinemaCharacter(controller);
            if (character) {
                // Else the vine's hold would keep the hero off its place in the scene.
                if (auto* hero = dynamic_cast<GcRuk*>(character))
                    hero->DropVine();
                character->SetInputState(kNoInput);
                StartAnimation(*character, animation, controller != kCont1);
                // The position has to be read here, because SetPosition further down overwrites it
                // with the origin. Only characters that already existed get an entry; created ones
                // have no earlier place to keep.
                gCinemaUsedCharPos.emplace_back(controller, character->mMoveInterpreter->mPosition);
            } else if (GcModelDirector::Get(controller)) {
                __MrDebugMessageRelease("Cut-scene %s: %s is no character; it is left out",
                                        GetFileName().c_str(), MrAsString(controller).c_str());
                continue;
            } else {
                // The director is handed a copy, so controller keeps the row's value for the
                // lookup, the list and the log lines that follow.
                McIdentifier id = controller;
                GcModelDirector::AddCharacter(MrAsString(kind).c_str(), kind, gCinemaCharacterArea, kNoInput,
                                              id, nullptr);
                // Listed at once, so that whatever the director registered goes again at the end.
                gCinemaAddedCharacters.push_back(controller);
                character = GrCinemaCharacter(controller);
                if (!character) {
                    __MrDebugMessageRelease(
                        "Cut-scene %s: character %s of kind %s cannot be made; it is left out",
                        GetFileName().c_str(), MrAsString(controller).c_str(), MrAsString(kind).c_str());
                    continue;
                }
                GcModelDirector::Show(controller, gCinemaCharacterArea);
                StartAnimation(*character, animation, true);
            }
            character->SetPosition(McPoint3d(0.0f, 0.0f, 0.0f));
            character->SetOrientation(McPoint3d(0.0f, 0.0f, 0.0f));
            // A character already at 1.0 is left alone, with its fade settings. One at 0.4, for
            // example, goes straight to 1.0 with fade speed 0, and the model is told as well when
            // there is one.
            if (character->mTrans < 1.0f) {
                // Opaque at once: a running fade stops without its end event.
                character->mMdFade = false;
                character->mFadeSpeed = 0.0f;
                character->mTrans = 1.0f;
                if (character->mpModel)
                    character->mpModel->SetTransparency(1.0f);
                character->mMdFade = true;
            }
            DressMasks(*character, row, digit);
        } catch (const McCatchMessage& error) {
            __MrDebugMessageRelease("Cut-scene %s: character %s cannot be set up (error %s); it is left out",
                                    GetFileName().c_str(), MrAsString(controller).c_str(),
                                    MrAsString(McIdentifier(MtULong(error.mError.mError))).c_str());
        }
    }
    for (const McIdentifier id : gCinemaHiddenCharacters)
        GcModelDirector::Hide(id, gCinemaCharacterArea);
}

// Works in two stages: characters of certain kinds first get their masks added, then at most one
// branch of the chain below switches a mask. The area tests come before the tests on the two
// numbers, so a matching area overrules what the row asks for. It reads gCinemaCharacterArea and
// gCinemaMaskID, so InitCharacters must have set both.
void GcCinemaCharacter::DressMasks(GcCharacter& character, const McSLKRecord& row, MtUInt8 levelDigit) const
{
    const McIdentifier area = gCinemaCharacterArea;
    const float off = row.Float(12), on = row.Float(16);
    const bool hero = McIdentifier(row.U32(0)) == kCont1;
    const auto in = [&](MtULong name) { return area == McIdentifier(name); };
    // Equal numbers, such as 0 and 0 or 3 and 3, mean no mask change from the row. The return
    // comes before any AddMask, so such a character gets none here; the one exception is the
    // second mask for this area and level digit.
    if (off == on) {
        if (in(MrFourCC("vk02")) && levelDigit == 6)
            character.SwitchSecondMask(MrFourCC("surf"));
        return;
    }
    const McIdentifier kind = row.U32(4);
    // The hero is excluded even if its row names one of these kinds. The masks are only added
    // here; whether one is switched to is settled below.
    if (!hero && IsHeroKind(kind)) {
        const bool fenu = kind == McIdentifier(MrFourCC("fenu"));
        character.AddMask(gCinemaMaskID, fenu ? "mk4b" : "mask");
        character.AddMask(fenu ? MrFourCC("mk4b") : MrFourCC("mask"), "hmsk");
    }
    // This return stands after the adding, so here characters still receive their masks but none
    // is switched.
    if (in(MrFourCC("blcv")))
        return;
    // Only the hero takes this branch, whatever its two numbers are. Other characters in the same
    // area fall through to the number tests at the end.
    if (hero && in(MrFourCC("hive"))) {
        character.AddMask(MrFourCC("mk4b"), "mask");
        character.AddMask(MrFourCC("mkab"), "mask");
        character.SwitchMask(MrFourCC("mk4b"));
    } else if (in(MrFourCC("shrn")) && levelDigit == 6) {
        character.SwitchSecondMask(MrFourCC("surf"));
    } else if (in(MrFourCC("vk05")) && levelDigit == 6) {
        // The area keeps the masks the characters wear.
        return;
    } else if (off == 0.0f) {
        character.SwitchMask(kNone);
    } else if (on == 0.0f || on > off) {
        character.SwitchMask(gCinemaMaskID);
    }
}
