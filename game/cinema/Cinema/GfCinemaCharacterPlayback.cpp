// The character track while a cut-scene plays and when it stops: animation times, the mask
// phases, and the finish that gives the characters back.
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"

#include <algorithm>

namespace {

constexpr McIdentifier kNone{0x3F3F3F3F};
constexpr float kDegreesPerRadian = 57.29578f;
// The hero stands this far above its last key when the scene gives it back.
constexpr float kHeroLift = 0.5f;

// Compares with the area kept in the file-level state, not with wherever the game is at the moment
// of the call.
bool In(MtULong area)
{
    return gCinemaCharacterArea == McIdentifier(area);
}

// A character other than the hero puts on its own mask.
void OwnMask(GcCharacter& character, McIdentifier kind)
{
    character.SwitchMask(kind == McIdentifier(MrFourCC("fenu")) ? MrFourCC("mk4b") : MrFourCC("mask"));
}

} // namespace

// Rows are skipped when their character is gone or has nothing in the member that takes the time,
// so one missing actor does not stop the others.
void GcCinemaCharacter::StartAtTime(double seconds)
{
    const McSLKVector<McSLKRecord> rows = GetRows();
    for (MtULong r = 0; r < rows.Count(); ++r)
        if (GcCharacter* character = GrCinemaCharacter(rows[r].U32(0)))
            if (character->mMoveInterpreter->mZirivuv)
                character->mMoveInterpreter->mZirivuv->StartAtTime(seconds);
}

void GcCinemaCharacter::PositionCharacters(double t, double time, double step)
{
    const McSLKVector<McSLKRecord> rows = GetRows();
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        GcCharacter* character = GrCinemaCharacter(row.U32(0));
        if (!character)
            continue;
        character->Animate(time, step);
        // Equal times mean the row has no mask change, and its character's masks are left alone
        // throughout the scene.
        if (row.Float(12) != row.Float(16))
            SwitchMasks(*character, row, t);
    }
}

// The order of the two times tells which change comes first. With a = 3 and b = 7 the mask comes
// off from 3 and goes on from 7; with a = 7 and b = 3 it goes on from 3 and comes off from 7.
// Before the earlier time nothing happens. No phase is remembered, so the same switch is requested
// on each frame the phase lasts, and a jump in time still lands in the right phase.
void GcCinemaCharacter::SwitchMasks(GcCharacter& character, const McSLKRecord& row, double t) const
{
    const double a = row.Float(12), b = row.Float(16);
    const bool hero = McIdentifier(row.U32(0)) == kCont1;
    const McIdentifier kind = row.U32(4);
    if (a < b) {
        // The later time is tested first, because from b on the test against a would hold as well.
        if (t >= b) {
            if (In(MrFourCC("blcv")))
                character.SwitchMask(kNone);
            else if (In(MrFourCC("vk05")))
                character.SwitchSecondMask(MrFourCC("surf"));
            else
                character.SwitchMask(gCinemaMaskID);
        } else if (t >= a) {
            // Some areas use other masks or the second mask slot for this phase, and in "vk05"
            // nothing is switched until b.
            if (hero && In(MrFourCC("hive"))) {
                character.SwitchMask(MrFourCC("mkab"));
            } else if (In(MrFourCC("blcv"))) {
                character.SwitchSecondMask(kNone);
            } else if (!In(MrFourCC("vk05"))) {
                // The level's mask goes first; a character other than the hero then puts its own
                // on, so only the hero is left without one.
                character.SwitchMask(kNone);
                if (!hero)
                    OwnMask(character, kind);
            }
        }
    } else if (t >= a) {
        if (hero && In(MrFourCC("shrn"))) {
            character.SwitchSecondMask(kNone);
        } else {
            character.SwitchMask(kNone);
            if (!hero)
                OwnMask(character, kind);
        }
    } else if (t >= b) {
        character.SwitchMask(gCinemaMaskID);
    }
}

