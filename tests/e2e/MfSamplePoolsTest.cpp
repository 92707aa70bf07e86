// The water of are2 comes from two pieces on one octree: the first pool ships an octree image,
// the corner pool only its collision mesh, which the game inserts into that octree. The program
// runs inside the test (in a child process of its own) on the fixed time step, headless; the
// hero goes to are2 and is put into each pool in turn, and onto the dry floor between them.
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// are2's floor (the hero stands a little over it) and the world's z of a point of its plan.
constexpr float kFloorY = -400.0f, kAreaZ = 3000.0f;
// Frames the hero spends in each place before it is looked at.
constexpr unsigned long kStay = 120;

struct MtPlace {
    const char* mName;
    float mX, mZ;
    bool mWet;
};

} // namespace

TEST(SamplePools, TheHeroStandsWithItsFeetInTheWaterOfEitherPoolOfAre2)
{
    const MtPlace places[] = {
        // Clear of the stone block that stands in the first pool.
        {"the first pool", 27.0f, kAreaZ - 1155.0f, true},
        {"the dry floor", -30.0f, kAreaZ - 1125.0f, false},
        {"the corner pool", kSampleCornerPoolAt[0] + 2.0f, kAreaZ + kSampleCornerPoolAt[1] - 2.0f, true},
    };
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const McIdentifier are2(MrFourCC("are2")), gate(MrFourCC("tp01"));
        unsigned long arrived = 0;
        std::size_t next = 0;
        bool plantShown = false;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            GcRuk* hero = GcGame::sRuk;
            if (!hero || !hero->mMoveInterpreter || !hero->mMotionSystem || MrOnTheWayTo(are2, gate))
                return;
            if (!arrived) {
                arrived = frames;
                auto* plant = dynamic_cast<GcArea*>(GcAreaDirector::Get(McIdentifier(MrFourCC("plnt"))));
                McRenderNodeGroup* scene = GcAreaDirector::sAreaNode;
                plantShown = plant && plant->mModel && scene &&
                             std::find(scene->begin(), scene->end(), plant) != scene->end();
            }
            const unsigned long since = frames - arrived;
            if (since % kStay != 0)
                return;
            if (next > 0) {
                const MtPlace& place = places[next - 1];
                const McPoint3d at = hero->mMoveInterpreter->mPosition;
                EXPECT_NEAR(at.mX, place.mX, 0.5f) << place.mName;
                EXPECT_NEAR(at.mY, kFloorY, 0.2f) << place.mName << ": the hero stands on the floor";
                EXPECT_NEAR(at.mZ, place.mZ, 0.5f) << place.mName;
                EXPECT_EQ((hero->mMotionSystem->mMS2_Flags & GcMotionSystem::kFeetUnderWater) != 0,
                          place.mWet)
                    << place.mName;
                McPoint3d surface;
                EXPECT_EQ(GcOctreeDirector::CastWaterRay(at + McPoint3d(0, 3, 0), at - McPoint3d(0, 3, 0),
                                                         &surface) != nullptr,
                          place.mWet)
                    << place.mName;
            }
            if (next == std::size(places)) {
                GcGame::QuitGame();
                return;
            }
            hero->SetPosition(McPoint3d(places[next].mX, kFloorY + 1.0f, places[next].mZ));
            ++next;
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(next, std::size(places)) << "the hero was not put into every place";
        EXPECT_TRUE(plantShown) << "are2's plant is not in the scene with its model";
    });
}
