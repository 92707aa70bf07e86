/*
 * Chooses a weather effect from the hero's identifier and hands each stage of its life, from
 * loading to the end, to the routines of that kind. Art is registered once by the constructor, so
 * Activate only has to check that it is there and start. Process advances mTimer, against which
 * the cloud measures its fading. The cloud, shared by the rain kinds and the hurricane, goes
 * through mCloudState: 0 fades in, 1 is fully shown, 2 fades out and 3 is over.
 */
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"

#include <algorithm>
#include <array>

namespace {

struct GtGlyphKind {
    McIdentifier mHero;
    GcGlyph::GeGlyph3 mType;
    float mDuration;
};
// A hero not listed here keeps kG3_None, for which nothing is loaded, shown or stepped.
constexpr std::array<GtGlyphKind, 6> kKinds{{
    {MrFourCC("uvno"), GcGlyph::kG3_EarthQuake, 2.0f},
    {MrFourCC("vyra"), GcGlyph::kG3_ShockWave, 2.0f},
    {MrFourCC("drav"), GcGlyph::kG3_StoneRain, 5.0f},
    {MrFourCC("ysel"), GcGlyph::kG3_HailStorm, 5.0f},
    {MrFourCC("fenu"), GcGlyph::kG3_Hurricane, 2.0f},
    {MrFourCC("vask"), GcGlyph::kG3_FireStorm, 5.0f},
}};

constexpr float kHurricaneFade = 0.25f, kCloudFade = 2.0f;
constexpr float kCloudHeight = 30.0f;

// Null when the cloud is not registered or its render object is no GcAnimSprite, so callers must
// test the result.
GcAnimSprite* Cloud()
{
    McRenderNode* node = GcTransDirector::Get(GcGlyph::kStormCloudID, kNoIdentifier);
    return node ? dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

} // namespace

GcGlyph::GcGlyph(McIdentifier hero)
{
    for (const GtGlyphKind& kind : kKinds) {
        if (kind.mHero != hero)
            continue;
        mType = kind.mType;
        mDuration = kind.mDuration;
        break;
    }
    if (IsRain())
        LoadRain();
    else if (mType == kG3_ShockWave)
        LoadShockWave();
    else if (mType == kG3_Hurricane)
        LoadHurricane();
}

GcGlyph::~GcGlyph()
{
    // Must come before the removals below, while the cloud or wave it hides is still registered.
    Deactivate();
    if (IsRain() || mType == kG3_Hurricane)
        GcTransDirector::Remove(kStormCloudID, kNoIdentifier);
    else if (mType == kG3_ShockWave)
        GcNoLightDirector::Remove(kShockWaveID, kNoIdentifier);
}

std::vector<GcCharacter*> GcGlyph::ShownCharacters()
{
    std::vector<GcCharacter*> shown;
    // Entries that are not found, are no GcCharacter or have no move interpreter are skipped, so a
    // caller can read the position of each result without a test.
    for (McIdentifier id : GcModelDirector::sCharacterIDs)
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
            character && character->mMoveInterpreter)
            shown.push_back(character);
    return shown;
}

// The earthquake and kG3_None need no registered art and are ready at once.
bool GcGlyph::ArtReady() const
{
    if (IsRain() || mType == kG3_Hurricane)
        return GcTransDirector::Get(kStormCloudID, kNoIdentifier) != nullptr;
    if (mType == kG3_ShockWave)
        return GcNoLightDirector::Get(kShockWaveID, kNoIdentifier) != nullptr;
    return true;
}

