// A collision mesh whose octree would fill the engine's arena, are2's water surface made of 200
// large triangles that cross one another: the program runs inside the test (in a child process of
// its own), headless on the fixed step, and the hero is sent through are1's gate. The load of the
// water's octree ends in the allocator's error, the release log names the mesh and the error
// once, are2 plays on without the water's collision and the game ends cleanly.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "tests/e2e/MfDataDamage.h"
#include "tests/e2e/MfSampleDataCopy.h"
#include "tests/e2e/MfSampleRun.h"
#include "tools/collision/MfBCLWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Group = GcCollisionPhysicsGroup;

constexpr unsigned long kGate = 40;
// Frames played in are2 after its transition has ended.
constexpr unsigned long kStay = 60;
// A run that has not got there by then has lost its way.
constexpr unsigned long kGiveUp = 3000;

} // namespace

TEST(OverfullCollisionMesh, EndsInTheAllocatorsErrorNamedInTheLogAndAre2PlaysOn)
{
    const fs::path data = fs::path(QUARVINE_PROGRAM_FOLDER) / "Data";
    fs::remove_all(data);
    MrCopySampleData(data);
    const std::vector<MtUInt8> mesh = MrScatteredTrianglesBCL(200, 1);
    MrReplaceMember(data / "Levels/lev1/are2.blk", "watr.bcl", std::string(mesh.begin(), mesh.end()));

    MrRunInChild([] {
        const McIdentifier are2(MrFourCC("are2")), gate(MrFourCC("tp01"));
        bool sent = false, water = true;
        unsigned long arrived = 0, played = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames > kGiveUp) {
                GcGame::QuitGame();
                return;
            }
            if (Group::sFadeState != Group::kNoFade || sSpinMask)
                return;
            if (!sent && frames >= kGate) {
                // As the hero's crossing of the gate asks for it.
                Group::sNewArea = gate;
                Group::SpinMask(0.7f);
                sent = true;
            } else if (sent && GcAreaDirector::sCurAreaID == are2 && !arrived) {
                arrived = frames;
            } else if (arrived && frames >= arrived + kStay) {
                water = GcOctreeDirector::sSecondary != nullptr;
                played = frames - arrived;
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the game did not go on to a clean end; see " << MrProgramLog();
        EXPECT_TRUE(arrived) << "are2 was not reached";
        EXPECT_EQ(played, kStay);
        EXPECT_FALSE(water) << "no water octree";
        EXPECT_EQ(MrCountLines(MrProgramLog(), "Collision Root/Data/Levels/lev1/are2/bcls/watr.bcl was not "
                                               "loaded (error 'mful'): the piece stands without collision"),
                  1)
            << MrReadText(MrProgramLog());
    });
    fs::remove_all(data);
}
