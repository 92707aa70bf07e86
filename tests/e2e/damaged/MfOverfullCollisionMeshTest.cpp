// A collision mesh whose octree would fill the engine's arena: are2's corner pool, whose surface
// is inserted into the water octree its first pool's image made, made of 200 large triangles that
// cross one another. The program runs inside the test (in a child process of its own), headless
// on the fixed step, and the hero is sent through are1's gate. The insert ends in the allocator's
// error, the release log names the mesh and the error once, the first pool keeps its water, the
// corner pool stands without collision, and are2 plays on to a clean end.
#include "Area/GfGame.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleDataCopy.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/collision/MfBCLWriter.h"
#include "tools/sample/MfSampleLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kGate = 40;
// Frames played in are2 after its transition has ended.
constexpr unsigned long kStay = 60;
// A run that has not got there by then has lost its way.
constexpr unsigned long kGiveUp = 3000;
// The world's z of a point of are2's plan, and a point over each pool's water.
constexpr float kAreaZ = 3000.0f, kFloorY = -400.0f;
const McPoint3d kFirstPool(27.0f, kFloorY, kAreaZ - 1155.0f);
const McPoint3d kCornerPool(kSampleCornerPoolAt[0] + 2.0f, kFloorY, kAreaZ + kSampleCornerPoolAt[1] - 2.0f);

bool Wet(const McPoint3d& at)
{
    McPoint3d surface;
    return GcOctreeDirector::CastWaterRay(at + McPoint3d(0, 3, 0), at - McPoint3d(0, 3, 0), &surface) !=
           nullptr;
}

} // namespace

TEST(OverfullCollisionMesh, EndsInTheAllocatorsErrorNamedInTheLogAndAre2PlaysOn)
{
    const fs::path data = MrProgramFolder() / "Data";
    fs::remove_all(data);
    MrCopySampleData(data);
    const std::vector<MtUInt8> mesh = MrScatteredTrianglesBCL(200, 1);
    MrReplaceMember(data / "Levels/lev1/are2.blk", "wat2.bcl", std::string(mesh.begin(), mesh.end()));

    MrRunInChild([] {
        const McIdentifier are2(MrFourCC("are2")), gate(MrFourCC("tp01"));
        bool firstWet = false, cornerWet = true;
        unsigned long arrived = 0, played = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames > kGiveUp) {
                GcGame::QuitGame();
                return;
            }
            if (frames < kGate || MrOnTheWayTo(are2, gate))
                return;
            if (!arrived)
                arrived = frames;
            else if (frames >= arrived + kStay) {
                firstWet = Wet(kFirstPool);
                cornerWet = Wet(kCornerPool);
                played = frames - arrived;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the game did not go on to a clean end; see " << MrProgramLog();
        EXPECT_TRUE(arrived) << "are2 was not reached";
        EXPECT_EQ(played, kStay);
        EXPECT_TRUE(firstWet) << "the first pool's water, from its image, stays";
        EXPECT_FALSE(cornerWet) << "the corner pool stands without collision";
        EXPECT_EQ(MrCountLines(MrProgramLog(), "Collision Root/Data/Levels/lev1/are2/bcls/wat2.bcl was not "
                                               "loaded (error 'mful'): the piece stands without collision"),
                  1)
            << MrReadText(MrProgramLog());
    });
    fs::remove_all(data);
}