void GcGlyph::Activate()
{
    // A call during a running effect does not restart its timer. The hero's move interpreter is
    // checked here because Cloud reads the position through it without a test of its own.
    if (mActive || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    if (!ArtReady()) {
        __MrDebugMessageRelease("The glyph of kind %d cannot start: its art is not loaded", int(mType));
        return;
    }
    mActive = true;
    mTimer = 0.0;
    if (IsRain())
        Rain();
    else if (mType == kG3_EarthQuake)
        EarthQuake();
    else if (mType == kG3_ShockWave)
        ShockWave();
    else if (mType == kG3_Hurricane)
        Hurricane();
}

void GcGlyph::Process(double step)
{
    if (!mActive || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    mTimer += step;
    if (IsRain())
        ProcessRain(step);
    else if (mType == kG3_ShockWave)
        ProcessShockWave(step);
    else if (mType == kG3_Hurricane)
        ProcessHurricane(step);
}

void GcGlyph::Deactivate()
{
    // Makes a second call harmless, which the destructor relies on after an earlier Deactivate.
    if (!mActive)
        return;
    mActive = false;
    if (IsRain()) {
        EndRain();
        GcTransDirector::Hide(kStormCloudID, kNoIdentifier);
    } else if (mType == kG3_ShockWave)
        GcNoLightDirector::Hide(kShockWaveID, kNoIdentifier);
    else if (mType == kG3_Hurricane) {
        // One registration per whirlwind, named by adding the index to the last character: a count
        // of 3 removes 'wl00', 'wl01' and 'wl02'.
        for (MtUInt16 i = 0; i < mParticleCount; ++i)
            GcNoLightDirector::Remove(McIdentifier(MrFourCC("wl00") + i), kNoIdentifier);
        GcTransDirector::Hide(kStormCloudID, kNoIdentifier);
    }
}

void GcGlyph::LoadCloud()
{
    // Set before the sprite is built, since its width and height are twice this radius: 70 by 70.
    mCurRadius = kGlyphRadius;
    const char* art = "Root/data/art/spriteanims/hurricane/hurricane";
    MtInt16 frames = 25;
    if (mType != kG3_Hurricane) {
        frames = 26;
        // The last choice serves whatever is neither hurricane, stone nor hail, so a new kind with
        // a cloud would get the fire art unless it is added here.
        art = mType == kG3_StoneRain   ? "Root/data/art/spriteanims/stonecloud/stonecl"
              : mType == kG3_HailStorm ? "Root/data/art/spriteanims/hailcloud/hailcl"
                                       : "Root/data/art/spriteanims/firecloud/firecl";
    }
    McAutoRefPtr<GcAnimSprite> cloud =
        new GcAnimSprite("storm cloud", 2.0f * mCurRadius, 2.0f * mCurRadius, frames, 2, 0.0f, 0.0f, 0.0f,
                         _McBaseString(art), false, false, 0.0f, true);
    // The sprite must not turn to the camera, or the pitch of 90 degrees would not keep it lying
    // flat overhead.
    cloud->FaceCamera(false);
    cloud->Pitch(90.0f);
    GcTransDirector::AddAnimSprite(*cloud, kStormCloudID);
}

// Places the cloud 30 above where the hero stands now and rewinds the fade to its beginning. The
// place is taken once, so the cloud does not follow the hero from here.
void GcGlyph::Cloud()
{
    const McPoint3d& hero = GcGame::sRuk->mMoveInterpreter->mPosition;
    mStartPos = hero + McPoint3d(0.0f, kCloudHeight, 0.0f);
    mCloudTimer = 0.0;
    mCloudAlpha = 0;
    mCloudState = 0;
    // Nothing else hangs the cloud in the transparent group, so it is shown here.
    GcTransDirector::Show(kStormCloudID, kNoIdentifier);
    // The leading colons are needed: inside the class, the plain name means this member function
    // and not the lookup above.
    if (GcAnimSprite* cloud = ::Cloud()) {
        cloud->SetPosition(mStartPos);
        cloud->SetTransparency(0);
    }
}

// Steps the fade by one frame. With a duration of 5 and a fade of 2, the cloud comes in until
// about 2, stays full until 3 and is gone at about 5.
void GcGlyph::ProcessCloud(double step)
{
    const float fade = mType == kG3_Hurricane ? kHurricaneFade : kCloudFade;
    // Starts the fade out when less than one fade is left: after 3 for a rain of 5, after 1.75 for
    // the hurricane's 2. The fading itself begins on the next frame.
    if (mCloudState == 1 && mDuration - fade < mTimer) {
        mCloudState = 2;
        mCloudTimer = 0.0;
        return;
    }
    // The timer rests at or past the fade while the cloud is fully shown and after it is gone, so
    // both states end here.
    if (mCloudTimer >= fade)
        return;
    mCloudTimer += step;
    // The opacity follows the fade's time, so the fractions of short steps add up.
    const bool done = mCloudTimer >= fade;
    // A finished fade gives exactly 255, so overshoot cannot wrap in the 8-bit transparency below.
    // At 0.5 of a fade of 2 the value is 63, which state 2 turns into 255 - 63 = 192.
    const auto faded = MtUInt16(done ? 255 : 255.0 * std::max(mCloudTimer, 0.0) / fade);
    if (mCloudState == 0) {
        mCloudAlpha = faded;
        if (done)
            mCloudState = 1;
    } else if (mCloudState == 2) {
        mCloudAlpha = MtUInt16(255 - faded);
        if (done)
            mCloudState = 3;
    }
    if (GcAnimSprite* cloud = ::Cloud())
        cloud->SetTransparency(MtUInt8(mCloudAlpha));
}