// Works row by row while the characters made for the scene still exist, then removes those, and
// shows the hidden ones last. The lists are read inside the loop, so they can be cleared only
// after it.
void GcCinemaCharacter::FinishCharacters()
{
    const McSLKVector<McSLKRecord> rows = GetRows();
    for (MtULong r = 0; r < rows.Count(); ++r) {
        const McSLKRecord row = rows[r];
        const McIdentifier controller = row.U32(0);
        GcCharacter* character = GrCinemaCharacter(controller);
        if (!character)
            continue;
        // A character that cannot be given back (its AI cannot start) must not keep the rest
        // of the game in the scene.
        try {
            // Read before the next line zeroes the angles. The interpreter keeps radians and
            // SetOrientation takes degrees, so 1.5708 becomes about 90. Only the heading survives;
            // the tilt of the scene's last pose is dropped.
            const float heading = character->mMoveInterpreter->mEulerAngles.mY * kDegreesPerRadian;
            character->SetOrientation(McPoint3d(0.0f, 0.0f, 0.0f));
            character->SetOrientation(heading);
            if (controller == kCont1) {
                character->SetInputState(kNormalInput);
                const McSLKVector<McSLKRecord> keys(row.Record(20), kKeySize);
                // A hero row of fewer than two keys has no place to give the hero.
                if (keys.Count() >= 2) {
                    // Index 1 is the second key: its position lies at offsets 4, 8 and 12 and its
                    // heading at 20. A key height of 2.0 puts the hero at 2.5.
                    const McSLKRecord key = keys[1];
                    // A vine caught during the scene would carry the hero straight back.
                    if (auto* hero = dynamic_cast<GcRuk*>(character))
                        hero->LeaveVine();
                    character->SetPosition(McPoint3d(key.Float(4), key.Float(8) + kHeroLift, key.Float(12)));
                    character->SetOrientation(McPoint3d(0.0f, key.Float(20), 0.0f));
                }
                // The same test as during playback, so a hero whose masks the scene never touched
                // keeps them. Otherwise the mask is settled here even when the scene stops before
                // its last mask time.
                if (row.Float(12) != row.Float(16)) {
                    if (In(MrFourCC("shrn")) || In(MrFourCC("vk05")) || In(MrFourCC("vk02")))
                        character->SwitchSecondMask(kNone);
                    else
                        character->SwitchMask(gCinemaMaskID);
                }
            } else if (std::find(gCinemaAddedCharacters.begin(), gCinemaAddedCharacters.end(), controller) ==
                           gCinemaAddedCharacters.end() &&
                       controller != McIdentifier(MrFourCC("bull"))) {
                // Only characters that were there before the scene get here; those made for it are
                // removed below, and "bull" keeps its place and input state. One without a
                // recorded position stays where the scene left it but still returns to AI input.
                const auto used = std::find_if(gCinemaUsedCharPos.begin(), gCinemaUsedCharPos.end(),
                                               [&](const auto& entry) { return entry.first == controller; });
                if (used != gCinemaUsedCharPos.end())
                    character->SetPosition(used->second);
                character->SetInputState(kAIInput);
            }
            // Done for the hero and the others alike, so no one stays in the scene's animation.
            character->mMoveInterpreter->ForceAnim(kIdleSlot);
        } catch (const McCatchMessage& error) {
            // Only this row's remaining steps are lost; what was already given back stays so, and
            // the loop goes on with the next row.
            __MrDebugMessageRelease("Cut-scene %s: character %s cannot be given back (error %s)",
                                    GetFileName().c_str(), MrAsString(controller).c_str(),
                                    MrAsString(McIdentifier(MtULong(error.mError.mError))).c_str());
        }
    }
    // The area recorded for the scene is still needed here and for showing the hidden characters
    // below, so it is not reset along with the lists.
    for (const McIdentifier id : gCinemaAddedCharacters)
        GcModelDirector::Remove(id, gCinemaCharacterArea);
    gCinemaUsedCharPos.clear();
    gCinemaAddedCharacters.clear();
    // A hidden character that is gone by now cannot be shown again.
    for (const McIdentifier id : gCinemaHiddenCharacters)
        if (GcModelDirector::Get(id))
            GcModelDirector::Show(id, gCinemaCharacterArea);
    gCinemaHiddenCharacters.clear();
}
