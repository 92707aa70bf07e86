/*
 * Casts three rays from the camera each frame, against characters, area objects and the world, and
 * lets the nearest hit decide the targets, the aimed point and the colour of the two halves. A
 * colour change removes a half and registers a new sprite under the same identifier, so sprites
 * are looked up again after it and no pointer to one is kept between frames. The shown and
 * destroyed flags gate the whole class: showing, hiding and the frame's work do nothing after
 * clean-up. The reticle position is written twice in a frame, first for the halves and the
 * emitter, then for the crosshair.
 */
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>
#include <limits>

namespace {

constexpr MtULong kReticleClass = 15;
// The colour lies 36 bytes into the emitter's data, which is word 9 of the four-byte words that
// Data() is indexed by.
constexpr MtULong kColourWord = 36 / 4;
constexpr float kTowardEye = 4.0f, kFarthest = 500.0f, kHeroClearance = 5.0f;
constexpr float kFadeFar = 20.0f, kFadeNear = 10.0f;
const char* const kLeftArt = "Root/data/art/Particles/LeftReticle";
const char* const kLeftGreenArt = "Root/data/art/Particles/LeftGreenReticle";
const char* const kRightArt = "Root/data/art/Particles/RightReticle";
const char* const kRightGreenArt = "Root/data/art/Particles/RightGreenReticle";

// Null when nothing is registered under the identifier or when the object there is of another
// type, so callers test the result before use.
template <class T> T* Registered(McIdentifier id)
{
    McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
    return node ? dynamic_cast<T*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

// The distance is in world units only while v has unit length, which Process ensures for the view.
// A negative distance goes back toward the start.
McPoint3d Along(const McPoint3d& from, const McVector& v, float distance)
{
    return from + McPoint3d(v.mX, v.mY, v.mZ) * distance;
}

// Process takes a world hit within 0.00001 of the origin on each axis as no usable hit and aims at
// the far end of the ray instead.
bool IsOrigin(const McPoint3d& p)
{
    return std::fabs(p.mX) <= 0.00001f && std::fabs(p.mY) <= 0.00001f && std::fabs(p.mZ) <= 0.00001f;
}

// The hero's own targeteer decides, with the flag telling the tool's test from the element's.
// Without a hero or a targeteer nothing is accepted, so no half turns green.
bool Accepts(McIdentifier id, bool tool)
{
    const GcTargeteer* targeteer =
        GcGame::sRuk ? static_cast<GcTargeteer*>(GcGame::sRuk->mTargeteer) : nullptr;
    return targeteer && targeteer->CheckObjectAndFlags(id, tool);
}

} // namespace

GcTargetingReticle::GcTargetingReticle()
{
    // The pictures are read from the disk, whichever archive is current; that one is current
    // again afterwards, also when a picture fails.
    McCurrentBlockFileScope noArchive(nullptr);
    // MakeHalf opens an archive scope of its own; the one above is still needed for the
    // crosshair's picture.
    MakeHalf(kElementReticleID, kLeftArt);
    MakeHalf(kToolReticleID, kRightArt);
    McAutoRefPtr<GcAnimSprite> sight =
        new GcAnimSprite("sight ret", 1.0f, 1.0f, 16, 4, 0.0f, 0.0f, 0.0f,
                         _McBaseString("Root/data/art/Particles/crsshair"), false, false, 0.0f, true);
    sight->mStateStamp = kNeverProcess;
    if (GcNoLightDirector::AddAnimSprite(*sight, kSightReticleID, kSightReticleID))
        GcNoLightDirector::Show(kSightReticleID, kSightReticleID);
    sight->Play(false);
    mpEmitter = GcEmitter::Create(kReticleClass);
    mpEmitter->Set(kZeroPoint3d, true, nullptr);
    // Set directly, not through Show, because the sprites were already shown as they were
    // registered. Process would return at once if this stayed false.
    mIsShown = true;
}

GcTargetingReticle::~GcTargetingReticle()
{
    CleanUp();
}

// The new sprite starts at the current reticle position, which between frames is the crosshair's
// place; Process moves it to the halves' place later in the same frame. An old half under the same
// identifier has to be removed first, as both colour changes do.
void GcTargetingReticle::MakeHalf(McIdentifier id, const char* art)
{
    // The halves are loose pictures, also when a colour change remakes one while a level's
    // archive is current.
    McCurrentBlockFileScope noArchive(nullptr);
    McAutoRefPtr<GcSprite> half = new GcSprite(mSize, mSize, mReticlePosition.mX, mReticlePosition.mY,
                                               mReticlePosition.mZ, _McBaseString(art));
    half->EnableAlphaChannel(true);
    half->mDoTransparency = true;
    half->mStateStamp = kNeverProcess;
    GcNoLightDirector::AddSprite(*half, id, id);
    GcNoLightDirector::Show(id, id);
}

void GcTargetingReticle::CleanUp()
{
    // Makes a second call harmless, such as the destructor's after an explicit clean-up.
    if (mDestroyed)
        return;
    for (McIdentifier id : {kElementReticleID, kToolReticleID, kSightReticleID})
        GcNoLightDirector::Remove(id, kNoIdentifier);
    if (mpEmitter)
        GcEmitter::Release(&mpEmitter, true);
    mDestroyed = true;
}

void GcTargetingReticle::Show()
{
    // The flag has to agree with what the director shows, since a call that finds it already set
    // returns without touching the sprites.
    if (mIsShown || mDestroyed)
        return;
    for (McIdentifier id : {kElementReticleID, kToolReticleID, kSightReticleID})
        GcNoLightDirector::Show(id, id);
    if (mpEmitter)
        mpEmitter->Show(true);
    mIsShown = true;
}

void GcTargetingReticle::Hide()
{
    if (!mIsShown || mDestroyed)
        return;
    for (McIdentifier id : {kElementReticleID, kToolReticleID, kSightReticleID})
        GcNoLightDirector::Hide(id, kNoIdentifier);
    if (mpEmitter)
        mpEmitter->Show(false);
    mIsShown = false;
}

void GcTargetingReticle::SetEmitterColour(bool green)
{
    // Red, green, blue, alpha as the bytes lie in the block.
    const MtULong colour = green ? 0x8000E100u : 0x80FFE100u;
    // The block has to hold at least ten words for word 9 to exist; a shorter one is left alone.
    if (mpEmitter && mpEmitter->GetDataWords() > kColourWord)
        mpEmitter->Data()[kColourWord] = colour;
}

// The tool's half is the right one and the element's the left one. Both share a single emitter, so
// turning either half green colours the emitter for both.
void GcTargetingReticle::TurnGreen(bool tool)
{
    SetEmitterColour(true);
    const McIdentifier id = tool ? kToolReticleID : kElementReticleID;
    GcNoLightDirector::Remove(id, kNoIdentifier);
    MakeHalf(id, tool ? kRightGreenArt : kLeftGreenArt);
    (tool ? mIsToolReticleColorChanged : mIsElementReticleColorChanged) = true;
}

void GcTargetingReticle::TurnBack(bool tool)
{
    bool& changed = tool ? mIsToolReticleColorChanged : mIsElementReticleColorChanged;
    // Process calls this for both halves in every frame that aims at the world or at nothing; the
    // flag keeps it from removing and reloading an unchanged picture each time.
    if (!changed)
        return;
    SetEmitterColour(false);
    changed = false;
    const McIdentifier id = tool ? kToolReticleID : kElementReticleID;
    GcNoLightDirector::Remove(id, kNoIdentifier);
    MakeHalf(id, tool ? kRightArt : kLeftArt);
}

bool GcTargetingReticle::Process(double, double)
{
    if (mDestroyed || !mIsShown || !GcGame::sRuk || !GcGame::sCamera || !GcGame::sRuk->mMoveInterpreter)
        return true;
    // An area's clean-up detaches every unlit sprite, the halves too, and a reticle still marked
    // shown would never put them back (a colour change would bring back only the half it makes).
    for (McIdentifier id : {kElementReticleID, kToolReticleID, kSightReticleID})
        GcNoLightDirector::Show(id, id);
    McVector view = GcGame::sCamera->GetLookAtVector();
    // Along and all the distances below count on a view of unit length.
    view.Normalize(0.00001f);
    const McPoint3d eye = GcGame::sCamera->mCameraPosition;
    // Cleared each frame, so a frame in which no ray hits leaves both targets at kNoIdentifier and
    // not at last frame's object.
    mElementTarget = mToolTarget = kNoIdentifier;
    const McPoint3d far = Along(eye, view, kReach);
    constexpr float kNone = std::numeric_limits<float>::infinity();

    McPoint3d characterHit, objectHit;
    McIdentifier character{kNoIdentifier}, object{kNoIdentifier};
    // Infinity stands for a miss. It loses each strict comparison below against a real distance,
    // so misses need no separate flags.
    float characterDistance = kNone, objectDistance = kNone, worldDistance = kNone;
    if (GcModelDirector::CastRay(eye, far, characterHit, &character))
        characterDistance = MrDistanceBetweenPoints(eye, characterHit, false);
    if (GcAreaDirector::CastRay(eye, far, objectHit, &object, true))
        objectDistance = MrDistanceBetweenPoints(eye, objectHit, false);
    const GtRayResult world = GcOctreeDirector::CastRay(eye, far);
    if (world.mPolys)
        worldDistance = MrDistanceBetweenPoints(eye, world.mHit, false);

    const GcDragItem* dragger = GcGame::sRuk->mDragger;
    // Without the drag tool the range is minus infinity, which no distance is below, so nothing
    // turns green. With a tool range of 30 a target at 26 can turn green and one at 27 cannot.
    const float greenRange = dragger ? dragger->GetMaxRange() - 3.0f : -kNone;
    float distance = 0.0f;
    // Nothing was hit: the aim goes to the ray's end at 300 units, and both halves return to their
    // usual pictures.
    if (characterDistance == kNone && objectDistance == kNone && worldDistance == kNone) {
        mTargetedPosition = far;
        distance = kReach;
        TurnBack(false);
        TurnBack(true);
    } else if (characterDistance < objectDistance && characterDistance < worldDistance &&
               character != mIgnoreTarget) {
        // Reached only by a character strictly nearer than both other hits: at 40, with an object
        // at 60 and the world at 55, it wins. The aimed point goes 1 unit past the hit, to 41,
        // while the distance used for range and fading stays 40.
        mElementTarget = character;
        mTargetedPosition = Along(characterHit, view, 1.0f);
        distance = characterDistance;
        if (Accepts(mElementTarget, false) && distance < greenRange)
            TurnGreen(false);
    } else if (objectDistance < characterDistance && objectDistance < worldDistance &&
               object != mIgnoreTarget) {
        // An object serves both the tool and the element, unlike a character, which leaves the
        // tool without a target. Each half is then tested with its own flag, so one may turn green
        // without the other.
        mToolTarget = mElementTarget = object;
        mTargetedPosition = Along(objectHit, view, 2.0f);
        distance = objectDistance;
        if (Accepts(mToolTarget, true) && distance < greenRange)
            TurnGreen(true);
        if (Accepts(mElementTarget, false) && distance < greenRange)
            TurnGreen(false);
    } else {
        // Also taken when two nearest distances are equal or when the nearest hit is the ignored
        // target. With an ignored character at 10 and the world at 80, the aim passes through the
        // character to the world point at 80.
        mElementTarget = mToolTarget = kWorldTarget;
        if (worldDistance != kNone && !IsOrigin(world.mHit)) {
            mTargetedPosition = world.mHit;
            distance = worldDistance;
        } else {
            mTargetedPosition = far;
            distance = kReach;
        }
        TurnBack(false);
        TurnBack(true);
    }

    // The halves are drawn 4 units nearer the eye than the aimed point. A character hit at 50 is
    // aimed at 51 and marked at 47; a world hit at 50 is marked at 46.
    mReticlePosition =
        distance > kFarthest ? Along(eye, view, kFarthest) : Along(mTargetedPosition, view, -kTowardEye);
    // Looked up here, after the colour changes, because those may have replaced either sprite in
    // this frame.
    for (McIdentifier id : {kElementReticleID, kToolReticleID})
        if (auto* half = Registered<GcSprite>(id))
            half->SetPosition(mSize, mSize, mReticlePosition.mX, mReticlePosition.mY, mReticlePosition.mZ);
    if (mpEmitter)
        mpEmitter->SetPosition(mReticlePosition);

    if (MrDistanceBetweenPoints(GcGame::sRuk->mMoveInterpreter->mPosition, mReticlePosition, true) <
        kHeroClearance)
        Hide();
    else
        Show();

    auto* sight = Registered<GcAnimSprite>(kSightReticleID);
    auto* tool = Registered<GcSprite>(kToolReticleID);
    auto* element = Registered<GcSprite>(kElementReticleID);
    MtLong sightAlpha = 255, toolAlpha = 255, elementAlpha = 255;
    // The crosshair is held at most 20 units from the eye. Up to that distance it sits on the hit
    // itself, and all three sprites lose opacity.
    if (distance > kFadeFar)
        mReticlePosition = Along(eye, view, kFadeFar);
    else {
        mReticlePosition = Along(eye, view, distance);
        // At 15 units the crosshair and the element's half get 95 (15 * 255 * 0.025, cut to an
        // integer) and the tool's half 191. At 10 or less all three are fully transparent, and
        // beyond 20 they keep 255.
        if (distance > kFadeNear) {
            sightAlpha = MtLong(distance * 255.0f * 0.025f);
            toolAlpha = MtLong(distance * 255.0f * 0.05f);
            elementAlpha = MtLong(distance * 255.0f * 0.025f);
        } else
            sightAlpha = toolAlpha = elementAlpha = 0;
    }
    if (sight) {
        sight->SetTransparency(MtUInt8(sightAlpha));
        sight->SetPosition(mReticlePosition);
    }
    if (tool)
        tool->SetTransparency(toolAlpha);
    if (element)
        element->SetTransparency(elementAlpha);
    return true;
}
