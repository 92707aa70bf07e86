/*
 * Runs the parts of a boss fight that do not depend on the particular boss. The constructor builds
 * on the character, registers for projectile hits and puts two title lines on the HUD; CleanUp and
 * the destructor undo the last two separately. TurnBy and FaceRuk only set up a turn, which
 * Process then carries out frame by frame at mTurnRate. After the fight, LeaveForTheElder swaps
 * the boss for the elder and tells the script, and FinishConversation brings the stone, changes
 * the music and removes both characters.
 */
#include "Character/Bosses/GfBaseBoss.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Audio/GfMP3Player.h"
#include "Character/Bosses/GfBossTarget.h"
#include "Character/GfScriptEvents.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr const char* kTitleFont = "Root/Data/Art/Fonts/QuarvineFont";
constexpr McIdentifier kStone{MrFourCC("ston")};
constexpr McIdentifier kTitleGroup{MrFourCC("boss")};

} // namespace

GcBaseBoss::GcBaseBoss(const char* name, McIdentifier bossID, McIdentifier elderID, MtUInt8 titleNumber,
                       const char* music, McIdentifier inputState)
    : GcCharacter(name, bossID, bossID, inputState, bossID, nullptr), mOramID(elderID)
{
    // Set before the registration below, which uses mID as its key; CleanUp removes the handler
    // under the same value, so mID must not change in between.
    mID = mControllerID;
    mDoAttackRayCasting = true;
    mIsBoss = true;
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, mID);
    mMusic = music;

    const McAutoRefPtr<McTileFont> font = new McTileFont(McFixedStringTemplate<255>(kTitleFont));
    font->SetColor(0, 0, 255, 255);
    // Laid out for 640 by 480: the first line at 380, the second 20 under it.
    const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kFoot);
    // Position and scale both come from the layout place, and the 20 between the lines is
    // multiplied by the same scale, so the spacing grows with the letters.
    const float x = place.X(320.0f), y = place.Y(380.0f), s = place.mScale;
    AddTitleLine(font, titleNumber, 0, x, y, 1.2f * s);
    AddTitleLine(font, titleNumber, 1, x, y + 20.0f * s, 1.2f * s);
}

void GcBaseBoss::AddTitleLine(McTileFont* font, MtUInt8 titleNumber, MtULong line, float x, float y,
                              float scale)
{
    const McAutoRefPtr<McTextObject> text = new McTextObject(
        x, y, 0.0f, font, GcAreaDirector::GetScriptString(kTitleGroup.mIdentifier, titleNumber, line));
    text->mJustified = true;
    text->mJustification = MeFontJustify(kFontHCenter | kFontVBaseLine);
    text->mXScale = scale;
    text->mYScale = scale;
    (line == 0 ? mBossText1 : mBossText2) = GcHudDirector::AddTextObject(*text);
}

GcBaseBoss::~GcBaseBoss()
{
    GcHudDirector::Remove(mBossText1);
    GcHudDirector::Remove(mBossText2);
}

void GcBaseBoss::CleanUp()
{
    GcCharacter::CleanUp();
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, mID);
}

bool GcBaseBoss::HandleEvent(GcEvent*)
{
    // False for each event, so a derived boss has to override this to act on the projectile hits
    // registered in the constructor.
    return false;
}

bool GcBaseBoss::Process(double time, double step)
{
    // The character moves first, so the turn below is added to the heading that this frame's pass
    // left behind.
    const bool result = GcCharacter::Process(time, step);
    if (mTurnAngle > 0.0f && mMoveInterpreter) {
        float turn = mTurnRate * float(step);
        // With 10 degrees left, a rate of 120 and a step of 0.05, the first frame turns 6 and
        // leaves 4; the next would turn 6 again, so it is cut to 4 and the angle becomes -1. An
        // exact fit leaves 0, which ends the turn as well.
        if (turn <= mTurnAngle) {
            mTurnAngle -= turn;
        } else {
            turn = mTurnAngle;
            mTurnAngle = -1.0f;
        }
        // The interpreter keeps its Euler angles in radians, while the turn and SetOrientation
        // work in degrees.
        const float heading = mMoveInterpreter->mEulerAngles.mY * kDegreesPerRadian;
        SetOrientation(mTurnLeft ? heading + turn : heading - turn);
    }
    return result;
}

void GcBaseBoss::CheckCollisions(double step)
{
    if (mCurMask)
        mCurMask->CheckCollisions();
    GcCharacter::CheckCollisions(step);
}

void GcBaseBoss::RequireModel() const
{
    if (mpModel && mpModel->GetMesh())
        return;
    __MrDebugMessageRelease("Boss %.4s is not built: no model \"Root/Data/characters/%.4s/Xs/%s\"",
                            MrAsString(mCharacterID).c_str(), MrAsString(mCharacterID).c_str(),
                            mName.c_str());
    // Throws, so code after a call to RequireModel can count on a model with a mesh.
    MrThrow(kFileNotFound);
}

void GcBaseBoss::AddBossTarget(McIdentifier target, MtULong bone, bool atBone)
{
    GrAddBossTarget(*this, target, McIdentifier(bone), atBone);
}

void GcBaseBoss::PlayMusic()
{
    // The player may be absent, in which case the fight simply goes on without music.
    if (!GcGame::sMP3Player)
        return;
    GcGame::sMP3Player->ChangeFilename(McFixedStringTemplate<255>(mMusic));
    GcGame::sMP3Player->Play(true);
}

