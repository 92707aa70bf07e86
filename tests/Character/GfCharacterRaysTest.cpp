// Rays against a character: the body's answer comes first, and a character whose rays must meet
// an attack sphere is hit only where both agree.
#include "Character/GfCharacter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"

#include <gtest/gtest.h>

namespace {

// A volume that answers a ray as told, writing its point only on a hit.
class ScriptedSystem : public GcCollisionSystem {
public:
    ScriptedSystem(bool hits, McPoint3d point) : mHits(hits), mPoint(point) {}
    bool CastRay(const McPoint3d&, const McPoint3d&, McPoint3d& hit) override
    {
        if (mHits)
            hit = mPoint;
        return mHits;
    }
    bool mHits;
    McPoint3d mPoint;
};

TEST(CharacterRays, BodyFirstThenTheAttackSpheresWhenAsked)
{
    struct Case {
        bool body;
        bool attackRays;
        int spheres; // 0: no attack system, 1: one that misses, 2: one that hits
        bool hit;
        float pointX; // 9: untouched
    };
    const Case cases[] = {
        {true, false, 0, true, 1}, {false, false, 2, false, 9}, {true, true, 2, true, 2},
        {true, true, 1, false, 1}, {false, true, 2, false, 9},  {true, true, 0, false, 1},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mCollisionPhysics = new GcCollisionPhysics(nullptr);
        character->mCollisionPhysics->mSystemArray[0] = new ScriptedSystem(c.body, McPoint3d(1, 0, 0));
        if (c.spheres)
            character->mCollisionPhysics->mSystemArray[1] =
                new ScriptedSystem(c.spheres == 2, McPoint3d(2, 0, 0));
        character->mDoAttackRayCasting = c.attackRays;
        McPoint3d hit(9, 9, 9);
        EXPECT_EQ(character->CastRay({0, 0, 0}, {5, 0, 0}, hit), c.hit)
            << c.body << c.attackRays << c.spheres;
        EXPECT_EQ(hit.mX, c.pointX) << c.body << c.attackRays << c.spheres;
    }
}

TEST(CharacterRays, AttackRayWithoutSpheresMissesAndLeavesThePoint)
{
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    McPoint3d hit(9, 9, 9);
    EXPECT_FALSE(character->CastAttackRay({0, 0, 0}, {5, 0, 0}, hit));
    EXPECT_FALSE(character->CastRay({0, 0, 0}, {5, 0, 0}, hit));
    EXPECT_EQ(hit.mX, 9.0f);
}

} // namespace
