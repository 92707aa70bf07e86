/*
 * Flies a sprite shot with two trailing emitters, an opening burst and an explosion on impact. The
 * constructor registers the sprite with the unlit director, and later calls look it up there by
 * mID instead of keeping a pointer. Launch sets the flight state, creates the emitters and
 * registers the point projectile; Process checks the lifespan and then leaves the step to the
 * base, which calls back into CalcPosition, AcceptPosition and, on a hit, Detonate. Kill only
 * marks the shot, and the next Process releases what remains.
 */
#include "ProjectilesAndTools/Projectiles/GfSpriteProjectile.h"
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfNoLightDirector.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfRenderNode.h"

#include <array>

namespace {

constexpr McIdentifier kSpriteGroup{MrFourCC("PJTL")};
constexpr MtULong kRingClass = 16, kSparkClass = 36, kExplosionClass = 32;
constexpr MtLong kMaxBlastID = 10000;

// One row of colours: the hero it belongs to, the texture numbers for the two trails and the path
// of the burst animation.
struct GtHeroArt {
    McIdentifier mHero;
    MtULong mRingTextures;
    MtULong mSparkTextures;
    const char* mBurst;
};

constexpr const char* kUvnoBurst = "Root/data/Art/particles/uvnoprojectile";
constexpr std::array<GtHeroArt, 5> kHeroArt{{
    {MrFourCC("vyra"), 7, 8, "Root/data/Art/particles/vyraprojectile"},
    {MrFourCC("drav"), 10, 11, "Root/data/Art/particles/dravokprojectile"},
    {MrFourCC("ysel"), 12, 13, "Root/data/Art/particles/yselinprojectile"},
    {MrFourCC("fenu"), 3, 5, kUvnoBurst},
    {MrFourCC("vask"), 3, 5, kUvnoBurst},
}};
constexpr GtHeroArt kDefaultArt{MrFourCC("uvno"), 3, 5, kUvnoBurst};

// Chosen anew at each launch, so the colours follow the current hero; no hero, or one not in the
// table, gives kDefaultArt.
const GtHeroArt& CurrentHeroArt()
{
    if (GcGame::sRuk)
        for (const GtHeroArt& art : kHeroArt)
            if (art.mHero == GcGame::sRuk->mCharacterID)
                return art;
    return kDefaultArt;
}

template <class T> T OrDefault(T value, T fallback)
{
    // Only an exact zero is replaced; a negative value passes through unchanged.
    return value == T(0) ? fallback : value;
}

} // namespace

GcSpriteProjectile::GcSpriteProjectile(McIdentifier id, const char* name, float speed, float size,
                                       double lifespan, float detonateRadius, MtUInt16)
    : mSize(OrDefault(size, 1.0f)), mLifespan(OrDefault(lifespan, 4.0)),
      mDetonateRadius(OrDefault(detonateRadius, 3.0f))
{
    mSpeed = OrDefault(speed, 50.0f);
    mID = id;
    McAutoRefPtr<GcSprite> sprite =
        new GcSprite(mSize, mSize, 0.0f, 0.0f, 0.0f, _McBaseString(name ? name : ""));
    sprite->EnableAlphaChannel(true);
    GcNoLightDirector::AddSprite(*sprite, mID, kSpriteGroup);
    // Half the sprite's size: a size of 0 becomes 1, which gives a radius of 0.5.
    mCollisionRadius = mSize * 0.5f;
}

GcSpriteProjectile::~GcSpriteProjectile()
{
    if (Sprite())
        GcNoLightDirector::Remove(mID, kNoIdentifier);
}

McRenderObject* GcSpriteProjectile::Sprite() const
{
    McRenderNode* node = GcNoLightDirector::Get(mID, kSpriteGroup);
    return node ? static_cast<McRenderObject*>(node->mRenderObject) : nullptr;
}

void GcSpriteProjectile::MoveSprite(const McPoint3d& position)
{
    // The cast yields null both for a missing sprite and for another kind of render object, and
    // then nothing moves.
    if (auto* sprite = dynamic_cast<GcSprite*>(Sprite()))
        sprite->SetPosition(position);
}