void GcBaseBoss::BaseInitConversation()
{
    if (GcGame::sMP3Player)
        GcGame::sMP3Player->Stop(false);
    McIdentifier elder = kNoIdentifier;
    GcModelDirector::AddCharacter(MrAsString(mOramID).c_str(), mOramID, kNoIdentifier, kNoInput, elder,
                                  nullptr);
    GcModelDirector::Show(elder, kNoIdentifier);
}

void GcBaseBoss::InitConversation()
{
    // Virtual, so that a derived boss can add its own staging; an override has to call
    // BaseInitConversation itself to stop the music and bring in the elder.
    BaseInitConversation();
}

void GcBaseBoss::LeaveForTheElder()
{
    GcModelDirector::Hide(mControllerID, kNoIdentifier);
    InitConversation();
    // The script is called last, when the boss is already hidden and InitConversation has run.
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(43)),
                          CreateVariant(mControllerID.mIdentifier));
}

void GcBaseBoss::PlaceElder(const McPoint3d& at) const
{
    // The cast gives null when the elder was not added or is no character, and placing him is then
    // skipped.
    if (auto* elder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mOramID))) {
        elder->SetupMoveable(1.5f, 0.8f, true, false, false, 30.0f);
        elder->SetPosition(at);
    }
}

void GcBaseBoss::ForceElderConversation() const
{
    if (GcConversationEngine* engine = GcConversationEngine::GetConversationEngine())
        engine->ForceConversation(mOramID);
}

McPoint3d GcBaseBoss::GroundBelow(McIdentifier startPosition)
{
    McPoint3d at = GcCollisionPhysicsGroup::GetStartPosition(startPosition);
    // The ray runs straight down for 20 units. A start at height 12 with ground at 9.5 gives 9.55;
    // the extra 0.05 keeps the point just above the surface.
    if (const GtRayResult ground = GcOctreeDirector::CastRay(at, McPoint3d(at.mX, at.mY - 20.0f, at.mZ));
        ground.mPolys)
        at.mY = ground.mHit.mY + 0.05f;
    return at;
}

GcRuk* GcBaseBoss::Hero()
{
    GcRuk* hero = GcGame::sRuk;
    // A hero without a move interpreter counts as none, so callers need test only the returned
    // pointer before reading his position.
    return hero && hero->mMoveInterpreter ? hero : nullptr;
}

void GcBaseBoss::TurnBy(float degrees)
{
    // Picks the shorter way round: 270 becomes -90, stored as 90 with mTurnLeft false. Only one
    // full circle is taken off or added, so the input has to lie within -540 to 540. mTurnRate is
    // left alone and must be set by the caller; at 0 the boss does not turn.
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees < -180.0f)
        degrees += 360.0f;
    mTurnAngle = std::fabs(degrees);
    mTurnLeft = !(degrees < 0.0f);
}

void GcBaseBoss::FaceRuk()
{
    GcRuk* hero = Hero();
    if (!hero || !mMoveInterpreter)
        return;
    const McPoint3d& h = hero->mMoveInterpreter->mPosition;
    const McPoint3d& b = mMoveInterpreter->mPosition;
    // With x before z the angle is 0 toward +z and 90 toward +x, matching the yaw it is compared
    // with. A hero at +x seen from a heading of 30 gives a turn of 60.
    const float a = std::atan2(h.mX - b.mX, h.mZ - b.mZ);
    TurnBy(a * kDegreesPerRadian - kDegreesPerRadian * mMoveInterpreter->mEulerAngles.mY);
}

const char* GcBaseBoss::CompletionMusic(McIdentifier level)
{
    // Only the lowest byte of the identifier decides, so levels that differ in their other
    // characters share the same music.
    switch (char(level.mIdentifier & 0xFF)) {
    case '1':
        return "Root/Data/Sounds/UvnoCompletionMusic.mp3";
    case '2':
        return "Root/Data/Sounds/VyraCompletionMusic.mp3";
    case '3':
        return "Root/Data/Sounds/DravekCompletionMusic.mp3";
    case '4':
        return "Root/Data/Sounds/YselinCompletionMusic.mp3";
    case '5':
        return "Root/Data/Sounds/FenuCompletionMusic.mp3";
    case '6':
        return "Root/Data/Sounds/VaskCompletionMusic.mp3";
    default:
        return nullptr;
    }
}

void GcBaseBoss::FinishConversation()
{
    GcAreaDirector::Show(kStone, kNoIdentifier);
    auto* stone = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(kStone));
    if (stone && stone->mMoveInterpreter && GcGame::sRuk && GcGame::sRuk->mMoveInterpreter) {
        // Copied once, so the interpreter and the motion system receive the same point and the
        // stone's two positions agree.
        const McPoint3d at = GcGame::sRuk->mMoveInterpreter->mPosition;
        stone->mMoveInterpreter->SetPosition(at, false);
        if (stone->mMotionSystem)
            stone->mMotionSystem->SetObjLoc(at);
    }
    if (GcGame::sMP3Player) {
        if (const char* music = CompletionMusic(GcAreaDirector::sLevelID))
            GcGame::sMP3Player->ChangeFilename(McFixedStringTemplate<255>(music));
        GcGame::sMP3Player->Play(false);
    }
    GcModelDirector::RemoveWhenSafe(mControllerID);
    GcModelDirector::RemoveWhenSafe(mOramID);
}

void GcBaseBoss::EmitterBegin(MtULong, MtULong) {}

void GcBaseBoss::EmitterEnd(MtULong, MtULong) {}
