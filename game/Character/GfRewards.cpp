/*
 * Throws out one to three reward sprites and turns each into a pickup where it comes down.
 * LaunchRewards stores the point and registers the object as a process; its first step runs
 * Launch, which settles count, kinds, identifiers and speeds. Later steps run Fly, which moves the
 * rewards until Land takes them over. The per-reward arrays share one index, and a null entry in
 * mRewardSprite marks a reward that is no longer in the air.
 */
#include "Character/GfRewards.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"

#include <vector>

namespace {

constexpr float kStartHeight = 1.5f;
constexpr float kSurveyReach = 4.0f, kSurveyRise = 2.0f, kSurveyDrop = 6.0f;
constexpr float kFlatGround = 0.9f;
constexpr float kThrowSpeed = 6.0f, kThrowRise = 20.0f;
constexpr double kGravity = 60.8;
constexpr float kLandingRay = 1.5f, kRestHeight = 1.5f;
constexpr double kSelectorScale = 10.0;
constexpr long kSelectorOffset = 5;
constexpr int kFirstNumber = 50;

struct GtThrow {
    float mX, mZ;
};
constexpr std::array<GtThrow, 8> kThrows{{{0.36268f, 0.92388f},
                                          {0.92388f, 0.36268f},
                                          {0.92388f, -0.36268f},
                                          {0.36268f, -0.92388f},
                                          {-0.36268f, -0.92388f},
                                          {-0.92388f, -0.36268f},
                                          {-0.92388f, 0.36268f},
                                          {-0.36268f, 0.92388f}}};

struct GtRewardKind {
    const char* mName;
    char mLetters[2];
    MtInt16 mFrames;
};
constexpr GtRewardKind kFruitKind{"FRUIT_REWARD", {'p', 'h'}, 32};
constexpr GtRewardKind kSphereKind{"SPHERE_REWARD", {'p', 'e'}, 12};
constexpr GtRewardKind kAmmoKind{"AMMO_REWARD", {'a', 'm'}, 13};

// Ammunition looks like the current level's element.
const McFixedStringTemplate<64>& AmmoPath()
{
    switch (char(GcAreaDirector::sLevelID.mIdentifier & 0xFF)) {
    case '2':
        return kAmmoPath2;
    case '3':
        return kAmmoPath3;
    case '4':
        return kAmmoPath4;
    case '6':
        return kAmmoPath6;
    default:
        return kAmmoPath1;
    }
}

// Packs two letters and two decimal digits: 'p', 'h' and 50 give the identifier "ph50". The digits
// hold 0 to 99.
McIdentifier RewardID(const char (&letters)[2], int number)
{
    return McIdentifier(MtULong(MtUInt8(letters[0])) << 24 | MtULong(MtUInt8(letters[1])) << 16 |
                        MtULong(MtUInt8('0' + number / 10)) << 8 | MtULong(MtUInt8('0' + number % 10)));
}

// Open in the direction and flat ground where a reward would come down.
bool OpenToward(const McPoint3d& origin, const GtThrow& toward, float groundBelow)
{
    // For a launch point at height 10 the origin is at 11.5, this point at 13.5 and about 4 units
    // out, and the ray down ends at 4.
    const McPoint3d out = origin + McPoint3d(kSurveyReach * toward.mX, kSurveyRise, kSurveyReach * toward.mZ);
    if (GcOctreeDirector::CastRay(origin, out, nullptr, nullptr))
        return false;
    const McAutoRefPtr<GcPolyList> ground =
        GcOctreeDirector::CastRay(out, McPoint3d(out.mX, groundBelow, out.mZ), nullptr, nullptr);
    // Finding no ground within reach fails as well; with a unit normal, 0.9 admits slopes up to
    // about 25 degrees.
    return ground && ground->mFirst && ground->mFirst->mPoly.mNormal.mY >= kFlatGround;
}

} // namespace

void GcRewards::LaunchRewards(const McPoint3d& point)
{
    mLaunchPos = point;
    mRewardState = kRS_Launch;
    if (gProcessManager)
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
}

bool GcRewards::Process(double time, double step)
{
    if (mRewardState == kRS_Launch)
        Launch(time);
    else if (mRewardState == kRS_Firing)
        Fly(step);
    return true;
}