void GcSpriteProjectile::Launch(const McPoint3d& from, const McPoint3d& to, double birthTime)
{
    // Setting both positions to the start keeps the previous flight's end out of the first sweep.
    mPosition = mOldPosition = mLaunchPosition = from;
    mCollisionRadius = mSize * 0.5f;
    mShootDirection = GrProjectileDirection(from, to);

    const GtHeroArt& art = CurrentHeroArt();
    mpEmitter = GcEmitter::Create(kRingClass);
    mpEmitter->Set(mOldPosition, true, nullptr);
    mpEmitter->mTextureID = art.mRingTextures;
    mpSparkEmitter = GcEmitter::Create(kSparkClass);
    mpSparkEmitter->Set(mPosition, true, nullptr);
    mpSparkEmitter->mTextureID = art.mSparkTextures;

    mBirthTime = birthTime;
    MoveSprite(mPosition);
    GcNoLightDirector::Show(mID, kSpriteGroup);
    GcProjectile::Launch(0);

    // The running number gives bursts that overlap in time different identifiers, so a new one
    // does not collide with one still playing.
    const McIdentifier burstID{MtULong(MrFourCC("blst") + MtULong(sBlastIDInc))};
    // The burst is four times the shot's size each way, so a shot of size 1 opens with a 4 by 4
    // burst.
    McAutoRefPtr<GcAnimSprite> burst =
        new GcAnimSprite("burst", 4.0f * mSize, 4.0f * mSize, 8, 1, mPosition.mX, mPosition.mY, mPosition.mZ,
                         _McBaseString(art.mBurst), false, false, 0.0f, false);
    burst->mID = burstID;
    // It plays once and then takes itself out of the director.
    burst->mSelfDestruct = true;
    burst->Play(false);
    if (GcNoLightDirector::AddAnimSprite(*burst, burstID, kNoIdentifier))
        GcNoLightDirector::Show(burstID, kNoIdentifier);
    // After 10000 the counter goes back to 0, so identifiers repeat only after 10001 launches.
    if (++sBlastIDInc > kMaxBlastID)
        sBlastIDInc = 0;

    mTargetDistance = MrDistanceBetweenPoints(mPosition, to, false);
}

bool GcSpriteProjectile::Process(double time, double step)
{
    if (mRemoveMe) {
        Cleanup();
        return true;
    }
    MoveSprite(mPosition);
    // Born at 10 with a lifespan of 4, the shot is killed by the first step whose time is 14 or
    // later, and cleaned up by the step after that.
    if (time >= mBirthTime + mLifespan) {
        Kill();
        return true;
    }
    return GcProjectile::Process(time, step);
}

void GcSpriteProjectile::CalcPosition(double, double step)
{
    // At speed 50 a step of 0.02 covers 1 unit.
    const float distance = float(double(mSpeed) * step);
    mPosition = mPosition + McPoint3d(mShootDirection.mX, mShootDirection.mY, mShootDirection.mZ) * distance;
}

void GcSpriteProjectile::AcceptPosition()
{
    // For a step from 4 to 5 along one axis, the sprite and the ring are put at 4 and the sparks
    // at 5.
    MoveSprite(mOldPosition);
    if (mpEmitter)
        mpEmitter->SetPosition(mOldPosition);
    if (mpSparkEmitter)
        mpSparkEmitter->SetPosition(mPosition);
}

void GcSpriteProjectile::Kill()
{
    if (!mRemoveMe)
        GcProjectile::Kill();
}

void GcSpriteProjectile::Detonate()
{
    mHaveDetonated = true;
    // Only the ring is released here; the sparks keep their emitter until Cleanup.
    if (mpEmitter)
        GcEmitter::Release(&mpEmitter, false);
    // The hit lies on the segment past mOldPosition, so the explosion starts on the near side of
    // the surface.
    GcEmitter::Create(kExplosionClass)->Set(mOldPosition, true, nullptr);
    Kill();
}

void GcSpriteProjectile::Cleanup()
{
    // The trails die out with their last particles.
    if (mpEmitter)
        GcEmitter::Release(&mpEmitter, false);
    if (mpSparkEmitter)
        GcEmitter::Release(&mpSparkEmitter, false);
    // With the sprite out of the director, Sprite finds nothing under mID and the destructor has
    // none to remove.
    GcNoLightDirector::Remove(mID, kNoIdentifier);
    GcProjectile::Cleanup();
}