void GcRewards::Launch(double time)
{
    // At time 12.0 m is 125: 125 % 3 + 1 gives three rewards, and 125 & 7 is 5, whose codes are 1,
    // 2 and 1: a sphere, ammunition and a sphere.
    const long m = long(time * kSelectorScale) + kSelectorOffset;
    mNumRewards = int(m % 3) + 1;
    const long kinds = m & 7;
    const McPoint3d origin = mLaunchPos + McPoint3d(0.0f, kStartHeight, 0.0f);
    std::vector<int> free;
    for (int i = 0; i < int(kThrows.size()); ++i)
        if (OpenToward(origin, kThrows[size_t(i)], mLaunchPos.mY - kSurveyDrop))
            free.push_back(i);

    int number = kFirstNumber;
    for (int i = 0; i < mNumRewards; ++i) {
        // Neighbouring rewards share a bit of kinds, and codes 2 and 3 both mean ammunition.
        const long code = (kinds >> i) & 3;
        const GtRewardKind& kind = code == 0 ? kFruitKind : code == 1 ? kSphereKind : kAmmoKind;
        const McFixedStringTemplate<64>& art = code == 0 ? kFruitPath : code == 1 ? kSpherePath : AmmoPath();
        mRewardPos[size_t(i)] = origin;
        McAutoRefPtr<GcAnimSprite> sprite =
            new GcAnimSprite(kind.mName, 2.0f, 2.0f, kind.mFrames, 2, origin.mX, origin.mY, origin.mZ, art,
                             true, false, 0.0f, true);
        mRewardSprite[size_t(i)] = sprite;
        McIdentifier id;
        // Counts on until the director accepts the identifier; number carries over to the next
        // reward, so no identifier is tried twice in one launch.
        do
            id = RewardID(kind.mLetters, number++);
        while (!GcNoLightDirector::AddAnimSprite(*sprite, id, id));
        mRewardID[size_t(i)] = id;
        GcNoLightDirector::Show(id, id);
        if (!free.empty()) {
            // With m 125 and all eight directions open, this picks kThrows 5, then 7, then 6,
            // since each chosen direction leaves the list.
            const size_t j = size_t(m % long(free.size()));
            const GtThrow& toward = kThrows[size_t(free[j])];
            mRewardVel[size_t(i)] = McPoint3d(kThrowSpeed * toward.mX, kThrowRise, kThrowSpeed * toward.mZ);
            free.erase(free.begin() + std::ptrdiff_t(j));
        } else {
            // Reached when no direction is open or the open ones are used up; a non-negative r1
            // gives a sideways speed from -6 to 5.
            const MtLong r1 = MrRandom(kDefaultChannel);
            const MtLong r2 = MrRandom(kDefaultChannel);
            mRewardVel[size_t(i)] = McPoint3d(float(r1 % 12 - 6), kThrowRise, float(r2 % 12 - 6));
        }
    }
    mRewardState = kRS_Firing;
}

void GcRewards::Fly(double step)
{
    bool anyInAir = false;
    for (int i = 0; i < mNumRewards; ++i) {
        if (!mRewardSprite[size_t(i)])
            continue;
        // Set before the landing test, so the step in which the last reward lands still counts as
        // flying and the process ends one step later.
        anyInAir = true;
        McPoint3d& velocity = mRewardVel[size_t(i)];
        McPoint3d& position = mRewardPos[size_t(i)];
        // Gravity acts before the move: a step of 0.1 s takes a rise of 20 to 13.92 and lifts the
        // reward by 1.392.
        velocity.mY -= float(kGravity * step);
        const McPoint3d next(float(position.mX + velocity.mX * step), float(position.mY + velocity.mY * step),
                             float(position.mZ + velocity.mZ * step));
        if (const GtRayResult ground =
                GcOctreeDirector::CastRay(next, next - McPoint3d(0.0f, kLandingRay, 0.0f));
            ground.mPolys)
            Land(i, ground.mHit);
        else {
            position = next;
            mRewardSprite[size_t(i)]->SetPosition(position);
        }
    }
    if (!anyInAir) {
        mRewardState = kRS_NoReward;
        // Kept last because the scheduler may hold the only reference, and this object may be gone
        // after the call.
        if (gProcessManager)
            gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    }
}

void GcRewards::Land(int reward, const McPoint3d& ground)
{
    const McIdentifier id = mRewardID[size_t(reward)];
    McPoint3d& position = mRewardPos[size_t(reward)];
    position = ground + McPoint3d(0.0f, kRestHeight, 0.0f);
    mRewardSprite[size_t(reward)]->SetPosition(position);
    // The sprite stays with the unlit director, animating where it rests.
    mRewardSprite[size_t(reward)] = nullptr;
    GcCollisionPhysicsGroup::AddPickUp(position, id, true);
    // The reward belongs to the area current now; with none, it is a pickup alone.
    if (auto* area = dynamic_cast<GcAreaLoader*>(GcAreaDirector::Get(GcAreaDirector::sCurAreaID))) {
        // One entry for each holder of the identifier: the pickup group and the unlit director.
        area->mAreaInfo.push_back({id, kCollisionPhysicsGroup, kPickUp});
        area->mAreaInfo.push_back({id, GcNoLightDirector::kNoLightDirector, kPickUp});
    }
}
